#pragma once

#include "platform/core/Component.h"

// Sets the click sound on its object to the saved effects volume when it first runs.
class CliclVolumeC final : public engine::Component {
    COMPONENT(CliclVolumeC)

public:
    void Start() override;
};
