#include "content/recipes/ModelParts.h"
#include "content/recipes/Palette.h"

#include "platform/core/Asset.h"
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

// Town houses for the streets. Each kind is three meshes that share one placement: "<kind>_walls"
// ("painted": walls, trim, shutters, doors and balconies in vertex colours), "<kind>_glass" ("glass")
// and "<kind>_roof" ("roof"). A house stands on its origin with its front on the plane z = 0, facing +Z,
// and reaches back to z = -depth.

namespace content {

namespace {
using engine::Color;
using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;

struct HouseStyle {
    const char* name;
    float width, depth;
    int floors;
    std::uint32_t wall, trim, shutters, door;
    bool balconies;
    bool shopFront; // a wide shop window and an awning on the ground floor
};

constexpr float kFloor = 3.2f;
constexpr float kWindowWidth = 1.1f, kWindowHeight = 1.6f;
constexpr float kBay = 2.6f; // facade width per window
// Beyond this distance from the eye to a house's middle, the trim on its walls is drawn as plates
// flat on them: what stands out by a few centimetres is a pixel or less from there.
constexpr float kPlainBeyond = 40.0f;
// The floor bands stand 8 cm proud of a face 30 cm in from its corners, so an eye up to this far
// behind the face's plane (a sine: 15 degrees) still sees their ends past the corner.
const float kFacadeSlack = std::sin(std::atan2(0.08f, 0.3f));

// A block of trim on the face whose outward normal is +Z: whole, or its front alone when `plain`.
void trim(MeshBuilder& b, const Vec3& center, const Vec3& size, bool plain) {
    if (!plain) {
        b.box(center, size);
        return;
    }
    const float x0 = center.x - size.x * 0.5f, x1 = center.x + size.x * 0.5f;
    const float y0 = center.y - size.y * 0.5f, y1 = center.y + size.y * 0.5f, z = center.z + size.z * 0.5f;
    b.quad({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z});
}

// A window on the face whose outward normal is +Z in the builders' current space, centred at (x, y)
// on the plane z = 0: glass set in a frame, a sill, and open shutters where the house has them.
void window(MeshBuilder& walls, MeshBuilder& glass, float x, float y, const HouseStyle& s, bool shutters,
            bool plain) {
    const float hw = kWindowWidth * 0.5f, hh = kWindowHeight * 0.5f;
    glass.quad({x - hw, y - hh, 0.07f}, {x + hw, y - hh, 0.07f}, {x + hw, y + hh, 0.07f},
               {x - hw, y + hh, 0.07f});
    walls.setColor(linear(s.trim));
    trim(walls, {x, y, 0.03f}, {kWindowWidth + 0.24f, kWindowHeight + 0.24f, 0.06f}, plain);
    trim(walls, {x, y - hh - 0.1f, 0.09f}, {kWindowWidth + 0.36f, 0.1f, 0.18f}, plain); // sill
    if (!shutters) return;
    walls.setColor(linear(s.shutters));
    for (float side : {-1.0f, 1.0f})
        trim(walls, {x + side * (hw + 0.42f), y, 0.04f}, {0.56f, kWindowHeight + 0.05f, 0.06f}, plain);
}

// The slab stays whole at every distance: it reaches out far enough to be seen from below.
void balcony(MeshBuilder& walls, float x, float y, float width, bool plain) {
    walls.setColor(linear(0xcfc8bc));
    walls.box({x, y, 0.4f}, {width, 0.14f, 0.8f});
    walls.setColor(linear(0x26282a));
    trim(walls, {x, y + 0.95f, 0.78f}, {width, 0.05f, 0.05f}, plain);
    trim(walls, {x, y + 0.45f, 0.78f}, {width, 0.03f, 0.03f}, plain);
    const int bars = std::max(2, static_cast<int>(width / 0.45f));
    for (int i = 0; i <= bars; ++i)
        trim(walls,
             {x - width * 0.5f + width * static_cast<float>(i) / static_cast<float>(bars), y + 0.5f, 0.78f},
             {0.04f, 0.9f, 0.04f}, plain);
}

// The windows, doors and balconies of one face: `length` wide, in a space where the face is the
// plane z = 0 seen from +Z; with `plain`, their trim as plates.
void facade(MeshBuilder& walls, MeshBuilder& glass, float length, const HouseStyle& s, bool front,
            bool plain) {
    const int bays = std::max(1, static_cast<int>(std::floor(length / kBay)));
    const float bay = length / static_cast<float>(bays);
    for (int f = 0; f < s.floors; ++f) {
        const float y = kFloor * static_cast<float>(f) + 1.7f;
        for (int i = 0; i < bays; ++i) {
            const float x = -length * 0.5f + bay * (static_cast<float>(i) + 0.5f);
            if (f == 0 && front) {
                // The door in the middle bay; shop windows or plain windows beside it.
                if (i == bays / 2) {
                    walls.setColor(linear(s.trim));
                    trim(walls, {x, 1.25f, 0.04f}, {1.6f, 2.7f, 0.08f}, plain);
                    walls.setColor(linear(s.door));
                    trim(walls, {x, 1.15f, 0.07f}, {1.3f, 2.3f, 0.06f}, plain);
                    walls.setColor(linear(0xc8a040));
                    trim(walls, {x + 0.45f, 1.1f, 0.12f}, {0.06f, 0.06f, 0.06f}, plain);
                    continue;
                }
                if (s.shopFront) {
                    glass.quad({x - bay * 0.4f, 0.5f, 0.02f}, {x + bay * 0.4f, 0.5f, 0.02f},
                               {x + bay * 0.4f, 2.4f, 0.02f}, {x - bay * 0.4f, 2.4f, 0.02f});
                    walls.setColor(linear(s.door));
                    trim(walls, {x, 2.5f, 0.05f}, {bay * 0.86f, 0.2f, 0.1f}, plain);
                    trim(walls, {x, 0.45f, 0.05f}, {bay * 0.86f, 0.1f, 0.1f}, plain);
                    continue;
                }
            }
            window(walls, glass, x, y, s, front, plain);
            if (s.balconies && f > 0 && front)
                balcony(walls, x, y - kWindowHeight * 0.5f - 0.18f, bay * 0.7f, plain);
        }
        if (f > 0) {
            walls.setColor(linear(s.trim));
            trim(walls, {0.0f, kFloor * static_cast<float>(f), 0.04f}, {length, 0.16f, 0.08f},
                 plain); // floor band
        }
    }
}

// The walls with everything on them; the glass of the windows goes into `glass`.
MeshBuilder houseWalls(const HouseStyle& s, MeshBuilder& glass, bool plain) {
    MeshBuilder walls;
    walls.setUvScale(0.5f);
    const float height = kFloor * static_cast<float>(s.floors) + 0.5f;
    // Front, back and the two sides, each turned to face +Z while it is built.
    const engine::Mat4 faces[] = {
        glm::translate(engine::Mat4(1.0f), Vec3(0.0f, 0.0f, 0.0f)),
        glm::translate(engine::Mat4(1.0f), Vec3(0.0f, 0.0f, -s.depth)) *
            glm::rotate(engine::Mat4(1.0f), glm::radians(180.0f), Vec3(0, 1, 0)),
        glm::translate(engine::Mat4(1.0f), Vec3(s.width * 0.5f, 0.0f, -s.depth * 0.5f)) *
            glm::rotate(engine::Mat4(1.0f), glm::radians(90.0f), Vec3(0, 1, 0)),
        glm::translate(engine::Mat4(1.0f), Vec3(-s.width * 0.5f, 0.0f, -s.depth * 0.5f)) *
            glm::rotate(engine::Mat4(1.0f), glm::radians(-90.0f), Vec3(0, 1, 0)),
    };
    // The back and the sides are left out wherever the eye stands behind them (the front is seen from
    // the street, and its balconies past its corners from nearly anywhere). The back comes first and
    // the front after the sides, so that what a street's eye leaves out (the back, often a side) is
    // mostly one run of the mesh and the rest one or two draws.
    for (int i : {1, 2, 3, 0}) {
        walls.setTransform(faces[i]);
        glass.setTransform(faces[i]);
        const bool grouped = i > 0;
        const Vec3 middle{0.0f, height * 0.5f, 0.0f}, outward{0.0f, 0.0f, 1.0f};
        if (grouped) {
            walls.beginFaceGroup(middle, outward, kFacadeSlack);
            glass.beginFaceGroup(middle, outward, 0.0f);
        }
        facade(walls, glass, i < 2 ? s.width - 0.6f : s.depth - 0.6f, s, i == 0, plain);
        if (grouped) {
            walls.endFaceGroup();
            glass.endFaceGroup();
        }
    }
    walls.setTransform(engine::Mat4(1.0f));
    glass.setTransform(engine::Mat4(1.0f));

    // The wall itself last: what stands in front of it is drawn first, so the wall's pixels behind
    // it fail the depth test instead of being shaded and then covered.
    walls.setColor(linear(s.trim));
    for (float side : {-1.0f, 1.0f})
        walls.box({side * (s.width * 0.5f - 0.15f), height * 0.5f, 0.02f}, {0.3f, height, 0.1f}); // quoins
    walls.box({0.0f, height - 0.1f, -s.depth * 0.5f}, {s.width + 0.4f, 0.25f, s.depth + 0.4f});   // cornice
    walls.setColor(linear(0x8f8578));
    walls.box({0.0f, 0.35f, -s.depth * 0.5f}, {s.width + 0.12f, 0.7f, s.depth + 0.12f}); // plinth
    walls.setColor(linear(s.wall));
    walls.box({0.0f, height * 0.5f, -s.depth * 0.5f}, {s.width, height, s.depth});
    return walls;
}

void house(engine::AssetRegistry& assets, const HouseStyle& s) {
    MeshBuilder glass, unusedGlass, roof;
    glass.setUvScale(0.5f);
    roof.setUvScale(0.5f);
    const float height = kFloor * static_cast<float>(s.floors) + 0.5f;
    const std::string base = s.name;
    auto walls = houseWalls(s, glass, false).build(base + "_walls");
    walls->lowDetail = houseWalls(s, unusedGlass, true).build(base + "_walls_plain");
    walls->lowDetailBeyond = kPlainBeyond;
    walls->lowDetail->averagedTexture = true; // the plaster's grain is a pixel or less from there

    // A tiled hip roof over the cornice.
    const float over = 0.35f, rise = std::min(s.width, s.depth) * 0.3f;
    const float hx = s.width * 0.5f + over, z0 = over, z1 = -s.depth - over;
    const float ridgeInset = std::min(s.width, s.depth) * 0.5f;
    const Vec3 a{-hx, height, z0}, b{hx, height, z0}, c{hx, height, z1}, d{-hx, height, z1};
    const float rz = (z0 + z1) * 0.5f;
    const float ridge = std::max(0.0f, hx - ridgeInset);
    const Vec3 r0{-ridge, height + rise, rz}, r1{ridge, height + rise, rz};
    roof.quad(a, b, r1, r0);
    roof.quad(c, d, r0, r1);
    roof.triangle(b, c, r1);
    roof.triangle(d, a, r0);

    assets.add(walls);
    assets.add(glass.build(base + "_glass"));
    assets.add(roof.build(base + "_roof"));
}
}

void addBuildingMeshes(engine::AssetRegistry& assets) {
    const HouseStyle styles[] = {
        {"house_a", 8.0f, 10.0f, 3, 0xe8c98e, 0xf6f1e6, 0x2f6b45, 0x5b3a22, true, false},
        {"house_b", 10.5f, 10.0f, 4, 0xf3efe6, 0xc9a56a, 0x2d4f7c, 0x4a2c1a, true, true},
        {"house_c", 6.0f, 9.0f, 2, 0xd98a62, 0xf4ecdc, 0x7a3b22, 0x3d2a1e, false, true},
        {"house_d", 12.5f, 11.0f, 5, 0xf0dba4, 0xffffff, 0x7b2d26, 0x2e2520, true, true},
        {"house_e", 21.0f, 12.0f, 4, 0xe9e2d2, 0xb5855a, 0x5a2a20, 0x3a2418, true, true}, // closes a street
    };
    for (const HouseStyle& s : styles)
        house(assets, s);
}

}
