/*
 * Grows the box from the first vertex, so the origin stands in only when there are no vertices.
 */
#include "platform/render/Mesh.h"

namespace engine {

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3(0.0f);
        return;
    }
    boundsMin = boundsMax = vertices.front().position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

}
