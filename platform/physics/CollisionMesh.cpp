/*
 * Names the first reason a mesh cannot be used. The empty test comes first because max_element
 * needs an element to point at; with 4 vertices, the largest index allowed is 3.
 */
#include "platform/physics/CollisionMesh.h"

#include <algorithm>

namespace engine {

std::string CollisionMesh::problem() const {
    if (indices.empty()) return "the mesh has no triangles";
    if (indices.size() % 3 != 0) return "the mesh's index count is not a multiple of three";
    const auto largest = *std::max_element(indices.begin(), indices.end());
    if (largest >= vertices.size())
        return "index " + std::to_string(largest) + " is past the mesh's " + std::to_string(vertices.size()) +
               " vertices";
    return {};
}

}
