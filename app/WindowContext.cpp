#include "app/WindowContext.h"

#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <imgui.h>
#include <string>

namespace {
bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

bool softwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
}
}

WindowContext::WindowContext(int width, int height, bool fullScreen, bool overlapFrames) {
    // With no display at all, draw offscreen through EGL rather than fail.
    if (!hasDisplay() && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw NoWindow(SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Frames handed between two contexts must not be flushed on every switch (see FramePresenter).
    if (overlapFrames)
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_RELEASE_BEHAVIOR, SDL_GL_CONTEXT_RELEASE_BEHAVIOR_NONE);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Smooth edges where a graphics card draws them; a software rasteriser (Mesa's llvmpipe) pays for
    // every sample on the CPU, so it draws without.
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window_ = SDL_CreateWindow("Corvalenta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_ && (samples == 0 || !softwareRenderer())) break;
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
    }
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_Quit();
        throw NoWindow(why.empty() ? "no OpenGL 3.3 context" : why);
    }
    // The offscreen driver accepts a swap interval but never waits; count it as no vsync.
    const bool offscreen = std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
    vsync_ = !offscreen && SDL_GL_SetSwapInterval(1) == 0;
    glEnable(GL_MULTISAMPLE);
    // A graphics card's driver already runs frames ahead of the card, into a multisampled window the
    // single-sampled targets would lose; llvmpipe rasterises only once a frame is handed over.
    presenter_ =
        std::make_unique<FramePresenter>(window_, context_, overlapFrames && softwareRenderer(), vsync_);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // nothing written into the working folder
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

WindowContext::~WindowContext() {
    presenter_.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WindowContext::setFullScreen(bool on) {
    const bool now = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (on != now) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void WindowContext::setWindowed(int width, int height) {
    setFullScreen(false);
    SDL_SetWindowSize(window_, width, height);
}

void WindowContext::displaySize(int& width, int& height) const {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) != 0) return;
    width = mode.w;
    height = mode.h;
}

void WindowContext::setCursorLocked(bool locked) {
    if (locked == cursorLocked_) return;
    cursorLocked_ = locked;
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void WindowContext::beginFrame() {
    presenter_->begin();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void WindowContext::endOverlay(int width, int height) {
    ImGui::Render();
    glViewport(0, 0, width, height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
