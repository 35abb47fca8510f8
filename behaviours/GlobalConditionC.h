#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <array>

// The global conditions the character framework and the game's behaviours share. The state is
// static: one copy for the whole run, kept across scene changes, touched only on the frame thread.
class GlobalConditionC final : public engine::Component {
    COMPONENT(GlobalConditionC)

public:
    static constexpr int kEventVarCount = 20;

    // The player character, once the framework or a scripted event has named it.
    static inline engine::Ref<engine::GameObject> mainPlayer;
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
};
