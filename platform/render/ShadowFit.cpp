#include "platform/render/ShadowFit.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowView fitShadow(const Mat4& cameraView, float fieldOfView, float aspect, float nearClip, float distance,
                     const Vec3& lightDirection, int resolution, float reach) {
    // The sphere around the covered slice of the view: its size does not change as the camera turns.
    const Mat4 slice = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, distance);
    const Mat4 toWorld = glm::inverse(slice * cameraView);
    Vec3 corners[8];
    Vec3 center(0.0f);
    for (int i = 0; i < 8; ++i) {
        const Vec4 p = toWorld * Vec4(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
        corners[i] = Vec3(p) / p.w;
        center += corners[i] / 8.0f;
    }
    float radius = 0.0f;
    for (const Vec3& c : corners)
        radius = std::max(radius, glm::length(c - center));
    radius = std::ceil(radius);

    const Vec3 dir = glm::normalize(lightDirection);
    const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
    const Mat4 view = glm::lookAtLH(center - dir * (radius + reach), center, up);
    Mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + reach);

    // Snap the world origin onto a texel so the whole map moves in texel steps.
    const float half = static_cast<float>(resolution) * 0.5f;
    const Vec4 origin = projection * view * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const Vec2 texel = Vec2(origin) * half;
    const Vec2 offset = (glm::round(texel) - texel) / half;
    projection[3][0] += offset.x;
    projection[3][1] += offset.y;
    return {projection * view, radius};
}

}
