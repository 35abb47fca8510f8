/*
 * Turns the world's mesh renderers into a flat list with world matrices and bounding spheres,
 * which culling can then test without going back to the mesh bounds.
 */
#include "platform/render/DrawItem.h"

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PoseInterpolator.h"

#include <algorithm>

namespace engine {

std::vector<DrawItem> gatherDrawItems(World& world, PoseInterpolator& poses) {
    std::vector<DrawItem> items;
    for (const MeshRenderer* r : world.enabledComponents<MeshRenderer>()) {
        if (!r->mesh || !r->isActiveAndEnabled()) continue;
        const Mat4& model = poses.worldMatrix(r->transform());
        const Mesh& mesh = *r->mesh;
        const Vec3 localCenter = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
        // Half the box's diagonal reaches its corners: a box from -1 to 1 on each axis gives about
        // 1.73.
        const float localRadius = glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f;
        // The longest column is the largest axis scale, so a mesh stretched 1, 2, 1 gets twice the
        // radius.
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        items.push_back({r, model, Vec3(model * Vec4(localCenter, 1.0f)), localRadius * scale});
    }
    return items;
}

}
