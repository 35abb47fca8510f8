#include "content/recipes/ControlsTip.h"

#include "platform/core/Asset.h"
#include "platform/core/Texture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace content {

namespace {

constexpr int kWidth = 320, kHeight = 282;

struct Pixel {
    std::uint8_t r, g, b, a;
};

// A picture painted top row first, handed to the texture bottom row first.
class Canvas {
public:
    Canvas() : pixels_(kWidth * kHeight, Pixel{0, 0, 0, 0}) {}
    void fill(int x0, int y0, int x1, int y1, Pixel p) {
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x)
                pixels_[static_cast<std::size_t>(y * kWidth + x)] = p;
    }
    // `text` at (x, y), each of the font's units `scale` pixels.
    void text(int x, int y, const std::string& text, int scale, Pixel p) {
        std::vector<char> line(text.begin(), text.end());
        line.push_back('\0');
        std::array<unsigned char, 4> colour{255, 255, 255, 255};
        static std::array<char, 64000> quads;
        const int count = stb_easy_font_print(0, 0, line.data(), colour.data(), quads.data(), quads.size());
        // Each quad is four vertices of x, y, z (floats) and a colour (four bytes).
        const float* v = reinterpret_cast<const float*>(quads.data());
        for (int q = 0; q < count; ++q, v += 16) {
            const float qx0 = std::min(v[0], v[8]), qx1 = std::max(v[0], v[8]);
            const float qy0 = std::min(v[1], v[9]), qy1 = std::max(v[1], v[9]);
            fill(x + static_cast<int>(qx0 * scale), y + static_cast<int>(qy0 * scale),
                 x + static_cast<int>(qx1 * scale), y + static_cast<int>(qy1 * scale), p);
        }
    }
    // Rows bottom to top, as textures hold them.
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out;
        out.reserve(pixels_.size() * 4);
        for (int y = kHeight - 1; y >= 0; --y)
            for (int x = 0; x < kWidth; ++x) {
                const Pixel& p = pixels_[static_cast<std::size_t>(y * kWidth + x)];
                out.insert(out.end(), {p.r, p.g, p.b, p.a});
            }
        return out;
    }

private:
    std::vector<Pixel> pixels_;
};

}

namespace {

struct Row {
    const char* control;
    const char* what;
};

// One picture for each way of playing, so it names what the player can actually press: the keys, the
// pad's buttons, or the on-screen buttons (the map and this help are on the pause panel for the last two).
const std::vector<Row> kKeyRows = {
    {"WASD", "steer"},  {"J", "head attack"}, {"K", "charge"},         {"L", "leap"},
    {"SPACE", "jump"},  {"SHIFT", "booster"}, {"E", "check a notice"}, {"M", "map on / off"},
    {"H", "this help"}, {"ESC", "pause"},
};
const std::vector<Row> kPadRows = {
    {"L STICK", "steer"},
    {"X", "head attack"},
    {"B", "charge"},
    {"Y", "leap"},
    {"A", "jump"},
    {"RB", "booster"},
    {"R3", "check a notice"},
    {"START", "pause"},
    {"MAP", "map, in pause"},
    {"CONTROLS", "help, in pause"},
};
const std::vector<Row> kPointerRows = {
    {"STICK", "drag to steer"}, {"HEAD", "head attack"},        {"CHARGE", "charge"},        {"LEAP", "leap"},
    {"JUMP", "jump"},           {"BOOST", "booster"},           {"CHECK", "check a notice"}, {"II", "pause"},
    {"MAP", "map, in pause"},   {"CONTROLS", "help, in pause"},
};

std::vector<std::uint8_t> paintControlsTip(const std::vector<Row>& rows) {
    Canvas c;
    const Pixel panel{20, 22, 38, 215}, edge{242, 193, 78, 255}, key{242, 193, 78, 255},
        label{240, 240, 240, 255};
    c.fill(0, 0, kWidth, kHeight, edge);
    c.fill(3, 3, kWidth - 3, kHeight - 3, panel);
    c.text(16, 12, "CONTROLS", 3, key);
    int y = 50;
    for (const auto& [control, what] : rows) {
        c.text(18, y, control, 2, key);
        c.text(134, y, what, 2, label);
        y += 22;
    }
    return c.bytes();
}
}

void addControlsTip(engine::AssetRegistry& assets) {
    // Painted when first drawn; headless runs never pay for them.
    assets.make<engine::Texture>("controls_tip", kWidth, kHeight, [] { return paintControlsTip(kKeyRows); });
    assets.make<engine::Texture>("controls_tip_gamepad", kWidth, kHeight,
                                 [] { return paintControlsTip(kPadRows); });
    assets.make<engine::Texture>("controls_tip_pointer", kWidth, kHeight,
                                 [] { return paintControlsTip(kPointerRows); });
}

}
