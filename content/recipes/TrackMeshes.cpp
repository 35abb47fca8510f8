#include "content/recipes/ModelParts.h"
#include "content/recipes/Palette.h"

#include "platform/core/Asset.h"
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <vector>

// The race track, centred on its origin: a loop of two straights along Z (at x = -40 and x = +40,
// from z = -60 to 60) joined by half circles round (0, -60) and (0, 60), 12 m wide, on grass, with
// painted kerbs, barriers along both edges in pieces that can each carry a collider, and a grandstand
// by the right-hand straight. Also the pieces a race lays on its own course: the finish line and the
// jump ramps, each of unit size, scaled by the scene to the numbers its colliders use.

namespace content {

namespace {
using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRadius = 40.0f; // of the centre line round each bend
constexpr float kStraight = 120.0f;
constexpr float kWidth = 12.0f;
constexpr int kBendSides = 36;
constexpr int kBendPieces = 12; // barrier pieces per bend

// The centre line as points with the direction to the outside of the loop, in driving order.
struct Station {
    Vec3 at;
    Vec3 out;
};

std::vector<Station> centreLine() {
    std::vector<Station> s;
    const float h = kStraight * 0.5f;
    s.push_back({{kRadius, 0.0f, -h}, {1, 0, 0}});
    s.push_back({{kRadius, 0.0f, h}, {1, 0, 0}});
    for (int i = 1; i < kBendSides; ++i) {
        const float a = kPi * static_cast<float>(i) / kBendSides; // round the far bend, right to left
        const Vec3 out{std::cos(a), 0.0f, std::sin(a)};
        s.push_back({Vec3(0.0f, 0.0f, h) + out * kRadius, out});
    }
    s.push_back({{-kRadius, 0.0f, h}, {-1, 0, 0}});
    s.push_back({{-kRadius, 0.0f, -h}, {-1, 0, 0}});
    for (int i = 1; i < kBendSides; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / kBendSides;
        const Vec3 out{std::cos(a), 0.0f, std::sin(a)};
        s.push_back({Vec3(0.0f, 0.0f, -h) + out * kRadius, out});
    }
    return s;
}

// A band along the loop between two offsets from the centre line (negative: inside), at height y.
void band(MeshBuilder& b, const std::vector<Station>& line, float inner, float outer, float y) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Station& p = line[i];
        const Station& q = line[(i + 1) % line.size()];
        const Vec3 up{0.0f, y, 0.0f};
        b.quad(p.at + p.out * outer + up, p.at + p.out * inner + up, q.at + q.out * inner + up,
               q.at + q.out * outer + up);
    }
}

// A kerb of alternating red and white blocks along a bend, between two offsets.
void kerbs(MeshBuilder& b, const Vec3& centre, float from, float inner, float outer) {
    const int blocks = 48;
    for (int i = 0; i < blocks; ++i) {
        const float a0 = from + kPi * static_cast<float>(i) / blocks,
                    a1 = from + kPi * static_cast<float>(i + 1) / blocks;
        const Vec3 o0{std::cos(a0), 0.0f, std::sin(a0)}, o1{std::cos(a1), 0.0f, std::sin(a1)};
        b.setColor(i % 2 ? linear(0xf4f4f0) : linear(0xc8262c));
        const Vec3 up{0.0f, 0.04f, 0.0f};
        b.quad(centre + o0 * (kRadius + outer) + up, centre + o0 * (kRadius + inner) + up,
               centre + o1 * (kRadius + inner) + up, centre + o1 * (kRadius + outer) + up);
    }
}

