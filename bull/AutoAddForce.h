#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"

// Gives a rigid body one push, in world space, when it first runs.
class AutoAddForce final : public engine::Component {
    COMPONENT(AutoAddForce)

public:
    float force = 3500.0f;
    engine::Ref<engine::Rigidbody> target;     // unset: the body on the same object, if any
    engine::Vec3 direction{0.0f, 0.0f, -1.0f}; // world direction of the push

    void Start() override;
};
