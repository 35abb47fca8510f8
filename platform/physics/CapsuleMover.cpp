#include "platform/physics/CapsuleMover.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/CollisionGroups.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

namespace engine {

namespace {

constexpr float kSkin = 0.01f; // the gap kept to surfaces, so the next sweep does not start inside
constexpr int kSlideSteps = 4; // corners take two; more only matters in narrow wedges
constexpr float kTiny = 1e-5f;
constexpr float kFlatNormalY = 0.1f; // normals flatter than this are sides

// The nearest solid the capsule would meet, except itself, what it ignores, and surfaces it is
// already leaving (which lets a capsule that starts touching something move away from it).
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btCollisionObject& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), direction_(to - from) {
        m_collisionFilterGroup = groups::kQuery;
        m_collisionFilterMask = groups::kSolid;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The capsule meets the layers its own collider meets.
        const btBroadphaseProxy* own = self_.getBroadphaseHandle();
        if (own && !groups::layersMeet(own->m_collisionFilterGroup, own->m_collisionFilterMask,
                                       proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask))
            return false;
        return other != &self_ && self_.checkCollideWith(other) && other->checkCollideWith(&self_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(direction_) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject& self_;
    btVector3 direction_;
};

CollisionFlags classify(const Vec3& normal) {
    return normal.y > kFlatNormalY    ? CollisionFlags::Below
           : normal.y < -kFlatNormalY ? CollisionFlags::Above
                                      : CollisionFlags::Sides;
}

}

CapsuleMover::CapsuleMover(const btCollisionWorld& world, const btCollisionObject& self,
                           const btConvexShape& shape, float stepOffset, float slopeLimit)
    : world_(world), self_(self), shape_(shape), stepOffset_(std::max(stepOffset, 0.0f)),
      minWalkableNormalY_(std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)))) {}

CapsuleMover::Hit CapsuleMover::sweep(const Vec3& from, const Vec3& to) const {
    const btTransform start(btQuaternion::getIdentity(), toBt(from));
    const btTransform end(btQuaternion::getIdentity(), toBt(to));
    SweepCallback callback(self_, start.getOrigin(), end.getOrigin());
    world_.convexSweepTest(&shape_, start, end, callback);
    if (!callback.hasHit()) return {};
    return {true, callback.m_closestHitFraction, glm::normalize(toVec(callback.m_hitNormalWorld))};
}

Vec3 CapsuleMover::slide(Vec3 position, Vec3 motion, bool sideways, CollisionFlags& flags) const {
    for (int i = 0; i < kSlideSteps; ++i) {
        const float length = glm::length(motion);
        if (length < kTiny) break;
        const Hit hit = sweep(position, position + motion);
        if (!hit.hit) return position + motion;
        const Vec3 direction = motion / length;
        const float travel = std::max(length * hit.fraction - kSkin, 0.0f);
        position += direction * travel;
        flags |= classify(hit.normal);
        Vec3 normal = hit.normal;
        if (sideways && normal.y < minWalkableNormalY_) {
            // Too steep to walk up: push back horizontally only, as a wall would.
            normal.y = 0.0f;
            if (glm::length(normal) < kTiny) break;
            normal = glm::normalize(normal);
        }
        const Vec3 rest = motion - direction * travel;
        motion = rest - normal * glm::dot(rest, normal);
    }
    return position;
}

CapsuleMover::Result CapsuleMover::attempt(const Vec3& from, const Vec3& displacement, float lift) const {
    CollisionFlags flags = CollisionFlags::None;
    Vec3 at = from;
    const float up = std::max(displacement.y, 0.0f) + lift;
    if (up > 0.0f) at = slide(at, Vec3(0.0f, up, 0.0f), false, flags);
    at = slide(at, Vec3(displacement.x, 0.0f, displacement.z), true, flags);
    // Straight down onto what is there: sliding off a step's edge here would undo the climb.
    const float down = (at.y - from.y) - displacement.y;
    bool landed = false;
    if (down > 0.0f) {
        const Hit hit = sweep(at, at - Vec3(0.0f, down, 0.0f));
        at.y -= hit.hit ? std::max(down * hit.fraction - kSkin, 0.0f) : down;
        if (hit.hit) flags |= classify(hit.normal);
        landed = hit.hit && hit.normal.y >= minWalkableNormalY_;
    }
    // Perched higher than asked on something too steep to stand on: that was no step.
    if (lift > 0.0f && !landed && at.y > from.y + std::max(displacement.y, 0.0f) + kSkin)
        return attempt(from, displacement, 0.0f);
    return {at, flags};
}

CapsuleMover::Result CapsuleMover::move(const Vec3& from, const Vec3& displacement) const {
    // Rise by the step height first so low steps pass under the capsule, then settle back down.
    const bool sideways = glm::length(Vec3(displacement.x, 0.0f, displacement.z)) > kTiny;
    return attempt(from, displacement, sideways ? stepOffset_ : 0.0f);
}

}
