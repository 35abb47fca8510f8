#include "content/recipes/MenuTextures.h"

#include "platform/core/Asset.h"
#include "platform/core/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace content {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr int kSize = 64;

// One colour where `cover` (0..1 of each pixel, u right and v up) says the shape is; clear elsewhere.
void icon(engine::AssetRegistry& assets, const char* name, std::uint8_t r, std::uint8_t g, std::uint8_t b,
          const std::function<float(float u, float v)>& cover) {
    auto texture = assets.make<engine::Texture>(name, kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float a =
                cover((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize);
            texture->set(x, y, r, g, b, static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f));
        }
}

// A five-pointed star, point up, filling the picture, its edge a pixel soft.
float star(float u, float v) {
    const float x = u - 0.5f, y = v - 0.5f;
    const float sector = kTau / 5.0f;
    const float a = std::atan2(x, y); // 0 straight up, where a point is
    const float t = std::fabs(std::fmod(a + kTau + sector * 0.5f, sector) - sector * 0.5f) / (sector * 0.5f);
    const float edge = 0.48f - 0.26f * t; // from a point (0.48) to the notch between two
    return (edge - std::hypot(x, y)) * kSize + 0.5f;
}

// A padlock: a square body with a keyhole, and a round shackle above it.
float padlock(float u, float v) {
    const bool body = u > 0.18f && u < 0.82f && v > 0.08f && v < 0.56f;
    const float r = std::hypot(u - 0.5f, v - 0.56f);
    const bool shackle = v >= 0.5f && r > 0.17f && r < 0.27f;
    const bool keyhole =
        std::hypot(u - 0.5f, v - 0.36f) < 0.06f || (std::fabs(u - 0.5f) < 0.025f && v > 0.18f && v < 0.36f);
    return (body && !keyhole) || shackle ? 1.0f : 0.0f;
}

}

void addMenuTextures(engine::AssetRegistry& assets) {
    icon(assets, "star_lit", 0xf2, 0xc1, 0x4e, star);
    icon(assets, "star_unlit", 0x5a, 0x5a, 0x66, star);
    icon(assets, "lock_icon", 0xff, 0xff, 0xff, padlock);
}

}
