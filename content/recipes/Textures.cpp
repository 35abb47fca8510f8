/*
 * Builds the game's pictures from formulas: each recipe pairs a name and a size with a painter, a
 * function from a point (u, v) in 0..1 to a colour. The recipes are listed once per process, and
 * each registry then gets textures whose callback leads back to the shared recipe. The first
 * callback to run paints the pixels and later ones reuse them. Painters keep no state and take
 * their noise from fixed seeds, so a picture does not depend on when it is painted or on which
 * thread.
 */
#include "content/recipes/Textures.h"

#include "content/recipes/ControlsTip.h"
#include "content/recipes/Noise.h"
#include "platform/core/Asset.h"
#include "platform/core/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

namespace content {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A colour in the picture's own (sRGB) space, channels 0..1.
struct Rgb {
    float r, g, b;
};

// Takes 0xRRGGBB and ignores any higher bits: 0xc8262c splits into 200, 38 and 44, giving about
// 0.78, 0.15 and 0.17.
Rgb hex(std::uint32_t v) {
    return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
            static_cast<float>(v & 0xff) / 255.0f};
}
// The clamp lets painters pass raw sums of noise as `t`; without it, a weight outside 0..1 would
// overshoot both colours.
Rgb mix(const Rgb& a, const Rgb& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Does not clamp, so a factor above 1 may push a channel past 1; the limit is applied when the
// pixel is stored.
Rgb shade(const Rgb& c, float f) {
    return {c.r * f, c.g * f, c.b * f};
}
// The edges must differ, or this divides by zero. They may be given in reverse for a falling ramp:
// with e0 = 0.08 and e1 = 0.02, x = 0.08 gives 0, 0.05 gives 0.5 and 0.02 gives 1.
float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
// 1 on a band of `width` (0..1 of a period) repeating `count` times across one period of `t`.
float bands(float t, int count, float width) {
    // Subtracting the floor, rather than truncating, keeps the fraction in 0..1 for negative `t`
    // too, which the denim's u - v needs. With t = 0.3 and count = 6, f is 1.8 and its fraction
    // 0.8, so a width of 0.5 gives 0. A whole `count` makes the pattern meet itself at the
    // picture's edges.
    const float f = t * static_cast<float>(count);
    return f - std::floor(f) < width ? 1.0f : 0.0f;
}

using Painter = std::function<Rgb(float u, float v)>;

// One texture's recipe, painted the first time any registry's copy of it is drawn; the pixels are
// then shared by every later copy in the process.
struct Recipe {
    std::string name;
    // Side of the square picture in pixels, used for both width and height.
    int size;
    Painter painter;
    // Can be neither copied nor moved, and so neither can a Recipe; that is why recipes are held
    // through shared_ptr.
    std::once_flag once;
    // Empty until paintOnce has run, then RGBA bytes, row by row from v = 0.
    std::vector<std::uint8_t> pixels;

    // Threads that arrive during the first painting wait for it to finish. If painting throws, the
    // flag stays unset and the next call tries again. The reference points into this recipe, so it
    // is valid only while the recipe lives.
    const std::vector<std::uint8_t>& paintOnce() {
        std::call_once(once, [this] { pixels = draw(); });
        return pixels;
    }

private:
    std::vector<std::uint8_t> draw() const {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Samples at pixel centres, so u and v stay strictly between 0 and 1: at size 256
                // they run from about 0.002 to 0.998. Painters rely on this when they turn u * 8
                // into a column, which then never reaches 8.
                const Rgb c = painter((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                      (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
                std::uint8_t* px = &out[(static_cast<std::size_t>(y) * size + x) * 4];
                // The clamp must come before the cast to a byte: a channel of 1.2 would become 306
                // and wrap round to 50, a dark spot in a bright area.
                px[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
                px[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
                px[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
                px[3] = 255;
            }
        return out;
    }
};

std::shared_ptr<Recipe> paint(std::string name, int size, Painter painter) {
    auto p = std::make_shared<Recipe>();
    p->name = std::move(name);
    p->size = size;
    p->painter = std::move(painter);
    return p;
}

// Short hair: fine noise with a soft grain.
Painter hide(Rgb base, Rgb light, std::uint32_t seed) {
    // Captures by value because the painter runs long after this call has returned and its
    // arguments are gone.
    return [=](float u, float v) {
        const Noise n(seed);
        // The weights add up to 1 when both noises are 1 (0.8 + 0.35 - 0.15); with both at 0.5 the
        // blend is 0.425. The -0.15 keeps the darkest hair at plain `base`.
        return mix(base, light, n.fractal(u, v, 8, 4) * 0.8f + n.value(u, v, 64) * 0.35f - 0.15f);
    };
}

// A patched hide: `patch` where low-frequency noise is high, `ground` elsewhere.
Painter patched(Rgb ground, Rgb patch, float threshold, std::uint32_t seed) {
    return [=](float u, float v) {
        const Noise n(seed);
        // The narrow ramp softens the outline of a patch: for a threshold of 0.6, noise up to 0.58
        // is all ground and from 0.62 all patch.
        const float spots = smoothstep(threshold - 0.02f, threshold + 0.02f, n.fractal(u, v, 3, 4));
        const float grain = n.fractal(u, v, 32, 2) * 0.12f;
        return shade(mix(ground, patch, spots), 0.94f + grain);
    };
}

// `count` stripes repeat along u if `acrossU` is set, otherwise along v. `width` is a cut on the
// height of a cosine wave, not an exact share of the period: 0.32 cuts at 0.68, which the wave
// exceeds for about 38% of each period.
Painter striped(Rgb ground, Rgb stripe, int count, float width, bool acrossU, std::uint32_t seed) {
    return [=](float u, float v) {
        const Noise n(seed);
        // Centred on zero so that the stripes bend both ways: noise of 0.75 shifts `t` by 0.045,
        // which is 0.18 of a period when there are 4 stripes.
        const float wobble = (n.fractal(u, v, 4, 3) - 0.5f) * 0.18f;
        const float t = (acrossU ? u : v) + wobble;
        const float f = 0.5f + 0.5f * std::cos(kTau * t * static_cast<float>(count));
        const float s = smoothstep(1.0f - width - 0.05f, 1.0f - width + 0.05f, f);
        return shade(mix(ground, stripe, s), 0.92f + n.value(u, v, 48) * 0.12f);
    };
}

// Woven cloth under any pattern: a faint cross-hatch.
float weave(float u, float v) {
    // Gives 0.93, 0.965 or 1, depending on how many of the two thread bands cover the point, so it
    // only ever darkens.
    return 0.93f + 0.07f * (bands(u, 128, 0.5f) * 0.5f + bands(v, 128, 0.5f) * 0.5f);
}

Painter cloth(std::function<Rgb(float, float)> pattern) {
    return [pattern](float u, float v) { return shade(pattern(u, v), weave(u, v)); };
}

// Only describes the pictures; no painter runs here. Each recipe that uses noise has a seed of its
// own, so that no two share the same blotches.
std::vector<std::shared_ptr<Recipe>> allRecipes() {
    std::vector<std::shared_ptr<Recipe>> all;
    // The bull's skins, each clearly its own.
    all.push_back(paint("skin_00", 256, hide(hex(0x1c1a19), hex(0x4a403a), 11)));          // black
    all.push_back(paint("skin_01", 256, hide(hex(0x5e321b), hex(0x9a5a30), 12)));          // chestnut
    all.push_back(paint("skin_02", 256, patched(hex(0xece7dc), hex(0x1d1c1c), 0.6f, 13))); // piebald
    all.push_back(paint("skin_03", 256, hide(hex(0xc99a55), hex(0xf0d39a), 14)));          // golden
    all.push_back(paint("skin_04", 256, [](float u, float v) {                             // roan grey
        const Noise n(15);
        const float speck = n.value(u, v, 128) > 0.55f ? 1.0f : 0.0f;
        return mix(mix(hex(0x55565c), hex(0x8d8f96), n.fractal(u, v, 6, 3)), hex(0xd8d8dc), speck * 0.5f);
    }));
    all.push_back(paint("skin_05", 256, striped(hex(0xe07a22), hex(0x1a1410), 4, 0.32f, false, 16))); // tiger
    all.push_back(paint("skin_06", 256, striped(hex(0xf2f0ea), hex(0x151515), 5, 0.45f, true, 17)));  // zebra
    all.push_back(paint("skin_07", 256, patched(hex(0x8e2a1c), hex(0xd9b48a), 0.6f, 18))); // red roan

    // Shirts; 0 is the plain cloth behind "no shirt".
    all.push_back(paint("shirt_00", 128, cloth([](float, float) { return hex(0xf4f1ea); })));
    all.push_back(paint("shirt_01", 256, cloth([](float, float v) {
                            return bands(v, 6, 0.5f) ? hex(0xc8262c) : hex(0xf6f2ea);
                        })));
    // Gingham: `check` is 0, 1 or 2, giving white, half blue where one band passes and full blue
    // where two cross.
    all.push_back(paint("shirt_02", 256, cloth([](float u, float v) {
                            const float check = bands(u, 6, 0.5f) + bands(v, 6, 0.5f);
                            return mix(hex(0xf6f4ee), hex(0x1f4fa8), check * 0.5f);
                        })));
    // Moves the origin to the middle of each of 5 by 5 cells, so the distance test draws one dot
    // per cell, with a radius of 0.2 of a cell.
    all.push_back(paint("shirt_03", 256, cloth([](float u, float v) {
                            const float du = u * 5.0f - std::floor(u * 5.0f) - 0.5f;
                            const float dv = v * 5.0f - std::floor(v * 5.0f) - 0.5f;
                            return std::hypot(du, dv) < 0.2f ? hex(0xfafafa) : hex(0x2f8f4e);
                        })));
    all.push_back(paint("shirt_04", 256, cloth([](float u, float v) {
                            return bands(u + v, 8, 0.45f) ? hex(0x151515) : hex(0xf2c230);
                        })));
    all.push_back(paint("shirt_05", 256, [](float u, float v) { // suit of lights: gold on deep red
        const Noise n(21);
        float d1, d2;
        std::uint32_t cell;
        n.cellular(u, v, 6, d1, d2, cell);
        // Two falling ramps: gold is full where d2 - d1 is at most 0.02 or d1 at most 0.05. Both
        // can apply at once, so the sum is capped at 1.
        const float thread = smoothstep(0.08f, 0.02f, d2 - d1) + smoothstep(0.12f, 0.05f, d1);
        return shade(mix(hex(0x7a1020), hex(0xf0c850), std::min(thread, 1.0f)), weave(u, v));
    }));

    // Pants; 0 is the plain cloth behind "no pants".
    all.push_back(paint("pants_00", 128, cloth([](float, float) { return hex(0xf4f1ea); })));
    all.push_back(paint("pants_01", 256, [](float u, float v) { // denim twill
        const Noise n(31);
        const float twill = bands(u - v, 64, 0.5f) * 0.12f;
        return shade(mix(hex(0x25456f), hex(0x5a7fb0), n.fractal(u, v, 16, 3) * 0.7f), 0.9f + twill);
    }));
    all.push_back(paint("pants_02", 256, cloth([](float u, float) {
                            return bands(u, 4, 0.06f) ? hex(0xe8bf4a) : hex(0x1b1b1f);
                        })));
    all.push_back(paint("pants_03", 256, cloth([](float u, float v) { // tartan
                            const Rgb ground = hex(0xb0202a);
                            const float wide = bands(u, 4, 0.25f) + bands(v, 4, 0.25f);
                            // The 0.6 shift moves the thin lines off the wide ones: 0.6 * 4 is
                            // 2.4, so they start at 0.6 of each period, while the wide bands end
                            // at 0.25.
                            const float thin = bands(u + 0.6f, 4, 0.04f) + bands(v + 0.6f, 4, 0.04f);
                            return mix(mix(ground, hex(0x1d2b4a), wide * 0.45f), hex(0xf0d060), thin * 0.6f);
                        })));
    all.push_back(paint("pants_04", 256, [](float u, float v) { // camouflage
        const Noise n(34);
        // The second field is offset and has another frequency, so its blotches do not follow
        // those of the first.
        const float a = n.fractal(u, v, 4, 3), b = n.fractal(u + 0.37f, v + 0.71f, 5, 3);
        Rgb c = hex(0x5b6b3a);
        if (a > 0.55f) c = hex(0x3a2f22);
        // Order matters: where a and b are both 0.6, this light green replaces the brown set just
        // before. The darkest green needs both values low, so it cannot overlap either.
        if (b > 0.58f) c = hex(0x8f9a62);
        if (a < 0.35f && b < 0.4f) c = hex(0x22281a);
        return shade(c, weave(u, v));
    }));
    all.push_back(paint("pants_05", 256, cloth([](float u, float) {
                            return bands(u, 10, 0.08f) ? hex(0x2a4d9a) : hex(0xf3f1ec);
                        })));

    // People: white bases that each person's tint colours.
    all.push_back(paint("cloth_tex", 128, cloth([](float u, float v) {
                            const Noise n(41);
                            return shade(hex(0xffffff), 0.9f + n.fractal(u, v, 8, 2) * 0.1f);
                        })));
    all.push_back(paint("person_skin_tex", 64, [](float u, float v) {
        const Noise n(42);
        return shade(hex(0xffffff), 0.95f + n.fractal(u, v, 4, 2) * 0.05f);
    }));
    all.push_back(paint("hair_tex", 128, [](float u, float v) {
        const Noise n(43);
        // Quartering u stretches the noise to four times its length in that direction, turning
        // spots into strands.
        return shade(hex(0xffffff), 0.65f + 0.35f * n.fractal(u * 0.25f, v, 32, 2));
    }));
    all.push_back(paint("flag_cloth_tex", 128, [](float u, float v) {
        const Noise n(44);
        const float fold = 0.85f + 0.15f * std::sin(kTau * (u * 3.0f + n.value(u, v, 4) * 0.4f));
        return shade(hex(0xd11f2e), fold * weave(u, v));
    }));

    // Places. Ground textures cover 4 m, walls 2 m (see the models' texture scales).
    all.push_back(paint("plaster_tex", 256, [](float u, float v) {
        const Noise n(51);
        return shade(hex(0xffffff), 0.9f + 0.1f * n.fractal(u, v, 8, 4));
    }));
    all.push_back(paint("brick_tex", 256, [](float u, float v) {
        const Noise n(52);
        const int row = static_cast<int>(std::floor(v * 16.0f));
        // Sixteen rows of eight bricks, with odd rows moved by half a brick to form the bond.
        const float shifted = u * 8.0f + (row % 2 ? 0.5f : 0.0f);
        const int column = static_cast<int>(std::floor(shifted));
        // The limits differ because a brick is twice as wide as it is high: 0.14 of a 16 pixel row
        // and 0.06 of a 32 pixel brick are both about 2 pixels.
        const bool mortar =
            v * 16.0f - static_cast<float>(row) < 0.14f || shifted - static_cast<float>(column) < 0.06f;
        if (mortar) return shade(hex(0xd8d0c4), 0.9f + n.value(u, v, 64) * 0.1f);
        // In odd rows the shift can take the column to 8: u = 0.97 gives 8.26. Masking turns 8
        // into 0, so the half bricks at the left and right edges get the same tone and join when
        // the picture repeats.
        const float tone = n.hash(column & 7, row);
        return shade(mix(hex(0x9c4a32), hex(0xc26a48), tone), 0.9f + n.fractal(u, v, 32, 2) * 0.15f);
    }));
    all.push_back(paint("roof_tiles_tex", 256, [](float u, float v) {
        const Noise n(53);
        // Climbs from 0 to 1 within each row, lightening the tile from 0.7 to 1; the sudden drop
        // at the next row reads as the shadow of an overlap.
        const float along = v * 10.0f - std::floor(v * 10.0f);
        const float ridge = 0.75f + 0.25f * std::sin(kTau * u * 8.0f);
        const int row = static_cast<int>(std::floor(v * 10.0f));
        const Rgb c = mix(hex(0xb2502e), hex(0xd07a45), n.hash(static_cast<int>(u * 8.0f), row));
        return shade(c, ridge * (0.7f + 0.3f * along) * (0.92f + n.value(u, v, 64) * 0.1f));
    }));
    all.push_back(paint("wood_tex", 256, [](float u, float v) {
        const Noise n(54);
        const int plank = static_cast<int>(std::floor(u * 8.0f));
        const float edge = u * 8.0f - static_cast<float>(plank);
        // Adding the plank's number makes the noise position jump by 0.125 at each seam, so the
        // grain does not run on from one plank to the next.
        const float grain = n.fractal(u * 0.125f + static_cast<float>(plank) * 0.125f, v, 16, 3);
        const float seam = edge < 0.05f ? 0.6f : 1.0f;
        return shade(hex(0xffffff), seam * (0.78f + 0.22f * grain));
    }));
    all.push_back(paint("concrete_tex", 256, [](float u, float v) {
        const Noise n(55);
        return shade(hex(0xc9c4ba),
                     0.85f + 0.15f * n.fractal(u, v, 16, 4) + (n.value(u, v, 128) > 0.8f ? -0.08f : 0.0f));
    }));
    all.push_back(paint("cobble_tex", 512, [](float u, float v) {
        const Noise n(56);
        float d1, d2;
        std::uint32_t cell;
        n.cellular(u, v, 12, d1, d2, cell);
        const float gap = smoothstep(0.04f, 0.14f, d2 - d1);
        // Hashing the cell number gives a whole stone one tone, where noise at (u, v) would vary
        // across it.
        const float tone = n.hash(static_cast<int>(cell), 3);
        const Rgb stone = mix(hex(0x8a8176), hex(0xb8ad9c), tone);
        // Darkens a stone as d1 grows, which makes it look rounded: d1 = 0.4 gives 0.9.
        const float dome = 1.0f - 0.25f * d1;
        return mix(hex(0x4a443c), shade(stone, dome * (0.9f + 0.1f * n.value(u, v, 96))), gap);
    }));
    all.push_back(paint("paving_tex", 256, [](float u, float v) {
        const Noise n(57);
        const float gu = u * 8.0f - std::floor(u * 8.0f), gv = v * 8.0f - std::floor(v * 8.0f);
        const bool grout = gu < 0.04f || gv < 0.04f;
        const float tone = n.hash(static_cast<int>(u * 8.0f), static_cast<int>(v * 8.0f));
        return grout ? hex(0x8c877f)
                     : shade(mix(hex(0xc9c3b8), hex(0xdcd6cb), tone), 0.94f + 0.06f * n.value(u, v, 64));
    }));
    all.push_back(paint("sand_tex", 512, [](float u, float v) {
        const Noise n(58);
        const float grain = n.value(u, v, 256);
        // Forty rake lines along v, bent by noise; the brightness moves only between 0.92 and 1.
        const float rake = 0.96f + 0.04f * std::sin(kTau * (v * 40.0f + n.value(u, v, 8) * 2.0f));
        const Rgb c = mix(hex(0xc98e4a), hex(0xe3ae68), n.fractal(u, v, 8, 4));
        return shade(c, rake * (grain > 0.85f ? 0.85f : 1.0f));
    }));
    all.push_back(paint("asphalt_tex", 512, [](float u, float v) {
        const Noise n(59);
        const float speck = n.value(u, v, 256);
        const Rgb c = mix(hex(0x34373b), hex(0x4b4f54), n.fractal(u, v, 16, 4));
        return speck > 0.82f ? mix(c, hex(0x8a8c8e), 0.5f) : c;
    }));
    all.push_back(paint("grass_tex", 256, [](float u, float v) {
        const Noise n(60);
        const Rgb c = mix(hex(0x3f7a2c), hex(0x79a83f), n.fractal(u, v, 8, 4));
        return shade(c, 0.85f + 0.3f * n.value(u, v, 128));
    }));
    return all;
}

}

void addTextures(engine::AssetRegistry& assets) {
    // Painting takes a while and most runs (every headless one) never draw: each picture is painted
    // when first drawn, once per process, and each registry gets textures of its own.
    static const std::vector<std::shared_ptr<Recipe>> recipes = allRecipes();
    // Each callback holds its own shared_ptr to the recipe, so the pixels stay valid for as long
    // as any texture can still ask for them.
    for (const std::shared_ptr<Recipe>& p : recipes)
        assets.make<engine::Texture>(p->name, p->size, p->size, [p] { return p->paintOnce(); });
    // Added apart from the recipes, on every call, so each registry gets it too.
    addControlsTip(assets);
}

}
