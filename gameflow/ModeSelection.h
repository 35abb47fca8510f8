#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

#include <vector>

// The main menu's mode panel: stores the chosen mode and opens the wardrobe; progress in the first
// two modes makes entries 0 and 1 of its buttons usable.
class ModeSelection final : public engine::Component {
    COMPONENT(ModeSelection)

public:
    std::vector<engine::Ref<engine::Button>> modesButton;

    void Start() override;
    void BtnModeSet(int m_mode);
    void Func_LoadScene();
};
