/*
 * Computes repeatable noise from an integer hash of lattice points and a seed, with no state that
 * changes between calls. Value noise blends the hashes at a cell's four corners, the fractal sum
 * layers it at doubling frequencies, and the cellular search places one point in each cell from
 * the same hash. Tiling comes from wrapping lattice indices before they are hashed, so cell counts
 * must be positive.
 */
#include "content/recipes/Noise.h"

#include <cmath>

namespace content {

namespace {
int wrap(int i, int n) {
    // The remainder takes the sign of `i`: with 8 cells, -1 gives -1 and is lifted to 7.
    const int m = i % n;
    return m < 0 ? m + n : m;
}

float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}
}

float Noise::hash(int x, int y) const {
    std::uint32_t h =
        seed_ ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

float Noise::value(float x, float y, int cells) const {
    const float fx = x * static_cast<float>(cells), fy = y * static_cast<float>(cells);
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = smooth(fx - static_cast<float>(ix)), ty = smooth(fy - static_cast<float>(iy));
    auto at = [&](int dx, int dy) { return hash(wrap(ix + dx, cells), wrap(iy + dy, cells)); };
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return top + (bottom - top) * ty;
}

float Noise::fractal(float x, float y, int cells, int octaves) const {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += value(x, y, cells << i) * weight;
        total += weight;
        weight *= 0.5f;
    }
    // The weights 0.5, 0.25 and so on add up to less than 1, so dividing restores the full range;
    // at least one octave is needed.
    return sum / total;
}

void Noise::cellular(float x, float y, int cells, float& nearest, float& second, std::uint32_t& cell) const {
    const float fx = x * static_cast<float>(cells), fy = y * static_cast<float>(cells);
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    nearest = second = 1e9f;
    cell = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = wrap(ix + dx, cells), cy = wrap(iy + dy, cells);
            // The hash takes the wrapped cell but the position keeps the unwrapped one, so
            // distances stay right across the seam.
            const float px = static_cast<float>(ix + dx) + 0.15f + 0.7f * hash(cx, cy);
            const float py = static_cast<float>(iy + dy) + 0.15f + 0.7f * hash(cy + 7919, cx + 104729);
            const float d = std::hypot(px - fx, py - fy);
            if (d < nearest) {
                second = nearest;
                nearest = d;
                cell = static_cast<std::uint32_t>(cy * cells + cx);
            } else if (d < second) {
                second = d;
            }
        }
}

}
