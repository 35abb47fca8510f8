#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/ui/Button.h"

#include <vector>

// The main menu's mode panel: stores the chosen mode and opens the wardrobe; progress in the first
// two modes makes entries 0 and 1 of its buttons usable.
class ModeSelection final : public engine::Component {
    COMPONENT(ModeSelection)

public:
    // Levels of "BullFight" (for entry 0) or "StreetRampage" (entry 1) done that make the button usable.
    static constexpr int kLevelsToUnlock = 5;

    std::vector<engine::Ref<engine::Button>> modesButton;
    // What unlocks a mode, shown beside modesButton's entry of the same index while it is unusable.
    std::vector<engine::Ref<engine::GameObject>> lockNotes;

    // Whether the saved progress makes modesButton's `entry` usable (entries 0 and 1 only).
    static bool unlockedByProgress(engine::Preferences& prefs, std::size_t entry);

    void Start() override;
    void BtnModeSet(int m_mode);
    void Func_LoadScene();
};
