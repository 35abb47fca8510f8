#include "platform/nav/NavMeshBuilder.h"

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSettings.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

namespace {

// Recast's intermediate products, freed with their own functions.
template <class T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Cells a side of a tile, its border not counted: tiles enough to keep the cores busy on a street (42
// on MainScene at the default cell size), few enough that their borders (built twice) stay a small part
// of the work.
constexpr int kTileCells = 192;
// The mesh holds at most this many cells a side: the build's time and Detour's polygon references
// (tile and polygon share 22 bits) stay bounded.
constexpr int kMaxCells = 4096;

std::vector<unsigned char> areasOf(const std::vector<Vec3>& triangles, float maxSlope, bool walkable) {
    // The same test as rcMarkWalkableTriangles, for triangles given corner by corner.
    const float minNormalY = std::cos(glm::radians(maxSlope));
    std::vector<unsigned char> areas(triangles.size() / 3, RC_NULL_AREA);
    if (!walkable) return areas;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Vec3 n =
            glm::cross(triangles[3 * i + 1] - triangles[3 * i], triangles[3 * i + 2] - triangles[3 * i]);
        const float length = glm::length(n);
        if (length > 0.0f && n.y / length > minNormalY) areas[i] = RC_WALKABLE_AREA;
    }
    return areas;
}

bool rasterize(rcContext& ctx, const std::vector<Vec3>& triangles, const std::vector<unsigned char>& areas,
               rcHeightfield& field, int climb) {
    if (triangles.empty()) return true;
    return rcRasterizeTriangles(&ctx, &triangles.front().x, areas.data(), static_cast<int>(areas.size()),
                                field, climb);
}

// What every tile's build reads, made once: the Recast settings of a tile (its bounds those of the whole
// mesh), the triangles' areas and the obstacles' outlines.
struct TileGrid {
    rcConfig cfg{};
    int tilesX = 0, tilesZ = 0;
    const NavInput* input = nullptr;
    const NavMeshSettings* settings = nullptr;
    std::vector<unsigned char> walkableAreas, blockingAreas;
    std::vector<std::vector<float>> outlines;
};

// One tile's Detour data, empty when nothing walkable is in it; `problem` says why a build failed.
struct BuiltTile {
    std::vector<unsigned char> data;
    std::string problem;
};

BuiltTile buildTile(rcContext& ctx, const TileGrid& grid, int tileX, int tileZ) {
    rcConfig cfg = grid.cfg;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = grid.cfg.bmin[0] + static_cast<float>(tileX) * tileWorld - border;
    cfg.bmin[2] = grid.cfg.bmin[2] + static_cast<float>(tileZ) * tileWorld - border;
    cfg.bmax[0] = grid.cfg.bmin[0] + static_cast<float>(tileX + 1) * tileWorld + border;
    cfg.bmax[2] = grid.cfg.bmin[2] + static_cast<float>(tileZ + 1) * tileWorld + border;
    const NavInput& input = *grid.input;
    const NavMeshSettings& settings = *grid.settings;
    BuiltTile out;

    Heightfield solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rasterize(ctx, input.walkable, grid.walkableAreas, *solid, cfg.walkableClimb) ||
        !rasterize(ctx, input.blocking, grid.blockingAreas, *solid, cfg.walkableClimb)) {
        out.problem = "the ground could not be rasterised";
        return out;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Compact compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        out.problem = "the ground could not be compacted";
        return out;
    }
    solid.reset();
    if (compact->spanCount == 0) return out;
    // Obstacles first, so the erosion by the agent radius keeps agents off their edges too. The cut
    // reaches an agent's height below an obstacle: a floor it hangs over that closely is not walkable.
    for (std::size_t i = 0; i < input.obstacles.size(); ++i) {
        const NavInput::Footprint& f = input.obstacles[i];
        rcMarkConvexPolyArea(&ctx, grid.outlines[i].data(), static_cast<int>(f.outline.size()),
                             f.bottom - settings.agentHeight, f.top, RC_NULL_AREA, *compact);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.problem = "the walkable area could not be divided into regions";
        return out;
    }

    Contours contours(rcAllocContourSet());
    PolyMesh polys(rcAllocPolyMesh());
    DetailMesh detail(rcAllocPolyMeshDetail());
    if (!contours || !polys || !detail ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *detail)) {
        out.problem = "the walkable area could not be turned into polygons";
        return out;
    }
    if (polys->npolys == 0) return out;
    // Recast leaves every flag at zero, which every query filter would exclude.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_NULL_AREA ? 0 : NavMesh::kWalkFlag;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.stepHeight;
    params.tileX = tileX;
    params.tileY = tileZ;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        out.problem = "a tile of the navigation mesh has too many vertices (" +
                      std::to_string(polys->nverts) + "); use a larger cellSize";
        return out;
    }
    out.data.assign(data, data + size);
    dtFree(data);
    return out;
}

