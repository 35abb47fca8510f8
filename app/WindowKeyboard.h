#pragma once

#include <SDL2/SDL_keycode.h>
#include <string>

namespace engine {
class PlayerInput;
}

// Feeds the window's keyboard into the game, every key by its lower-case name, through the same
// path scripted runs take (PlayerInput): the key state game code reads, and the on-screen controls
// the key steers or presses, so it stops with the controls canvas like every other control.
class WindowKeyboard {
public:
    explicit WindowKeyboard(engine::PlayerInput& player) : player_(player) {}

    // A key went down (auto-repeats are ignored) or up.
    void keyDown(SDL_Keycode key);
    void keyUp(SDL_Keycode key);

    // The game's name for a key ("space", "return", "f5", "w", "left", "left shift"); empty for
    // keys the game has no name for.
    static std::string keyName(SDL_Keycode key);

private:
    engine::PlayerInput& player_;
};
