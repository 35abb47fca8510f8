#pragma once

#include "platform/core/Math.h"

namespace engine {

// What part of the view the sun's shadow map covers.
struct ShadowView {
    Mat4 viewProjection; // world to the map's clip space
    float radius;        // metres around the covered centre
    // Whether a sphere may reach into the square the map covers (seen along the light).
    bool reaches(const Vec3& center, float sphereRadius) const;
};

// The sphere around the part of the camera's view from its near plane to `distance`: its size does
// not change as the camera turns.
struct ShadowSphere {
    Vec3 center;
    float radius;
    // Whether this sphere holds all of `inner`.
    bool contains(const ShadowSphere& inner) const;
};
ShadowSphere viewSlice(const Mat4& cameraView, float fieldOfView, float aspect, float nearClip,
                       float distance);

// A square shadow map around `sphere`, seen along `lightDirection` (the way the light travels).
// Casters up to `reach` metres further towards the light are included. The map is moved in whole
// texels of `resolution` so shadow edges do not crawl while the camera moves.
ShadowView shadowAround(const ShadowSphere& sphere, const Vec3& lightDirection, int resolution, float reach);

}
