#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

// One mode's level set: activates the saved current level, shows its place in the set and advances
// the saved level on "next".
class LevelActive final : public engine::Component {
    COMPONENT(LevelActive)

public:
    std::vector<engine::Ref<engine::GameObject>> _levels;
    int lastIndex = 0;
    int CurrentIndex = 0;
    std::string strmyLevels;
    engine::Ref<engine::Text> _levelTxt;

    void Start() override;
    void onNext();
    // The index of the level that plays: the saved one, or the last once every level is done.
    int levelToPlay() const;
};
