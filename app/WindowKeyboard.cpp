/*
 * Turns SDL key codes into names and hands presses and releases to PlayerInput.
 */
#include "app/WindowKeyboard.h"

#include "app/KeyNames.h"
#include "platform/input/PlayerInput.h"

std::string WindowKeyboard::keyName(SDL_Keycode key) {
    // The leading :: picks the free function; without it this would call itself.
    return ::keyName(key);
}

void WindowKeyboard::keyDown(SDL_Keycode key) {
    player_.keyDown(keyName(key));
}

void WindowKeyboard::keyUp(SDL_Keycode key) {
    player_.keyUp(keyName(key));
}
