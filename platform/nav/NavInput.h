#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace engine {

class Collider;

// The scene's static geometry as the navigation mesh is built from it, in world space.
struct NavInput {
    // A static solid shape that agents walk round: its outline seen from above and its height range.
    struct Footprint {
        std::vector<Vec3> outline; // convex, in order round it
        float bottom = 0.0f;
        float top = 0.0f;
    };

    std::vector<Vec3> walkable; // triangles of ground (three corners each)
    std::vector<Vec3> blocking; // triangles that are in the way but not walked on (static meshes, planes)
    std::vector<Footprint> obstacles;

    // Sorts each collider into walkable ground (`walkable` set) or obstacle.
    void add(const Collider& collider, bool walkableGround);
};

}
