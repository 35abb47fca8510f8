/*
 * Maps draws of the shared generator onto a range; an empty range returns early and uses up no
 * draw.
 */
#include "platform/core/Random.h"

namespace engine {

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first because b - a can overflow an int. Range(-3, 4) has span 7 and gives -3 to 3.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(engine_() % span));
}

float Random::Range(float a, float b) {
    if (b <= a) return a;
    // 24 random bits over [0, 1] inclusive of both ends.
    const float unit = static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1);
    return a + (b - a) * unit;
}

}