// One barrier piece from angle `a0` to `a1` round a bend's centre at `radius`: a steel rail on posts
// or a painted concrete wall.
void barrierArc(MeshBuilder& b, float radius, float a0, float a1, bool rail) {
    const int sides = 3;
    for (int i = 0; i < sides; ++i) {
        const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / sides,
                    t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / sides;
        const Vec3 o0{std::cos(t0), 0.0f, std::sin(t0)}, o1{std::cos(t1), 0.0f, std::sin(t1)};
        const Vec3 p0 = o0 * radius, p1 = o1 * radius;
        const Vec3 mid = (p0 + p1) * 0.5f;
        const float length = glm::length(p1 - p0) + 0.02f;
        const Vec3 along = glm::normalize(p1 - p0);
        engine::Mat4 m(1.0f);
        m[0] = engine::Vec4(along, 0.0f);
        m[2] = engine::Vec4(glm::cross(along, engine::kUp), 0.0f);
        m[3] = engine::Vec4(mid, 1.0f);
        b.setTransform(m);
        if (rail) {
            b.setColor(linear(0xc9ced3));
            b.box({0.0f, 0.75f, 0.0f}, {length, 0.32f, 0.08f});
            b.setColor(linear(0x6d7278));
            b.box({0.0f, 0.4f, 0.1f}, {0.1f, 0.8f, 0.1f});
        } else {
            b.setColor(i % 2 ? linear(0xf2f2ee) : linear(0xc8262c));
            b.taperedBox({0.0f, 0.0f, 0.0f}, {length, 0.6f}, {length, 0.3f}, 0.9f);
        }
    }
    b.setTransform(engine::Mat4(1.0f));
}
}

