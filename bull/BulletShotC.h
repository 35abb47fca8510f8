#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

// A projectile that flies straight from the moment it exists and dies after `duration` seconds or
// on a wall.
class BulletShotC final : public engine::Component {
    COMPONENT(BulletShotC)

public:
    float Speed = 20.0f;
    engine::Vec3 relativeDirection{0.0f, 0.0f, 1.0f}; // in its own frame
    float duration = 1.0f;                            // lifetime from when it first runs
    engine::Ref<engine::GameObject> hitEffect;        // taken from the ProjectileStatus

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
