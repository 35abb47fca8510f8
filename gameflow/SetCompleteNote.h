#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

#include <string>

// Beside a mode's level set: when the level being played is the set's last, or the one whose win
// makes a further mode usable in the main menu, the success panel says so.
class SetCompleteNote final : public engine::Component {
    COMPONENT(SetCompleteNote)

public:
    std::string modeTitle;          // the mode as the player reads it: "Bull Fight"
    std::string unlocks;            // the mode that winning enough levels of this one unlocks; empty for none
    engine::Ref<engine::Text> note; // on the success panel

    void Start() override;
    // What the panel says after winning level `index` (from 0) of `count`; empty for an ordinary level.
    std::string noteFor(int index, int count) const;
};