void addTrackMeshes(engine::AssetRegistry& assets) {
    const std::vector<Station> line = centreLine();
    const float half = kWidth * 0.5f;
    {
        MeshBuilder b;
        b.setUvScale(0.25f);
        band(b, line, -half, half, 0.0f);
        assets.add(b.build("track_surface"));
    }
    {
        MeshBuilder b;
        b.setUvScale(0.25f);
        b.quad({-110.0f, -0.02f, -150.0f}, {-110.0f, -0.02f, 150.0f}, {110.0f, -0.02f, 150.0f},
               {110.0f, -0.02f, -150.0f});
        assets.add(b.build("track_grass"));
    }
    {
        // Painted lines ("paint"): white edges all round, kerbs in the bends, a start grid. Each race
        // lays its own finish line (finish_strip) where its finish is.
        MeshBuilder b;
        b.setColor(linear(0xf4f4f0));
        band(b, line, -half + 0.2f, -half + 0.45f, 0.02f);
        band(b, line, half - 0.45f, half - 0.2f, 0.02f);
        kerbs(b, {0.0f, 0.0f, kStraight * 0.5f}, 0.0f, half - 0.2f, half + 1.2f);
        kerbs(b, {0.0f, 0.0f, kStraight * 0.5f}, 0.0f, -half - 1.2f, -half + 0.2f);
        kerbs(b, {0.0f, 0.0f, -kStraight * 0.5f}, kPi, half - 0.2f, half + 1.2f);
        kerbs(b, {0.0f, 0.0f, -kStraight * 0.5f}, kPi, -half - 1.2f, -half + 0.2f);
        b.setColor(linear(0xf4f4f0));
        for (int slot = 0; slot < 6; ++slot) {
            const float x = kRadius + (slot % 2 ? 2.5f : -2.5f);
            const float z = -8.0f - 7.0f * static_cast<float>(slot);
            b.quad({x - 1.2f, 0.025f, z}, {x - 1.2f, 0.025f, z + 0.25f}, {x + 1.2f, 0.025f, z + 0.25f},
                   {x + 1.2f, 0.025f, z});
        }
        assets.add(b.build("track_paint"));
    }
    {
        // A straight's barrier, 120 m along Z on the object's origin, the track on its -X side: a rail
        // for the outside edges, a wall for the inside.
        for (bool rail : {true, false}) {
            MeshBuilder straight;
            straight.setUvScale(0.5f);
            const int pieces = 30;
            for (int i = 0; i < pieces; ++i) {
                const float z0 = -kStraight * 0.5f + kStraight * static_cast<float>(i) / pieces;
                engine::Mat4 m(1.0f);
                m[0] = engine::Vec4(0, 0, 1, 0);
                m[2] = engine::Vec4(-1, 0, 0, 0);
                m[3] = engine::Vec4(0.0f, 0.0f, z0 + kStraight / pieces * 0.5f, 1.0f);
                straight.setTransform(m);
                if (rail) {
                    straight.setColor(linear(0xc9ced3));
                    straight.box({0.0f, 0.75f, 0.0f}, {kStraight / pieces + 0.02f, 0.32f, 0.08f});
                    straight.setColor(linear(0x6d7278));
                    straight.box({0.0f, 0.4f, 0.1f}, {0.1f, 0.8f, 0.1f});
                } else {
                    straight.setColor(i % 2 ? linear(0xf2f2ee) : linear(0xc8262c));
                    straight.taperedBox({0.0f, 0.0f, 0.0f}, {kStraight / pieces + 0.01f, 0.6f},
                                        {kStraight / pieces, 0.3f}, 0.9f);
                }
            }
            assets.add(straight.build(rail ? "track_rail_straight" : "track_wall_straight"));
        }
        // One bend piece each, spanning a twelfth of a half circle from angle 0: turn it for the others.
        for (bool rail : {true, false}) {
            MeshBuilder b;
            b.setUvScale(0.5f);
            barrierArc(b, rail ? kRadius + half + 2.0f : kRadius - half - 1.6f, 0.0f, kPi / kBendPieces,
                       rail);
            assets.add(b.build(rail ? "track_rail_bend" : "track_wall_bend"));
        }
    }
    {
        // The grandstand beside the finish, outside the right-hand straight ("stone"), facing -X.
        MeshBuilder b;
        b.setUvScale(0.5f);
        const int rows = 8;
        const float length = 50.0f, depth = 0.9f, rise = 0.55f;
        for (int row = 0; row < rows; ++row) {
            const float x = static_cast<float>(row) * depth, y = 1.0f + static_cast<float>(row) * rise;
            b.setColor(row % 2 ? linear(0xd6d0c4) : linear(0xe4ded2));
            b.box({x + depth * 0.5f, y * 0.5f, 0.0f}, {depth, y, length});
        }
        b.setColor(linear(0x7c8288));
        for (float z : {-24.0f, -12.0f, 0.0f, 12.0f, 24.0f})
            b.box({static_cast<float>(rows) * depth + 0.2f, 4.5f, z}, {0.3f, 9.0f, 0.3f});
        assets.add(b.build("track_grandstand"));

        MeshBuilder roof;
        roof.setUvScale(0.5f);
        roof.setColor(linear(0xb83a30));
        roof.quad({-0.5f, 8.2f, -length * 0.5f - 1.0f}, {-0.5f, 8.2f, length * 0.5f + 1.0f},
                  {static_cast<float>(rows) * depth + 1.0f, 9.2f, length * 0.5f + 1.0f},
                  {static_cast<float>(rows) * depth + 1.0f, 9.2f, -length * 0.5f - 1.0f});
        roof.quad({static_cast<float>(rows) * depth + 1.0f, 9.2f, -length * 0.5f - 1.0f},
                  {static_cast<float>(rows) * depth + 1.0f, 9.2f, length * 0.5f + 1.0f},
                  {-0.5f, 8.2f, length * 0.5f + 1.0f}, {-0.5f, 8.2f, -length * 0.5f - 1.0f});
        assets.add(roof.build("track_grandstand_roof"));

        MeshBuilder crowd;
        std::uint32_t state = 777;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        const std::uint32_t shirts[] = {0xc8302c, 0xf2efe8, 0x2f5d9a, 0xe8b63a,
                                        0x3f8a4e, 0x222222, 0xd8678a, 0x8a5a34};
        const std::uint32_t skins[] = {0xf1c9a5, 0xd9a47a, 0xa86d45, 0x6e4429, 0xe8b894};
        for (int row = 0; row < rows; ++row)
            for (float z = -length * 0.5f + 0.5f; z < length * 0.5f; z += 0.7f) {
                if (next() % 100 < 30) continue;
                const float x = static_cast<float>(row) * depth + 0.5f,
                            y = 1.0f + static_cast<float>(row) * rise;
                crowd.setColor(linear(shirts[next() % 8]));
                crowd.taperedBox({x, y, z}, {0.26f, 0.42f}, {0.2f, 0.36f}, 0.62f);
                crowd.setColor(linear(skins[next() % 5]));
                crowd.box({x - 0.02f, y + 0.8f, z}, {0.22f, 0.24f, 0.2f});
            }
        assets.add(crowd.build("track_spectators"));
    }
    {
        // The finish gantry over the line: two pylons and a chequered banner ("painted").
        MeshBuilder b;
        b.setUvScale(0.5f);
        b.setColor(linear(0x2b2f33));
        for (float side : {-1.0f, 1.0f})
            b.box({side * (half + 1.0f), 3.5f, 0.0f}, {0.5f, 7.0f, 0.5f});
        const int squares = 16;
        const float span = kWidth + 2.0f;
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < squares; ++i) {
                b.setColor((i + row) % 2 ? linear(0x111111) : linear(0xf4f4f0));
                const float x = -span * 0.5f + span * (static_cast<float>(i) + 0.5f) / squares;
                b.box({x, 6.0f + 0.4f * static_cast<float>(row), 0.0f}, {span / squares, 0.4f, 0.3f});
            }
        assets.add(b.build("track_gantry"));
    }
    {
        // A finish line on the ground ("paint"): two rows of chequers across a unit square centred on
        // the origin, scaled by the scene to its trigger's width (x) and depth (z).
        MeshBuilder b;
        const int squares = 8;
        const float size = 1.0f / squares;
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < squares; ++i) {
                b.setColor((i + row) % 2 ? linear(0x111111) : linear(0xf4f4f0));
                const float x = -0.5f + size * static_cast<float>(i),
                            z = -0.5f + 0.5f * static_cast<float>(row);
                b.quad({x, 0.03f, z}, {x, 0.03f, z + 0.5f}, {x + size, 0.03f, z + 0.5f},
                       {x + size, 0.03f, z});
            }
        assets.add(b.build("finish_strip"));
    }
    {
        // A jump ramp ("painted"), unit wide, long and high along +Z: a slope up over the first
        // 40 %, a flat top, a slope down over the last 40 %, in warning stripes, with its sides closed.
        MeshBuilder b;
        const float up = 0.4f, top = 0.6f;
        const int stripes = 6;
        auto height = [&](float z) {
            const float t = z + 0.5f;
            return t < up ? t / up : (t < top ? 1.0f : (1.0f - t) / (1.0f - top));
        };
        for (int i = 0; i < stripes * 2; ++i) {
            const float z0 = -0.5f + static_cast<float>(i) / (stripes * 2),
                        z1 = -0.5f + static_cast<float>(i + 1) / (stripes * 2);
            b.setColor(i % 2 ? linear(0x2b2f33) : linear(0xe8b63a));
            const float y0 = height(z0), y1 = height(z1);
            b.quad({-0.5f, y0, z0}, {-0.5f, y1, z1}, {0.5f, y1, z1}, {0.5f, y0, z0});
            b.setColor(linear(0x6d7278));
            b.quad({0.5f, 0.0f, z0}, {0.5f, y0, z0}, {0.5f, y1, z1}, {0.5f, 0.0f, z1});
            b.quad({-0.5f, 0.0f, z1}, {-0.5f, y1, z1}, {-0.5f, y0, z0}, {-0.5f, 0.0f, z0});
        }
        assets.add(b.build("track_ramp"));
    }
}

}
