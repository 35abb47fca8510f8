#pragma once

#include <SDL2/SDL_keycode.h>
#include <string>

// The game's name for a key ("space", "return", "f5", "w", "left", "left shift"); empty for keys the
// game has no name for.
std::string keyName(SDL_Keycode key);
// Whether keyName gives `name` for some key.
bool isKeyName(const std::string& name);
