#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace engine {

class MeshRenderer;
class PoseInterpolator;
class World;

// One renderer's share of a frame: what it draws, where, and the sphere around it.
struct DrawItem {
    const MeshRenderer* renderer;
    Mat4 model;
    Vec3 center;
    float radius;
};

// Every enabled renderer with a mesh on an active object, placed as the interpolator says.
std::vector<DrawItem> gatherDrawItems(World& world, PoseInterpolator& poses);

}
