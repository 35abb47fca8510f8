/*
 * Paints the status bar pictures pixel by pixel, with no image files. The frame is shaped by each
 * pixel's distance from a rounded outline, while the fills depend on height alone and differ only
 * in base colour. Both work in 0 to 1 floats where they shade, and byte turns the results into
 * channel values.
 */
#include "content/recipes/HudTextures.h"

#include "platform/core/Asset.h"
#include "platform/core/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {

namespace {

struct Rgba {
    float r, g, b, a;
};

// Clamping comes first because shading can push a channel past 1, and adding 0.5 rounds to
// nearest: 0.5 becomes 128.
std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A fill stretched along a bar: lighter at the top edge, darker below, with a thin bright line.
void fill(engine::AssetRegistry& assets, const char* name, Rgba colour) {
    // All columns are identical, so a few pixels of width are enough to stretch.
    constexpr int kWidth = 4, kHeight = 32;
    auto texture = assets.make<engine::Texture>(name, kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / kHeight; // 0 at the bottom
        float shade = 0.7f + 0.45f * v;
        // Rows 29 and 30 take the bright line, leaving row 31 above it at about 1.14.
        if (y >= kHeight - 3 && y < kHeight - 1) shade = 1.45f;
        for (int x = 0; x < kWidth; ++x)
            texture->set(x, y, byte(colour.r * shade), byte(colour.g * shade), byte(colour.b * shade),
                         byte(colour.a));
    }
}

// The frame: a dark, half-clear panel with rounded corners and a light rim.
void frame(engine::AssetRegistry& assets) {
    constexpr int kWidth = 124, kHeight = 46;
    constexpr float kRadius = 9.0f, kRim = 2.0f;
    auto texture = assets.make<engine::Texture>("hud_bar_frame", kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // dx and dy measure how far the pixel lies outside the rectangle joining the corner
            // centres, and are 0 within it. Pixel (0, 0) gives 8.5 for both, so inside is about -3
            // and it is clear; halfway up the left edge dy is 0, inside is 0.5 and it is rim.
            const float dx = std::max({kRadius - px, 0.0f, px - (kWidth - kRadius)});
            const float dy = std::max({kRadius - py, 0.0f, py - (kHeight - kRadius)});
            const float inside = kRadius - std::sqrt(dx * dx + dy * dy); // distance in from the edge
            if (inside < 0.0f) {
                texture->set(x, y, 0, 0, 0, 0);
            } else if (inside < kRim) {
                texture->set(x, y, 235, 210, 150, 230);
            } else {
                const float v = py / kHeight;
                texture->set(x, y, byte(0.08f + 0.05f * v), byte(0.07f + 0.04f * v), byte(0.10f + 0.06f * v),
                             190);
            }
        }
}

}

void addHudTextures(engine::AssetRegistry& assets) {
    frame(assets);
    fill(assets, "hud_bar_health", {0.80f, 0.12f, 0.10f, 1.0f});
    fill(assets, "hud_bar_mana", {0.15f, 0.38f, 0.85f, 1.0f});
    fill(assets, "hud_bar_exp", {0.85f, 0.68f, 0.12f, 1.0f});
}

}
