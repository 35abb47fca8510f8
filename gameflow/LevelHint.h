#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

#include <string>

// A one-line tip for a level, shown on the HUD while the level is the playing one.
class LevelHint final : public engine::Component {
    COMPONENT(LevelHint)

public:
    std::string hint;
    engine::Ref<engine::Text> txtHint;

    void OnEnable() override;
    void OnDisable() override;
};
