#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// A child projectile that deals its master's damage for its master's side.
class BulletChildGetDamageC final : public engine::Component {
    COMPONENT(BulletChildGetDamageC)

public:
    engine::Ref<engine::GameObject> master; // carries the ProjectileStatus copied from

    // Copies the master's total damage and side tag; shooter and other settings stay.
    void Start() override;
};
