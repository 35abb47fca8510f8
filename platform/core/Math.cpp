/*
 * Rotation and scalar helpers built on the axes in the header; angles are degrees outside and
 * radians inside.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat eulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

Vec3 toEulerDegrees(const Quat& q) {
    // Inverse of eulerDegrees for the Y * X * Z order.
    const Mat4 m = glm::mat4_cast(q);
    // glm indexes by column, so this is minus the forward axis's y, the sine of the pitch.
    const float sx = -m[2][1];
    float x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 degrees yaw and roll turn about the same axis, so roll is set to 0
        // and yaw takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    // Results are not negative: -30 becomes 330.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    return deg;
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // Looking along `up` leaves no right axis, so the world's forward axis stands in.
    if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

float moveTowards(float current, float target, float maxDelta) {
    // Landing on the target prevents overshoot: 0 to 10 by 3 gives 3, 6, 9, 10.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}
