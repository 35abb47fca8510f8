#pragma once

#include <SDL2/SDL.h>
#include <map>

namespace engine {
class PlayerInput;
class PointerInput;
}

// Hands the window's mouse, touch and gamepad events to the game's controls: pointers in drawable
// pixels to PointerInput, pad buttons and the left stick to PlayerInput (the keyboard goes there
// through WindowKeyboard). Opens every game controller that is plugged in, now or later.
class WindowUiInput {
public:
    WindowUiInput(engine::PointerInput& pointer, engine::PlayerInput& player);
    ~WindowUiInput();
    WindowUiInput(const WindowUiInput&) = delete;
    WindowUiInput& operator=(const WindowUiInput&) = delete;

    // `drawableWidth` x `drawableHeight`: the window's size in pixels, which the UI is laid out in.
    void handle(const SDL_Event& event, int drawableWidth, int drawableHeight);
    // Whether the event only lets go of something (a button, key or finger up, a stick back at rest)
    // or changes the pads plugged in: what the game must still hear while something covers it.
    static bool letsGo(const SDL_Event& event);

private:
    void mouse(const SDL_Event& event, int drawableWidth, int drawableHeight);
    void finger(const SDL_Event& event, int drawableWidth, int drawableHeight);
    void pad(const SDL_Event& event);
    void releaseAll();

    engine::PointerInput& pointer_;
    engine::PlayerInput& player_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    float stickX_ = 0.0f, stickY_ = 0.0f;
};
