#include "app/WindowedGame.h"

#include "app/DesktopLinks.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/Replay.h"
#include "app/Runtime.h"
#include "app/StateDump.h"
#include "app/WindowAdvert.h"
#include "app/WindowContext.h"
#include "app/WindowFramePacer.h"
#include "app/WindowKeyboard.h"
#include "app/WindowOverlay.h"
#include "app/WindowScreenshot.h"
#include "app/WindowUi.h"
#include "app/WindowUiInput.h"
#include "platform/input/PlayerInput.h"
#include "platform/render/RenderSystem.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <backends/imgui_impl_sdl.h>
#include <cstdlib>
#include <fstream>
#include <imgui.h>
#include <iostream>
#include <memory>
#include <optional>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFallbackRate = 60.0;
// A frame longer than this (a breakpoint, a dragged window) is counted as this long.
constexpr double kLongestFrame = 0.25;

double seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}

int runWindowed(const CommandLine& cl, const std::function<void(engine::World&)>& eachFrame) {
    // With no display SDL would quietly render offscreen: right for a screenshot, but a player would
    // wait for a window that never comes.
    const auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (cl.screenshot.empty() && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        std::cerr << "corvalenta: there is no display to open a window on (DISPLAY is not set); run "
                     "`corvalenta --headless` to play without one\n";
        return 1;
    }
    // A recording is read before a window opens: a damaged one is refused without one.
    std::optional<Replay> replay;
    if (!openReplay(cl.replay, replay)) return 1;
    std::unique_ptr<WindowContext> window;
    try {
        window = std::make_unique<WindowContext>(kWidth, kHeight, cl.fullScreen, cl.overlapFrames);
    } catch (const WindowContext::NoWindow& e) {
        std::cerr << "corvalenta: cannot open a window (" << e.what()
                  << "); run `corvalenta --headless` to play without one\n";
        return 1;
    }

    RuntimeOptions options;
    if (replay) {
        options = replay->options(false);
    } else {
        options.dataDir = cl.dataDir;
        options.seed = cl.seed;
        options.headless = false;
    }
    // A screenshot run is a tool's run: it stays silent.
    options.sound = cl.screenshot.empty();
    Runtime runtime(options);
    engine::World& world = runtime.world();
    world.setLinkOpener([&world](const std::string& url) { openWithDesktop(url, world.log()); });
    world.log().setSink([](const engine::Log::Line& line) {
        if (line.level != engine::Log::Level::Info) std::cerr << line.text << "\n";
    });
    for (const auto& line : world.log().lines())
        std::cerr << line.text << "\n";

    engine::RenderSystem* render = nullptr;
    std::optional<InputScript> script; // drives smoke runs and screenshots of play
    RecordingFile recording;
    try {
        if (!cl.script.empty()) script = InputScript::read(cl.script);
        render = &world.addSystem(std::make_unique<engine::RenderSystem>());
        render->shadowsOneFrameBehind(window->overlapped());
        world.app().fullScreen = cl.fullScreen;
        const std::string scene = cl.scene.empty() ? "MainMenu" : cl.scene;
        if (!cl.record.empty())
            recording.open(cl.record, world, "window", scene, cl.frameTime, script ? &*script : nullptr);
        if (replay)
            replay->start(world);
        else
            world.loadSceneNow(scene);
    } catch (const std::exception& e) {
        std::cerr << "corvalenta: " << e.what() << "\n";
        return 1;
    }

    WindowKeyboard keyboard(*world.system<engine::PlayerInput>());
    WindowOverlay overlay;
    WindowAdvert advert;
    WindowUi ui(world); // before the first ImGui frame, which builds its fonts
    WindowFramePacer pacer(kFallbackRate);
    // A screenshot run steps at the fixed frame time, so frame N shows the same moment every time.
    const bool capture = !cl.screenshot.empty();
    const long lastFrame = cl.frames ? std::max(1L, *cl.frames) : 0;
    long frame = 0;
    std::size_t appliedRequests = 0;
    double previous = seconds();

    while (!world.quitRequested()) {
        if (eachFrame) eachFrame(world);
        SDL_Event event;
        bool closing = false;
        // A shown advert covers the game: it takes the pointer and the keys.
        const bool advertShown = advert.onScreen(world);
        while (SDL_PollEvent(&event)) {
            ImGui_ImplSDL2_ProcessEvent(&event);
            // A replay's input is the recording's: the window's own goes to the inspector alone.
            if (replay && event.type != SDL_QUIT) {
                if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F1)
                    overlay.toggleInspector();
                continue;
            }
            // Under the advert the game still hears what lets go (a key, button or finger up, the stick,
            // a pad plugged in or out), so nothing stays held once the advert closes.
            if (advertShown) advert.handle(world, event);
            if (!advertShown || WindowUiInput::letsGo(event)) ui.handle(event);
            switch (event.type) {
            case SDL_QUIT: // also SIGTERM and SIGINT
                closing = true;
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_F1) overlay.toggleInspector();
                if (!advertShown && !ImGui::GetIO().WantCaptureKeyboard)
                    keyboard.keyDown(event.key.keysym.sym);
                break;
            case SDL_KEYUP:
                keyboard.keyUp(event.key.keysym.sym);
                break;
            default:
                break;
            }
        }
        if (closing) break;

        // Size requests first: a windowed one also leaves full screen.
        engine::App& app = world.app();
        for (; appliedRequests < app.screenRequests.size(); ++appliedRequests) {
            const engine::App::ScreenRequest& r = app.screenRequests[appliedRequests];
            if (!r.fullScreen) window->setWindowed(r.width, r.height);
        }
        window->setFullScreen(app.fullScreen);
        window->displaySize(app.displayWidth, app.displayHeight);
        window->setCursorLocked(app.cursorLocked);
        window->drawableSize(app.screenWidth, app.screenHeight);

        if (replay && replay->finished()) break;
        const double now = seconds();
        // The game steps by the float it is given: that is what a recording keeps and replays.
        const float dt = replay    ? 0.0f
                         : capture ? static_cast<float>(cl.frameTime)
                                   : static_cast<float>(std::min(now - previous, kLongestFrame));
        overlay.addFrameTime(replay ? now - previous : dt);
        previous = now;

        window->beginFrame();
        float step = dt;
        try {
            if (replay) step = replay->feed(world);
            if (script) script->feed(world);
            world.step(step);
            if (replay) replay->check(world);
        } catch (const InputRecording::Error& e) {
            std::cerr << "corvalenta: " << e.what() << "\n";
            return 1;
        }
        if (recording.recorder) recording.recorder->frameDone(step);
        ui.drawHelp();
        advert.draw(world, !replay);
        overlay.draw(world, *render);
        window->endOverlay(world.app().screenWidth, world.app().screenHeight);
        ++frame;

        if (capture && frame >= lastFrame) {
            std::string error;
            if (!writeScreenshot(cl.screenshot, world.app().screenWidth, world.app().screenHeight, error)) {
                std::cerr << "corvalenta: " << error << "\n";
                return 1;
            }
            break;
        }
        window->present();
        if (lastFrame && frame >= lastFrame) break;
        if (replay) {
            // Shown at the pace it was played.
            const double left = now + step - seconds();
            if (left > 0.0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        } else if (!capture && !window->vsync()) {
            SDL_Delay(static_cast<Uint32>(pacer.wait(seconds()) * 1000.0));
        }
    }
    if (recording.recorder && !recording.recorder->finish()) {
        std::cerr << "corvalenta: cannot write " << cl.record << "\n";
        return 1;
    }
    if (!cl.dump.empty() && !writeStateDump(world, cl.dump)) return 1;
    return 0;
}
