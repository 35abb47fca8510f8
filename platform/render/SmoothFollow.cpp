#include "platform/render/SmoothFollow.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <cmath>

namespace engine {

namespace {
// Frame-rate independent easing: the share of the remaining gap closed in `dt`.
float easing(float damping, float dt) {
    return 1.0f - std::exp(-damping * dt);
}

float lerpAngleDegrees(float from, float to, float t) {
    const float delta = std::remainder(to - from, 360.0f);
    return from + delta * t;
}
}

const TypeInfo& SmoothFollow::describe() {
    static const TypeInfo info = TypeBuilder<SmoothFollow>()
                                     .FIELD(target)
                                     .FIELD(distance)
                                     .FIELD(height)
                                     .FIELD(heightDamping)
                                     .FIELD(rotationDamping)
                                     .FIELD(lookHeight)
                                     .build();
    return info;
}

void SmoothFollow::LateUpdate() {
    if (!target) return;
    const Vec3 targetPosition = target->position();
    const float wantedAngle = target->eulerAngles().y;
    const float wantedHeight = targetPosition.y + height;

    float angle = wantedAngle;
    float currentHeight = wantedHeight;
    if (placedFor_ == target) {
        const float dt = world().time().deltaTime;
        angle = lerpAngleDegrees(transform().eulerAngles().y, wantedAngle, easing(rotationDamping, dt));
        currentHeight = lerp(transform().position().y, wantedHeight, easing(heightDamping, dt));
    }
    placedFor_ = target;

    Vec3 position = targetPosition - (eulerDegrees({0.0f, angle, 0.0f}) * kForward) * distance;
    position.y = currentHeight;
    transform().setPosition(position);
    transform().LookAt(targetPosition + kUp * lookHeight);
}

}
