#pragma once

#include "platform/core/Asset.h"

#include <cstdint>
#include <vector>

namespace engine {

// An RGBA8 picture generated in code. The renderer uploads it and uploads it again whenever
// `version` changes.
class Texture final : public Asset {
public:
    Texture(std::string name, int width, int height)
        : Asset(std::move(name)), width(width), height(height),
          pixels(static_cast<std::size_t>(width) * height * 4, 255) {}

    const int width;
    const int height;
    std::vector<std::uint8_t> pixels; // rows bottom to top, 4 bytes a pixel
    int version = 0;

    void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
};

}
