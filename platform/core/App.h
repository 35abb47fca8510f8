#pragma once

namespace engine {

// The application around the game, as far as game code sees it: the window's mode and size and the
// cursor lock. Game code sets what it wants; the windowed driver applies it each frame and reports the
// size it got. Headless runs keep the values as set.
struct App {
    bool fullScreen = false;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool cursorLocked = false;
};

}
