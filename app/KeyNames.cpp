/*
 * Maps key codes to the game's names and tells whether a text is such a name. Both directions
 * share one table for the special keys and work out function keys and printable characters by
 * rule, so a change to either rule has to be made in both functions.
 */
#include "app/KeyNames.h"

#include <cctype>
#include <map>

namespace {
// Built on first use and kept for the rest of the run. Keypad digits are bracketed to keep them
// apart from the main row: "[1]" against "1".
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
}

std::string keyName(SDL_Keycode key) {
    if (auto it = namedKeys().find(key); it != namedKeys().end()) return it->second;
    // The codes from F1 to F12 are consecutive, so F5 gives 4 + 1, "f5".
    if (key >= SDLK_F1 && key <= SDLK_F12) return "f" + std::to_string(key - SDLK_F1 + 1);
    // Printable keys are their own character; SDL already reports letters in lower case.
    if (key > SDLK_SPACE && key < SDLK_DELETE) return std::string(1, static_cast<char>(key));
    return {};
}

bool isKeyName(const std::string& name) {
    // The table is keyed by code, so a name is found by walking through it.
    for (const auto& [code, named] : namedKeys())
        if (named == name) return true;
    // Stops at 12 as keyName does: "f12" is a name, "f13" is not.
    for (int f = 1; f <= 12; ++f)
        if (name == "f" + std::to_string(f)) return true;
    // Letters come in lower case only, as keyName gives them.
    return name.size() == 1 && name[0] > SDLK_SPACE && name[0] < SDLK_DELETE && !std::isupper(name[0]);
}
