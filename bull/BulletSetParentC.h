#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

// A projectile that rides on its shooter for `duration` seconds, moving and turning with it. Walls
// stop it unless it penetrates; it never explodes.
class BulletSetParentC final : public engine::Component {
    COMPONENT(BulletSetParentC)

public:
    float duration = 1.0f;                     // lifetime from when it first runs
    bool penetrate = false;                    // walls neither stop it nor show a hit effect
    engine::Ref<engine::GameObject> hitEffect; // taken from the ProjectileStatus
    bool setRotation = false;
    engine::Vec3 rotationSetTo{0.0f}; // world Euler degrees forced at the start with setRotation

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
