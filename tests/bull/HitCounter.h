#pragma once

#include "platform/core/Component.h"

// Counts the named calls "Knock" it receives.
class HitCounter final : public engine::Component {
    COMPONENT(HitCounter)

public:
    int knocks = 0;
    void Knock() { ++knocks; }
};
