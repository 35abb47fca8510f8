#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

// A group of panels shown one at a time, like tabs: each tab button passes its panel's index.
class ActiveBarsC final : public engine::Component {
    COMPONENT(ActiveBarsC)

public:
    std::vector<engine::Ref<engine::GameObject>> PlayerBars;     // the panels
    std::vector<engine::Ref<engine::GameObject>> btnBackGrounds; // the highlight behind each tab button
    int CurrentActiveBar = 0;                                    // the shown panel

    void Start() override;
    // Shows panel `index` and its highlight, hiding the ones shown before. An index outside the
    // group changes nothing and is logged.
    void BarFunc(int index);
};
