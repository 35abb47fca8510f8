#pragma once

#include "platform/core/Math.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <memory>

namespace engine {

struct NavMeshData;

// A built navigation mesh with its query object and the filter every search uses.
class NavMesh {
public:
    // Takes ownership of `mesh`, which already holds its data. Its surface lies at least `heightBias`
    // above the ground it was built from (Recast lifts its detail mesh by a cell, and rounds up).
    NavMesh(dtNavMesh* mesh, float heightBias);
    ~NavMesh();
    // A mesh of the built tiles; null when a tile does not fit or Detour refuses the data.
    static std::unique_ptr<NavMesh> fromData(const NavMeshData& data);
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Polygons carry this flag; the filter accepts exactly these.
    static constexpr unsigned short kWalkFlag = 1;

    dtNavMesh& mesh() { return *mesh_; }
    const dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }

    // The point of the mesh nearest to `point` within a box of half size `reach` around it, as Detour
    // has it (see toGround).
    bool nearest(const Vec3& point, const Vec3& reach, Vec3& onMesh, dtPolyRef* polygon = nullptr) const;
    // A point of the mesh put back down onto the ground, where objects stand.
    Vec3 toGround(const Vec3& onMesh) const { return onMesh - Vec3(0.0f, heightBias_, 0.0f); }

private:
    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    dtQueryFilter filter_;
    float heightBias_;
};

}
