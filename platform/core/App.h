#pragma once

#include <vector>

namespace engine {

// The application around the game, as far as game code sees it: the window's mode and size and the
// cursor lock. Game code sets what it wants; the windowed driver applies it each frame and reports the
// size it got. Headless runs keep the values as set.
struct App {
    // A request sets full screen at a size, or a window of that size; the windowed driver applies it,
    // and every request is recorded (headless runs only record them).
    struct ScreenRequest {
        int width, height;
        bool fullScreen;
    };
    void SetResolution(int width, int height, bool full) {
        screenRequests.push_back({width, height, full});
        fullScreen = full;
    }

    bool fullScreen = false;
    int screenWidth = 1280; // the drawable area
    int screenHeight = 720;
    // The display's own resolution; the windowed driver reads it, headless runs pretend 1920x1080.
    int displayWidth = 1920;
    int displayHeight = 1080;
    bool cursorLocked = false;
    std::vector<ScreenRequest> screenRequests;
};

}
