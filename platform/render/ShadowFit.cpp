/*
 * Fits a square, orthographic shadow map to a part of the camera's view. viewSlice() wraps that
 * part in a sphere, and shadowAround() builds the light's matrix from a sphere; the radius kept
 * beside the matrix lets reaches() turn metres into clip units.
 */
#include "platform/render/ShadowFit.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

bool ShadowView::reaches(const Vec3& center, float sphereRadius) const {
    // Orthographic: the map's clip space spans `radius` metres either side of its middle.
    const Vec4 clip = viewProjection * Vec4(center, 1.0f);
    // In a map of radius 50 a sphere of radius 5 counts up to 1.1 from the middle. Depth is not
    // tested.
    const float reach = 1.0f + sphereRadius / radius;
    return std::abs(clip.x) < reach && std::abs(clip.y) < reach;
}

bool ShadowSphere::contains(const ShadowSphere& inner) const {
    return glm::length(inner.center - center) + inner.radius <= radius;
}

ShadowSphere viewSlice(const Mat4& cameraView, float fieldOfView, float aspect, float nearClip,
                       float distance) {
    const Mat4 slice = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, distance);
    const Mat4 toWorld = glm::inverse(slice * cameraView);
    Vec3 corners[8];
    Vec3 center(0.0f);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the side in x, y and z, which visits the eight corners of
        // the clip cube.
        const Vec4 p = toWorld * Vec4(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
        corners[i] = Vec3(p) / p.w;
        center += corners[i] / 8.0f;
    }
    float radius = 0.0f;
    for (const Vec3& c : corners)
        radius = std::max(radius, glm::length(c - center));
    // Rounding up absorbs small float differences as the camera turns; a changing radius would
    // change the texel size and make shadow edges crawl.
    return {center, std::ceil(radius)};
}

ShadowView shadowAround(const ShadowSphere& sphere, const Vec3& lightDirection, int resolution, float reach) {
    const float radius = sphere.radius;
    const Vec3 dir = glm::normalize(lightDirection);
    // A light close to vertical would be nearly parallel to kUp and leave the view matrix without
    // a usable sideways axis.
    const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
    // Standing back by radius plus reach puts the sphere between depths reach and 2 * radius +
    // reach, with room for casters in front.
    const Mat4 view = glm::lookAtLH(sphere.center - dir * (radius + reach), sphere.center, up);
    Mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + reach);

    // Snap the world origin onto a texel so the whole map moves in texel steps.
    const float half = static_cast<float>(resolution) * 0.5f;
    const Vec4 origin = projection * view * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const Vec2 texel = Vec2(origin) * half;
    // If the origin falls on texel 300.3, the map shifts by -0.3 texel, divided by half to return
    // to clip units.
    const Vec2 offset = (glm::round(texel) - texel) / half;
    projection[3][0] += offset.x;
    projection[3][1] += offset.y;
    return {projection * view, radius};
}

}
