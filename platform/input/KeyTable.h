#pragma once

#include "platform/core/Math.h"

#include <string_view>

namespace engine {

// The inputs the game gives a fixed meaning, by the names DeviceControls takes: "key:" and the
// game's key name, "pad:" and SDL's game controller button name. The window, scripted runs and the
// controls panel all read these tables, so they cannot disagree. Buttons of a scene bind their own
// keys (KeyBinding).
struct DirectionInput {
    std::string_view input;
    Vec2 direction; // right and up positive
};

// Steer the on-screen stick while play runs; move the focus while a panel is shown.
inline constexpr DirectionInput kDirectionInputs[] = {
    {"key:up", {0.0f, 1.0f}},    {"key:w", {0.0f, 1.0f}},  {"pad:dpup", {0.0f, 1.0f}},
    {"key:down", {0.0f, -1.0f}}, {"key:s", {0.0f, -1.0f}}, {"pad:dpdown", {0.0f, -1.0f}},
    {"key:left", {-1.0f, 0.0f}}, {"key:a", {-1.0f, 0.0f}}, {"pad:dpleft", {-1.0f, 0.0f}},
    {"key:right", {1.0f, 0.0f}}, {"key:d", {1.0f, 0.0f}},  {"pad:dpright", {1.0f, 0.0f}},
};

// While a panel is shown: press the focused control, or go back (close the window, leave the panel).
inline constexpr std::string_view kPressInputs[] = {"key:return", "key:enter", "key:space", "pad:a"};
inline constexpr std::string_view kBackInputs[] = {"key:escape", "pad:b"};

}
