#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <array>

namespace engine {

// The global state the character framework shares with the game's behaviours: one copy for the
// whole run, kept across scene changes, read and written only on the frame thread.
struct GlobalConditions {
    static constexpr int kEventVarCount = 20;

    // The player character, once the framework or a scripted event has named it.
    static inline Ref<GameObject> mainPlayer;
    // Scripted-event progress, indices 0 to 19; the framework's saved game stores them.
    static inline std::array<int, kEventVarCount> eventVar{};
    // Everything that moves on its own stands still while set (dialogues, menus, frozen events).
    static inline bool freezeAll = false;
    // The player rides a mount.
    static inline bool freezePlayer = false;
    // The framework's shop or crafting menu is open.
    static inline bool interacting = false;
    // The follow camera is locked by a scripted event.
    static inline bool freezeCam = false;
    // The player slot chosen in the framework's title menu.
    static inline int playerId = 0;

    static bool validEventId(int id) { return id >= 0 && id < kEventVarCount; }
};

}
