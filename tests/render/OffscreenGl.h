#pragma once

#include "tests/support/SanitizerOptions.h"

#include <SDL2/SDL.h>
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// A hidden window with a current OpenGL 3.3 core context, drawn through SDL's offscreen driver so
// no display is needed. Fails the test that creates it when none can be had.
class OffscreenGl {
public:
    OffscreenGl(int width, int height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    // The back buffer's pixel at (x, y) from the lower left, as RGBA bytes.
    std::vector<std::uint8_t> pixel(int x, int y) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
};

}
