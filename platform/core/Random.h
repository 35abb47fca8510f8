#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one shared, seeded generator. Range(int a, int b) is [a, b); Range(float a, float b) is [a, b].
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t value) { engine_.seed(value); }

    // Returns a when b <= a.
    int Range(int a, int b);
    float Range(float a, float b);
    float value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}
