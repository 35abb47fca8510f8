/*
 * Places the component's own transform from three values kept between frames: an eased angle, an
 * eased height and a share of the way from the pivot back to the wanted point. LateUpdate eases
 * angle and height, builds the wanted point from them, sweeps a sphere towards it to find the
 * clear share, and sets the position before the aim. A change of target resets all three instead
 * of easing them.
 */
#include "platform/render/SmoothFollow.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame-rate independent easing: the share of the remaining gap closed in `dt`.
float easing(float damping, float dt) {
    // Exponential decay makes two half steps leave the same gap as one whole step. Damping 2 over
    // 0.5 s closes 1 - e^-1, about 0.63 of it.
    return 1.0f - std::exp(-damping * dt);
}

float lerpAngleDegrees(float from, float to, float t) {
    // The remainder lies in -180..180, so the turn takes the short way: from 350 to 10 is +20, not
    // -340. The result is not wrapped and may pass 360, which the next call's remainder absorbs.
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
                                     .FIELD(clearance)
                                     .FIELD(pullOutDamping)
                                     .FIELD(pivotHeight)
                                     .FIELD(lookAhead)
                                     .atLeast(0)
                                     .build();
    return info;
}

Vec3 SmoothFollow::pivot(const Vec3& targetPosition, const Vec3& lookPoint) {
    if (pivotHeight <= lookHeight) return lookPoint;
    const Vec3 raised = targetPosition + kUp * pivotHeight;
    Physics* physics = world().system<Physics>();
    // An overlap at the raised point, such as a low ceiling, falls back to the look point; without
    // a physics system the raised point stands.
    return physics && physics->CheckSphere(raised, clearance) ? lookPoint : raised;
}

float SmoothFollow::clearReach(const Vec3& from, const Vec3& offset, float wanted) {
    Physics* physics = world().system<Physics>();
    // Without physics, or with no distance to sweep, the whole way counts as clear.
    if (!physics || wanted <= 0.0f) return wanted;
    RaycastHit hit;
    if (!physics->SphereCast(from, clearance, offset, hit, wanted)) return wanted;
    return std::max(hit.distance, 0.0f);
}

void SmoothFollow::LateUpdate() {
    if (!target) return;
    const Vec3 targetPosition = target->position();
    const float wantedAngle = target->eulerAngles().y;
    const float wantedHeight = targetPosition.y + height;
    // Must be read before `placedFor_` is updated below, or a new target would never be seen as
    // new.
    const bool first = placedFor_ != target;
    const float dt = world().time().deltaTime;
    if (first) {
        angle_ = wantedAngle;
        height_ = wantedHeight;
    } else {
        angle_ = lerpAngleDegrees(angle_, wantedAngle, easing(rotationDamping, dt));
        height_ = lerp(height_, wantedHeight, easing(heightDamping, dt));
    }
    placedFor_ = target;

    const Vec3 lookPoint = targetPosition + kUp * lookHeight;
    // The eased angle sets the direction, not the target's own heading, and only the target's yaw
    // feeds it, so its pitch and roll do not swing the camera. The height is then overwritten with
    // the eased one.
    Vec3 wanted = targetPosition - (eulerDegrees({0.0f, angle_, 0.0f}) * kForward) * distance;
    wanted.y = height_;
    const Vec3 from = pivot(targetPosition, lookPoint);
    const Vec3 offset = wanted - from;
    const float length = glm::length(offset);
    // Turns the clear distance into a share: 4.5 clear out of 6 gives 0.75. A near-zero length
    // would make the division meaningless, so it counts as fully clear.
    const float allowed = length > 1e-4f ? clearReach(from, offset, length) / length : 1.0f;
    // In at once, so no frame shows the inside of a wall; out gently, so the view does not pump.
    share_ = first || allowed < share_ ? allowed : lerp(share_, allowed, easing(pullOutDamping, dt));

    const Vec3 position = from + offset * share_;
    transform().setPosition(position);
    const Vec3 heading = eulerDegrees({0.0f, angle_, 0.0f}) * kForward;
    // With distance 6, share 0.5 and lookAhead 1, the aim moves 3 units ahead of the look point.
    const Vec3 aim = lookPoint + heading * (distance * (1.0f - share_) * lookAhead);
    // With the aim on top of the camera there is no direction to look in, so the rotation stays as
    // it was.
    if (glm::length(aim - position) > 1e-4f) transform().LookAt(aim);
}

}
