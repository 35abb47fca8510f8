#pragma once

#include "platform/nav/NavInput.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class NavMeshSettings;

// A built mesh's single tile as Detour stores it, and how far its surface lies above the ground it
// was built from (Recast lifts its detail mesh by a cell, and rounds up).
struct NavMeshData {
    std::vector<unsigned char> tile;
    float heightBias = 0.0f;
};

// Whether Detour can take the tile: the counts in its header add up to its length. Detour itself does
// not check, and would read past the end of data that disagrees.
bool tileFits(const NavMeshData& data);

// Goes up whenever the build would make a different mesh from the same input (the Recast settings
// below, the way footprints are cut): meshes kept on disk by an older build are then not used.
inline constexpr std::uint32_t kNavMeshBuildVersion = 1;

// Builds a single-tile navigation mesh with Recast: the walkable triangles are rasterised, blocking
// triangles with them, obstacle footprints are cut out (so the floor inside a solid box never becomes an
// unreachable island), then the walkable area is shrunk by the agent radius and turned into polygons.
// Empty, with `problem` saying why, when nothing walkable comes of it.
std::optional<NavMeshData> buildNavMesh(const NavInput& input, const NavMeshSettings& settings,
                                        std::string& problem);

}
