/*
 * Adds a random shake to a camera that SmoothFollow places, and takes it off again before the next
 * placement. Update and LateUpdate work as a pair through `offset_`, which holds exactly what was
 * last added.
 */
#include "platform/framework/FollowCamera.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/render/SmoothFollow.h"

#include <cmath>

namespace engine {

namespace {
// After SmoothFollow (order 0) and every other LateUpdate.
constexpr int kAfterThePlacement = 1000;
}

const TypeInfo& FollowCamera::describe() {
    static const TypeInfo info =
        TypeBuilder<FollowCamera>().FIELD(target).executionOrder(kAfterThePlacement).build();
    return info;
}

void FollowCamera::Shake(float strength, float duration) {
    // Written as !(duration > 0) so that NaN is refused as well.
    if (shaking() || !(duration > 0.0f) || !std::isfinite(duration) || !std::isfinite(strength)) return;
    strength_ = std::abs(strength);
    remaining_ = duration;
}

void FollowCamera::Update() {
    transform().setPosition(transform().position() - offset_);
    // Cleared at once, so the same offset cannot be subtracted twice once the shake has ended.
    offset_ = Vec3(0.0f);
    if (auto* follow = gameObject().GetComponent<SmoothFollow>(); follow && target)
        if (follow->target.get() != &target->transform()) follow->target = &target->transform();
}

void FollowCamera::LateUpdate() {
    if (!shaking()) return;
    remaining_ -= world().time().deltaTime;
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        return;
    }
    Random& random = world().random();
    // Each axis varies on its own within plus or minus `strength_`.
    offset_ =
        Vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)) * strength_;
    transform().setPosition(transform().position() + offset_);
}

}
