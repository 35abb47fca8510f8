#pragma once

#include "platform/nav/NavInput.h"

#include <memory>
#include <string>

namespace engine {

class NavMesh;
class NavMeshSettings;

// Builds a single-tile navigation mesh with Recast: the walkable triangles are rasterised, blocking
// triangles with them, obstacle footprints are cut out (so the floor inside a solid box never becomes an
// unreachable island), then the walkable area is shrunk by the agent radius and turned into polygons.
// Null, with `problem` saying why, when nothing walkable comes of it.
std::unique_ptr<NavMesh> buildNavMesh(const NavInput& input, const NavMeshSettings& settings,
                                      std::string& problem);

}
