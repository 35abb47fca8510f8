#pragma once

#include <cstdint>

namespace engine::synth {

// Seeded white noise (splitmix64): the same seed gives the same sounds on every run and machine.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}

    // Uniform in lo..hi.
    float uniform(float lo, float hi) {
        state_ += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        const float unit = static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
        return lo + (hi - lo) * unit;
    }
    // Uniform in -1..1.
    float next() { return uniform(-1.0f, 1.0f); }

private:
    std::uint64_t state_;
};

}
