#pragma once

#include "platform/core/Component.h"

// On a play scene loaded by the restart button, keeps the scripted sequence on this object (a mode's
// opening line) from starting: a restart goes straight to the start panel, a fresh visit shows it.
class SkipOnRestart final : public engine::Component {
    COMPONENT(SkipOnRestart)

public:
    // Woken with its level, after the controller first ran and knew how the scene was loaded.
    void Awake() override;
};
