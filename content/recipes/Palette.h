#pragma once

#include "platform/core/Math.h"

#include <cmath>
#include <cstdint>

namespace content {

// A colour as an artist writes it (0xRRGGBB, sRGB) turned into the linear colour the renderer
// lights with.
inline engine::Color linear(std::uint32_t rgb, float alpha = 1.0f) {
    auto channel = [&](int shift) {
        const float c = static_cast<float>((rgb >> shift) & 0xffu) / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return {channel(16), channel(8), channel(0), alpha};
}

}