// Builds every tile, `workers` at once, each worker with its own Recast context. Tiles are taken in turn
// from a shared counter and kept in their own slots, so the result does not depend on who built what.
std::vector<BuiltTile> buildTiles(const TileGrid& grid, unsigned workers) {
    const int count = grid.tilesX * grid.tilesZ;
    std::vector<BuiltTile> tiles(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    auto work = [&] {
        rcContext ctx(false);
        for (int i = next++; i < count; i = next++) {
            try {
                tiles[static_cast<std::size_t>(i)] = buildTile(ctx, grid, i % grid.tilesX, i / grid.tilesX);
            } catch (const std::bad_alloc&) {
                tiles[static_cast<std::size_t>(i)].problem = "there was not memory enough to build a tile";
            }
        }
    };
    if (workers == 0) workers = std::max(1u, std::thread::hardware_concurrency());
    workers = std::min(workers, static_cast<unsigned>(count));
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < workers; ++i) {
        // Without more threads the calling one builds what is left.
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& t : helpers)
        t.join();
    return tiles;
}

}

std::optional<NavMeshData> buildNavMesh(const NavInput& input, const NavMeshSettings& settings,
                                        std::string& problem, unsigned workers) {
    if (input.walkable.empty()) {
        problem = "there is no walkable ground";
        return std::nullopt;
    }
    TileGrid grid;
    grid.input = &input;
    grid.settings = &settings;
    rcConfig& cfg = grid.cfg;
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellSize * 0.25f;
    cfg.walkableSlopeAngle = settings.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.stepHeight / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // A tile is built with a border of the cells that reach into it (the agent radius, and the cells
    // the region and contour passes look at), so that tiles meet edge to edge.
    cfg.tileSize = kTileCells;
    cfg.borderSize = cfg.walkableRadius + 3;

    // The area agents can reach: the ground, with room above it for an agent.
    rcCalcBounds(&input.walkable.front().x, static_cast<int>(input.walkable.size()), cfg.bmin, cfg.bmax);
    for (int axis : {0, 2}) {
        cfg.bmin[axis] -= cfg.cs;
        cfg.bmax[axis] += cfg.cs;
    }
    cfg.bmin[1] -= settings.stepHeight + cfg.ch;
    cfg.bmax[1] += settings.agentHeight * 2.0f;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width > kMaxCells || cfg.height > kMaxCells) {
        problem = "the walkable ground is " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                  " cells, more than " + std::to_string(kMaxCells) + " a side; use a larger cellSize";
        return std::nullopt;
    }
    grid.tilesX = (cfg.width + kTileCells - 1) / kTileCells;
    grid.tilesZ = (cfg.height + kTileCells - 1) / kTileCells;
    cfg.width = cfg.height = kTileCells + 2 * cfg.borderSize;
    grid.walkableAreas = areasOf(input.walkable, cfg.walkableSlopeAngle, true);
    grid.blockingAreas = areasOf(input.blocking, cfg.walkableSlopeAngle, false);
    for (const NavInput::Footprint& f : input.obstacles) {
        std::vector<float>& outline = grid.outlines.emplace_back();
        for (const Vec3& p : f.outline)
            outline.insert(outline.end(), {p.x, f.bottom, p.z});
    }

    NavMeshData built;
    for (BuiltTile& tile : buildTiles(grid, workers)) {
        if (!tile.problem.empty()) {
            problem = tile.problem;
            return std::nullopt;
        }
        if (!tile.data.empty()) built.tiles.push_back(std::move(tile.data));
    }
    if (built.tiles.empty()) {
        problem = "no walkable area is left once obstacles and the agent radius are taken off";
        return std::nullopt;
    }
    built.origin = Vec3(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]);
    built.tileSize = static_cast<float>(kTileCells) * cfg.cs;
    // Heights come out between one and two cells high; taking one off leaves agents never below the
    // ground, so a body let go of does not start inside it.
    built.heightBias = cfg.ch;
    return built;
}

bool tileFits(const std::vector<unsigned char>& tile) {
    if (tile.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const long counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                           h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (long count : counts)
        if (count < 0 || count > (1L << 24)) return false;
    auto part = [](long bytes) { return (bytes + 3) & ~3L; };
    const long expected = part(sizeof(dtMeshHeader)) + part(12L * h.vertCount) +
                          part(static_cast<long>(sizeof(dtPoly)) * h.polyCount) +
                          part(static_cast<long>(sizeof(dtLink)) * h.maxLinkCount) +
                          part(static_cast<long>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
                          part(12L * h.detailVertCount) + part(4L * h.detailTriCount) +
                          part(static_cast<long>(sizeof(dtBVNode)) * h.bvNodeCount) +
                          part(static_cast<long>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    return expected == static_cast<long>(tile.size());
}

}
