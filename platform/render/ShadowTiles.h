#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace engine {

// The parts of a square shadow map that casters were drawn over, in square tiles of texels, so that
// the next frame puts back only those parts from a kept copy instead of clearing and drawing it all.
class ShadowTiles {
public:
    // A block of texels from the map's lower left.
    struct Rect {
        int x, y, width, height;
        bool operator==(const Rect&) const = default;
    };

    ShadowTiles(int resolution, int tileSize);
    // Marks the tiles that a sphere (world space) covers in the map that `viewProjection` (an
    // orthographic view, world to clip space) draws; a sphere wholly outside the map marks none.
    void mark(const Mat4& viewProjection, const Vec3& center, float radius);
    // The marked tiles as rectangles, one per run of neighbouring tiles along a row, clipped to the map.
    std::vector<Rect> rects() const;
    bool empty() const { return marked_ == 0; }
    void clear();

private:
    int resolution_, tileSize_, tilesPerSide_;
    std::vector<bool> tiles_; // row by row from the lower left
    int marked_ = 0;
};

}
