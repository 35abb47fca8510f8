#pragma once

#include <cstdint>

namespace content {

// Tileable procedural noise for textures: every function repeats with period 1 in x and y, so a
// texture made from it tiles without seams. Results are in 0..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // Smooth value noise with `cells` lattice cells across one period.
    float value(float x, float y, int cells) const;
    // `octaves` layers of value noise, each twice as fine and half as strong.
    float fractal(float x, float y, int cells, int octaves) const;
    // Distance to the nearest and second-nearest of one jittered point per cell, in cell widths;
    // `cell` gets a number that identifies the nearest point's cell.
    void cellular(float x, float y, int cells, float& nearest, float& second, std::uint32_t& cell) const;
    // A repeatable number in 0..1 for a lattice point.
    float hash(int x, int y) const;

private:
    std::uint32_t seed_;
};

}
