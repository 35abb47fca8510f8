/*
 * Makes a Detour mesh from built tiles and finds the points on it nearest to given ones. fromData
 * checks the tiles, sizes the mesh by their headers and adds a copy of each; the constructor pairs
 * the mesh with the query object and filter that nearest searches with. Mesh and query belong to
 * the NavMesh and are freed with it.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kSearchNodes = 2048;
}

NavMesh::NavMesh(dtNavMesh* mesh, float heightBias)
    : mesh_(mesh), query_(dtAllocNavMeshQuery()), heightBias_(heightBias) {
    query_->init(mesh_, kSearchNodes);
    filter_.setIncludeFlags(kWalkFlag);
    filter_.setExcludeFlags(0);
}

std::unique_ptr<NavMesh> NavMesh::fromData(const NavMeshData& data) {
    // Written as a negation so that a tile size that is not a number is refused too.
    if (data.tiles.empty() || !(data.tileSize > 0.0f)) return nullptr;
    dtNavMeshParams params{};
    for (const std::vector<unsigned char>& tile : data.tiles) {
        if (!tileFits(tile)) return nullptr;
        dtMeshHeader header;
        std::memcpy(&header, tile.data(), sizeof header);
        // Detour wants one limit for all tiles, so the largest decides: tiles of 40 and 90
        // polygons give 90.
        params.maxPolys = std::max(params.maxPolys, header.polyCount);
    }
    params.orig[0] = data.origin.x;
    params.orig[1] = data.origin.y;
    params.orig[2] = data.origin.z;
    params.tileWidth = params.tileHeight = data.tileSize;
    params.maxTiles = static_cast<int>(data.tiles.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    // From here on `made` owns the mesh, so the early returns below free it.
    auto made = std::make_unique<NavMesh>(mesh, data.heightBias);
    for (const std::vector<unsigned char>& tile : data.tiles) {
        // Detour frees each tile with its own allocator; it refuses two tiles in one place.
        auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
        if (!copy) return nullptr;
        std::memcpy(copy, tile.data(), tile.size());
        if (dtStatusFailed(
                mesh->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // Detour takes over the copy only when the tile is added, so a refused one is still
            // ours to free.
            dtFree(copy);
            return nullptr;
        }
    }
    return made;
}

NavMesh::~NavMesh() {
    // The query refers to the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool NavMesh::nearest(const Vec3& point, const Vec3& reach, Vec3& onMesh, dtPolyRef* polygon) const {
    dtPolyRef ref = 0;
    float found[3];
    // Detour reports success with no polygon when nothing is in reach: the reference tells.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &reach.x, &filter_, &ref, found)) || ref == 0)
        return false;
    onMesh = Vec3(found[0], found[1], found[2]);
    if (polygon) *polygon = ref;
    return true;
}

}
