#pragma once

#include <SDL2/SDL_keycode.h>
#include <set>
#include <string>

namespace engine {
class Input;
}

// Feeds the window's keyboard into the game's input: every key by its lower-case name. Steering
// from the arrows and WASD goes through the on-screen joystick (DeviceControls), so it stops with
// the controls canvas like every other control.
class WindowKeyboard {
public:
    explicit WindowKeyboard(engine::Input& input) : input_(input) {}

    // A key went down (auto-repeats are ignored) or up.
    void keyDown(SDL_Keycode key);
    void keyUp(SDL_Keycode key);
    // Lets go of every held key, as when the window loses focus.
    void releaseAll();

    // The game's name for a key ("space", "return", "f5", "w", "left", "left shift"); empty for
    // keys the game has no name for.
    static std::string keyName(SDL_Keycode key);

private:
    engine::Input& input_;
    std::set<std::string> held_;
};
