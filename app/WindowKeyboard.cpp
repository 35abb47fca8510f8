#include "app/WindowKeyboard.h"

#include "app/KeyNames.h"

#include "platform/input/Input.h"

std::string WindowKeyboard::keyName(SDL_Keycode key) {
    return ::keyName(key);
}

void WindowKeyboard::keyDown(SDL_Keycode key) {
    const std::string name = keyName(key);
    if (name.empty() || !held_.insert(name).second) return;
    input_.pressKey(name);
}

void WindowKeyboard::keyUp(SDL_Keycode key) {
    const std::string name = keyName(key);
    if (name.empty() || !held_.erase(name)) return;
    input_.releaseKey(name);
}

void WindowKeyboard::releaseAll() {
    for (const std::string& name : held_)
        input_.releaseKey(name);
    held_.clear();
}
