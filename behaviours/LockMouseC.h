#pragma once

#include "platform/core/Component.h"

// Locks the mouse cursor to the window's centre and hides it.
class LockMouseC final : public engine::Component {
    COMPONENT(LockMouseC)

public:
    void Start() override;
};
