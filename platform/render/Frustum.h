#pragma once

#include "platform/core/Math.h"

#include <array>

namespace engine {

// The volume a view-projection matrix sees, for skipping what lies wholly outside it.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    // False only when the sphere is certainly outside.
    bool intersectsSphere(const Vec3& center, float radius) const;

private:
    std::array<Vec4, 6> planes_; // inside where dot(plane.xyz, p) + plane.w >= 0
};

}
