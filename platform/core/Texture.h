#pragma once

#include "platform/core/Asset.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// An RGBA8 picture generated in code. A texture may be painted when its pixels are first asked for,
// so runs that never draw it (headless ones) do not pay for it. The renderer uploads it and uploads
// it again whenever `version` changes.
class Texture final : public Asset {
public:
    using Painting = std::function<std::vector<std::uint8_t>()>;

    // White until painted with set().
    Texture(std::string name, int width, int height);
    // `paint` runs on the first call to pixels() and must return width × height × 4 bytes.
    Texture(std::string name, int width, int height, Painting paint);

    const int width;
    const int height;
    int version = 0;

    // Rows bottom to top, 4 bytes a pixel. Paints the texture on the first call, from any thread;
    // throws std::logic_error when the painting gives another number of bytes than promised.
    const std::vector<std::uint8_t>& pixels() const;
    std::vector<std::uint8_t>& pixels();

    void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        std::uint8_t* p = &pixels()[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }

private:
    mutable Painting paint_;
    mutable std::once_flag painted_;
    mutable std::vector<std::uint8_t> pixels_;
};

}
