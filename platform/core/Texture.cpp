/*
 * Produces a texture's pixels on first request by running its painting function once and keeping
 * the checked result. Both constructors only store a function, and both pixels() overloads go
 * through the same one-time step.
 */
#include "platform/core/Texture.h"

#include <stdexcept>
#include <utility>

namespace engine {

// The cast comes first so the product is computed in size_t, not int; a 2 × 2 texture gets 16
// bytes.
Texture::Texture(std::string name, int width, int height)
    : Texture(std::move(name), width, height, [size = static_cast<std::size_t>(width) * height * 4] {
          return std::vector<std::uint8_t>(size, 255);
      }) {}

Texture::Texture(std::string name, int width, int height, Painting paint)
    : Asset(std::move(name)), width(width), height(height), paint_(std::move(paint)) {}

const std::vector<std::uint8_t>& Texture::pixels() const {
    // If painting throws or the size is wrong, the flag stays unset and pixels_ untouched, so the
    // next call paints again.
    std::call_once(painted_, [this] {
        std::vector<std::uint8_t> made = paint_();
        const std::size_t expected = static_cast<std::size_t>(width) * height * 4;
        if (made.size() != expected)
            throw std::logic_error("texture \"" + name + "\" was painted with " +
                                   std::to_string(made.size()) + " bytes instead of " +
                                   std::to_string(expected));
        pixels_ = std::move(made);
        paint_ = nullptr;
    });
    return pixels_;
}

std::vector<std::uint8_t>& Texture::pixels() {
    std::as_const(*this).pixels();
    return pixels_;
}

}
