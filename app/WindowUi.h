#pragma once

#include "app/WindowUiHelp.h"
#include "app/WindowUiInput.h"
#include "app/WindowUiPainter.h"

#include <SDL2/SDL.h>

namespace engine {
class World;
}

// The game's UI in the window: the mouse, touch, keys and gamepad fed to the controls, the canvases
// and the overlay painted by a system inside the frame, and the controls panel on F2. Make it before
// the first ImGui frame.
class WindowUi {
public:
    explicit WindowUi(engine::World& world);

    // Every SDL event of the frame, before the frame runs.
    void handle(const SDL_Event& event);
    // After the frame: the controls panel, into the current ImGui frame.
    void drawHelp();

private:
    engine::World& world_;
    WindowUiInput input_;
    WindowUiHelp help_;
};
