#pragma once

// Conversions between the game's maths types and Bullet's, for the physics layer's own files.

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

#include <LinearMath/btTransform.h>

namespace engine {

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat toQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// An object's world placement, as the simulation sees it (scale is handled by the shapes).
struct BodyPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const BodyPose&) const = default;
    btTransform toBt() const { return btTransform(engine::toBt(rotation), engine::toBt(position)); }
    static BodyPose of(const Transform& t) { return {t.position(), t.rotation()}; }
    static BodyPose of(const btTransform& t) { return {toVec(t.getOrigin()), toQuat(t.getRotation())}; }
};

// A transform within a frame, to be applied each step: most only shift, and those spare the product of
// two bases (the same numbers as the full product: the identity's zeros add nothing).
struct Shift {
    btTransform by = btTransform::getIdentity();
    bool turns = false;

    Shift() = default;
    explicit Shift(const btTransform& t) : by(t), turns(!(t.getBasis() == btMatrix3x3::getIdentity())) {}
    // `frame * by`.
    btTransform of(const btTransform& frame) const {
        return turns ? frame * by : btTransform(frame.getBasis(), frame(by.getOrigin()));
    }
};

// Shapes take the object's scale as sizes: mirrored axes are sized like plain ones.
inline Vec3 shapeScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

}
