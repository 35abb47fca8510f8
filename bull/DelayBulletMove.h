#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

// A projectile that stands still for `delay` seconds, then flies straight; it dies `duration`
// seconds after it starts to fly, or on a wall in either state.
class DelayBulletMove final : public engine::Component {
    COMPONENT(DelayBulletMove)

public:
    float delay = 1.0f;
    float speed = 20.0f;
    engine::Vec3 relativeDirection{0.0f, 0.0f, 1.0f}; // in its own frame
    float duration = 1.0f;                            // lifetime from when it starts to fly
    engine::Ref<engine::GameObject> hitEffect;        // taken from the ProjectileStatus
    bool moving = false;                              // the delay has passed

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine waitThenFly();
};
