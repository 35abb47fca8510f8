#include "app/WindowKeyboard.h"

#include "platform/input/Input.h"

#include <map>

namespace {
const std::map<SDL_Keycode, std::string>& namedKeys() {
    static const std::map<SDL_Keycode, std::string> names = {
        {SDLK_SPACE, "space"},
        {SDLK_RETURN, "return"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_BACKSPACE, "backspace"},
        {SDLK_TAB, "tab"},
        {SDLK_DELETE, "delete"},
        {SDLK_INSERT, "insert"},
        {SDLK_HOME, "home"},
        {SDLK_END, "end"},
        {SDLK_PAGEUP, "page up"},
        {SDLK_PAGEDOWN, "page down"},
        {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},
        {SDLK_UP, "up"},
        {SDLK_DOWN, "down"},
        {SDLK_LSHIFT, "left shift"},
        {SDLK_RSHIFT, "right shift"},
        {SDLK_LCTRL, "left ctrl"},
        {SDLK_RCTRL, "right ctrl"},
        {SDLK_LALT, "left alt"},
        {SDLK_RALT, "right alt"},
        {SDLK_KP_ENTER, "enter"},
        {SDLK_KP_0, "[0]"},
        {SDLK_KP_1, "[1]"},
        {SDLK_KP_2, "[2]"},
        {SDLK_KP_3, "[3]"},
        {SDLK_KP_4, "[4]"},
        {SDLK_KP_5, "[5]"},
        {SDLK_KP_6, "[6]"},
        {SDLK_KP_7, "[7]"},
        {SDLK_KP_8, "[8]"},
        {SDLK_KP_9, "[9]"},
    };
    return names;
}

// Only these keys move the axes, so other keys leave the on-screen joystick's values alone.
bool steers(const std::string& name) {
    static const std::set<std::string> keys = {"left", "right", "up", "down", "a", "d", "w", "s"};
    return keys.count(name) > 0;
}
}

std::string WindowKeyboard::keyName(SDL_Keycode key) {
    if (auto it = namedKeys().find(key); it != namedKeys().end()) return it->second;
    if (key >= SDLK_F1 && key <= SDLK_F12) return "f" + std::to_string(key - SDLK_F1 + 1);
    // Printable keys are their own character; SDL already reports letters in lower case.
    if (key > SDLK_SPACE && key < SDLK_DELETE) return std::string(1, static_cast<char>(key));
    return {};
}

void WindowKeyboard::keyDown(SDL_Keycode key) {
    const std::string name = keyName(key);
    if (name.empty() || !held_.insert(name).second) return;
    input_.pressKey(name);
    if (steers(name)) updateAxes();
}

void WindowKeyboard::keyUp(SDL_Keycode key) {
    const std::string name = keyName(key);
    if (name.empty() || !held_.erase(name)) return;
    input_.releaseKey(name);
    if (steers(name)) updateAxes();
}

void WindowKeyboard::releaseAll() {
    bool steering = false;
    for (const std::string& name : held_) {
        input_.releaseKey(name);
        steering = steering || steers(name);
    }
    held_.clear();
    if (steering) updateAxes();
}

void WindowKeyboard::updateAxes() {
    auto down = [&](const char* a, const char* b) { return held_.count(a) || held_.count(b) ? 1.0f : 0.0f; };
    input_.setAxis("Horizontal", down("right", "d") - down("left", "a"));
    input_.setAxis("Vertical", down("up", "w") - down("down", "s"));
}
