#include "platform/nav/NavMesh.h"

#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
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
    if (!tileFits(data)) return nullptr;
    // Detour frees the tile with its own allocator.
    auto* tile = static_cast<unsigned char*>(dtAlloc(data.tile.size(), DT_ALLOC_PERM));
    if (!tile) return nullptr;
    std::memcpy(tile, data.tile.data(), data.tile.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(tile, static_cast<int>(data.tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(tile);
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return std::make_unique<NavMesh>(mesh, data.heightBias);
}

NavMesh::~NavMesh() {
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
