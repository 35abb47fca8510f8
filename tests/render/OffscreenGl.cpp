/*
 * Opens a hidden SDL window with an OpenGL context and reads single pixels back from it. A failed
 * step leaves context_ null and SDL's message in error_, so callers check ok() before drawing.
 */
#include "tests/render/OffscreenGl.h"

#include <cstdlib>
#include <epoxy/gl.h>

// AddressSanitizer's runtime calls this hook by name as it starts, hence the C linkage.
extern "C" const char* __asan_default_options() {
    return test::kSanitizerOptionsForGl;
}

namespace test {

OffscreenGl::OffscreenGl(int width, int height) {
    // SDL reads this variable when video starts, so it must be set before SDL_Init.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) error_ = SDL_GetError();
}

OffscreenGl::~OffscreenGl() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

std::vector<std::uint8_t> OffscreenGl::pixel(int x, int y) const {
    std::vector<std::uint8_t> rgba(4);
    // Rendering may have left another framebuffer bound for reading; 0 is the window's own.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

}
