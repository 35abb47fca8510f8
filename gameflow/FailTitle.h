#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

#include <string>

// The fail panel's title says why the level was lost: the clock ran out, or in a race a rival bull
// crossed the line first (a race can be lost with time to spare, which "Time is up" would belie).
class FailTitle final : public engine::Component {
    COMPONENT(FailTitle)

public:
    engine::Ref<engine::Text> txtTitle;
    std::string timeUp = "Time is up";
    std::string beaten = "Beaten to the line!";

    void OnEnable() override;
};
