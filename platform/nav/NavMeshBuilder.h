#pragma once

#include "platform/core/Math.h"
#include "platform/nav/NavInput.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class NavMeshSettings;

// A built mesh as Detour stores it: square tiles of `tileSize` a side laid from `origin`, each tile's
// data as Detour makes it (tiles with nothing walkable in them are left out), and how far its surface
// lies above the ground it was built from (Recast lifts its detail mesh by a cell, and rounds up).
struct NavMeshData {
    Vec3 origin{0.0f};
    float tileSize = 0.0f;
    std::vector<std::vector<unsigned char>> tiles;
    float heightBias = 0.0f;
};

// Whether Detour can take the tile: the counts in its header add up to its length. Detour itself does
// not check, and would read past the end of data that disagrees.
bool tileFits(const std::vector<unsigned char>& tile);

// Goes up whenever the build would make a different mesh from the same input (the Recast settings
// below, the tiling, the way footprints are cut): meshes kept on disk by an older build are then not
// used.
inline constexpr std::uint32_t kNavMeshBuildVersion = 2;

// Builds a tiled navigation mesh with Recast: in each tile the walkable triangles are rasterised,
// blocking triangles with them, obstacle footprints are cut out (so the floor inside a solid box never
// becomes an unreachable island), then the walkable area is shrunk by the agent radius and turned into
// polygons. The tiles are built on `workers` threads at once (0: one per core); the mesh is the same
// for any number. Empty, with `problem` saying why, when nothing walkable comes of it.
std::optional<NavMeshData> buildNavMesh(const NavInput& input, const NavMeshSettings& settings,
                                        std::string& problem, unsigned workers = 0);

}
