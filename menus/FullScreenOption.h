#pragma once

#include "platform/core/Component.h"

// F5 switches between full screen at the display's resolution and a 1280x720 window.
class FullScreenOption final : public engine::Component {
    COMPONENT(FullScreenOption)

public:
    void Update() override;
};
