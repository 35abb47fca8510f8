/*
 * Keeps one flag per tile of a square map and turns the flagged tiles into texel rectangles.
 * Spheres are projected to a range of tiles and set flags there, while a running count of set
 * flags answers the emptiness test without a scan. Reading the rectangles leaves the flags alone,
 * so marks add up until they are cleared.
 */
#include "platform/render/ShadowTiles.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The division rounds up, so a partial last tile still gets a flag: resolution 100 with tileSize
// 32 gives (100 + 31) / 32 = 4 tiles per side.
ShadowTiles::ShadowTiles(int resolution, int tileSize)
    : resolution_(resolution), tileSize_(tileSize), tilesPerSide_((resolution + tileSize - 1) / tileSize),
      tiles_(static_cast<std::size_t>(tilesPerSide_ * tilesPerSide_), false) {}

void ShadowTiles::mark(const Mat4& viewProjection, const Vec3& center, float radius) {
    const Vec4 clip = viewProjection * Vec4(center, 1.0f);
    // How far the sphere reaches across the map along each axis, in clip units.
    const Vec2 reach =
        radius * Vec2(glm::length(Vec3(viewProjection[0][0], viewProjection[1][0], viewProjection[2][0])),
                      glm::length(Vec3(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1])));
    const float half = static_cast<float>(resolution_) * 0.5f;
    // Maps clip -1..1 to texels and then to a tile: at resolution 1024 with tileSize 64, clip 0 is
    // texel 512, tile 8. The floor matters left of the map, where a bare cast would turn -0.5 into
    // tile 0.
    const auto tile = [&](float clipCoordinate) {
        return static_cast<int>(std::floor((clipCoordinate + 1.0f) * half / static_cast<float>(tileSize_)));
    };
    const int x0 = tile(clip.x - reach.x), x1 = tile(clip.x + reach.x);
    const int y0 = tile(clip.y - reach.y), y1 = tile(clip.y + reach.y);
    if (x1 < 0 || y1 < 0 || x0 >= tilesPerSide_ || y0 >= tilesPerSide_) return;
    for (int y = std::max(0, y0); y <= std::min(tilesPerSide_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(tilesPerSide_ - 1, x1); ++x) {
            // `vector<bool>` hands out a proxy here, so assigning to `cell` sets the stored bit.
            // The count rises only on a tile's first mark.
            auto cell = tiles_[static_cast<std::size_t>(y * tilesPerSide_ + x)];
            if (!cell) ++marked_;
            cell = true;
        }
}

std::vector<ShadowTiles::Rect> ShadowTiles::rects() const {
    std::vector<Rect> out;
    if (empty()) return out;
    for (int y = 0; y < tilesPerSide_; ++y)
        for (int x = 0; x < tilesPerSide_;) {
            if (!tiles_[static_cast<std::size_t>(y * tilesPerSide_ + x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < tilesPerSide_ && tiles_[static_cast<std::size_t>(y * tilesPerSide_ + x)])
                ++x;
            // `x` already stands one past the run. Only the map's last column and row can be cut:
            // at resolution 100 with tileSize 32, tile 3 starts at 96 and is 4 texels wide.
            const int left = start * tileSize_, bottom = y * tileSize_;
            out.push_back({left, bottom, std::min(x * tileSize_, resolution_) - left,
                           std::min(bottom + tileSize_, resolution_) - bottom});
        }
    return out;
}

void ShadowTiles::clear() {
    std::fill(tiles_.begin(), tiles_.end(), false);
    marked_ = 0;
}

}
