#include "content/recipes/ModelParts.h"
#include "content/recipes/Palette.h"

#include "platform/core/Asset.h"
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

// The bullring, centred on its origin: a sand arena inside a red wooden barrier, the passage behind
// it, tiers of stone seats full of spectators, a gallery of arches under a tiled roof, and the outer
// wall. The barrier comes in equal arcs so each can carry a collider of its own.

namespace content {

namespace {
using engine::MeshBuilder;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kArena = 25.0f; // radius of the sand inside the barrier
constexpr int kBarrierArcs = 24;
constexpr float kBarrierHeight = 1.6f;
constexpr float kStandsInner = 27.0f; // the first row of seats
constexpr int kRows = 12;
constexpr float kRowDepth = 0.95f, kRowRise = 0.58f;
constexpr float kStandsBase = 2.2f; // the first row's height over the sand
constexpr int kRing = 72;           // sides of a full circle

Vec3 onCircle(float radius, float angle, float y) {
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

// A ring band between two radii at one height, facing up.
void flatRing(MeshBuilder& b, float inner, float outer, float y, int sides) {
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        b.quad(onCircle(inner, a0, y), onCircle(inner, a1, y), onCircle(outer, a1, y),
               onCircle(outer, a0, y));
    }
}

// A ring wall at `radius` from y0 to y1, facing the centre when `inward`.
void ringWall(MeshBuilder& b, float radius, float y0, float y1, int sides, bool inward, float from = 0.0f,
              float to = 2.0f * kPi) {
    for (int i = 0; i < sides; ++i) {
        const float a0 = from + (to - from) * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(sides);
        if (inward)
            b.quad(onCircle(radius, a1, y0), onCircle(radius, a0, y0), onCircle(radius, a0, y1),
                   onCircle(radius, a1, y1));
        else
            b.quad(onCircle(radius, a0, y0), onCircle(radius, a1, y0), onCircle(radius, a1, y1),
                   onCircle(radius, a0, y1));
    }
}
}

void addBullringMeshes(engine::AssetRegistry& assets) {
    {
        MeshBuilder b;
        b.setUvScale(0.25f);
        b.prism({0.0f, -0.3f, 0.0f}, kArena + 2.2f, kArena + 2.2f, 0.3f, kRing);
        assets.add(b.build("bullring_sand"));
    }
    {
        // One arc of the barrier, from angle 0 to one 24th of the circle ("wood_red", the top rail
        // lighter): turn it about the centre for the others.
        MeshBuilder b;
        b.setUvScale(0.5f);
        const float span = 2.0f * kPi / kBarrierArcs;
        const int sides = 4;
        b.setColor({1.0f, 1.0f, 1.0f, 1.0f});
        ringWall(b, kArena, 0.0f, kBarrierHeight, sides, true, 0.0f, span);
        ringWall(b, kArena + 0.25f, 0.0f, kBarrierHeight, sides, false, 0.0f, span);
        b.setColor(linear(0xe6c27a));
        for (int i = 0; i < sides; ++i) {
            const float a0 = span * static_cast<float>(i) / sides,
                        a1 = span * static_cast<float>(i + 1) / sides;
            const float r0 = kArena - 0.08f, r1 = kArena + 0.33f, y = kBarrierHeight;
            b.quad(onCircle(r0, a0, y), onCircle(r0, a1, y), onCircle(r1, a1, y), onCircle(r1, a0, y));
            b.quad(onCircle(r0, a1, y - 0.12f), onCircle(r0, a0, y - 0.12f), onCircle(r0, a0, y),
                   onCircle(r0, a1, y));
        }
        b.setColor(linear(0xf2eee6));
        ringWall(b, kArena - 0.01f, 0.25f, 0.33f, sides, true, 0.0f, span); // the painted step stripe
        assets.add(b.build("bullring_barrier"));
    }
    {
        // A burladero: a plank screen in front of the barrier to hide behind, at angle 0.
        MeshBuilder b;
        b.setUvScale(0.5f);
        b.setColor({1.0f, 1.0f, 1.0f, 1.0f});
        b.box({0.0f, 0.9f, kArena - 1.0f}, {2.2f, 1.8f, 0.15f});
        b.setColor(linear(0xe6c27a));
        b.box({0.0f, 1.84f, kArena - 1.0f}, {2.3f, 0.1f, 0.22f});
        for (float side : {-1.0f, 1.0f})
            b.box({side * 1.05f, 0.9f, kArena - 0.5f}, {0.12f, 1.8f, 1.0f});
        assets.add(b.build("bullring_burladero"));
    }
    {
        // The passage floor, its back wall and the rising tiers of seats ("stone").
        MeshBuilder b;
        b.setUvScale(0.5f);
        b.setColor(linear(0xcbb89a));
        flatRing(b, kArena, kStandsInner, 0.01f, kRing);
        b.setColor(linear(0x9c2020));
        ringWall(b, kStandsInner, 0.0f, kStandsBase, kRing, true);
        for (int row = 0; row < kRows; ++row) {
            const float r = kStandsInner + kRowDepth * static_cast<float>(row);
            const float y = kStandsBase + kRowRise * static_cast<float>(row);
            b.setColor(row % 2 ? linear(0xd8cfbf) : linear(0xe6ddcc));
            flatRing(b, r, r + kRowDepth, y, kRing);
            b.setColor(linear(0xb8ab96));
            ringWall(b, r + kRowDepth, y, y + kRowRise, kRing, true);
        }
        assets.add(b.build("bullring_stands"));
    }
    {
        // The crowd in the seats: a torso and a head per place, coloured at random but alike every run.
        MeshBuilder b;
        const std::uint32_t shirts[] = {0xc8302c, 0xf2efe8, 0x2f5d9a, 0xe8b63a,
                                        0x3f8a4e, 0x222222, 0xd8678a, 0x8a5a34};
        const std::uint32_t skins[] = {0xf1c9a5, 0xd9a47a, 0xa86d45, 0x6e4429, 0xe8b894};
        std::uint32_t state = 12345;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        for (int row = 0; row < kRows; ++row) {
            const float r = kStandsInner + kRowDepth * (static_cast<float>(row) + 0.55f);
            const float y = kStandsBase + kRowRise * static_cast<float>(row);
            const int seats = static_cast<int>(2.0f * kPi * r / 0.75f);
            for (int s = 0; s < seats; ++s) {
                if (next() % 100 < 35) continue; // empty seats
                const float a = 2.0f * kPi * (static_cast<float>(s) + (next() % 100) * 0.004f) /
                                static_cast<float>(seats);
                const Vec3 at = onCircle(r, a, y);
                const Vec3 toCentre = -glm::normalize(Vec3(at.x, 0.0f, at.z));
                const Vec3 side = glm::cross(engine::kUp, toCentre);
                engine::Mat4 m(1.0f);
                m[0] = engine::Vec4(side, 0.0f);
                m[2] = engine::Vec4(toCentre, 0.0f);
                m[3] = engine::Vec4(at, 1.0f);
                b.setTransform(m);
                b.setColor(linear(shirts[next() % 8]));
                b.taperedBox({0.0f, 0.0f, 0.0f}, {0.42f, 0.26f}, {0.36f, 0.2f}, 0.62f);
                b.setColor(linear(skins[next() % 5]));
                b.box({0.0f, 0.8f, 0.02f}, {0.2f, 0.24f, 0.22f});
            }
        }
        assets.add(b.build("bullring_spectators"));
    }
    {
        // The gallery over the top row: columns, the arcade's beam and the wall behind ("painted").
        MeshBuilder b;
        b.setUvScale(0.5f);
        const float inner = kStandsInner + kRowDepth * kRows;
        const float base = kStandsBase + kRowRise * kRows;
        const float outer = inner + 2.5f, top = base + 4.0f;
        b.setColor(linear(0xd9c6a0));
        flatRing(b, inner, outer, base, kRing);
        const int columns = 48;
        for (int i = 0; i < columns; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / columns;
            b.setColor(linear(0xf5f0e6));
            b.setTransform(glm::translate(engine::Mat4(1.0f), onCircle(inner + 0.3f, a, base)));
            b.prism({0.0f, 0.0f, 0.0f}, 0.22f, 0.18f, top - base - 0.6f, 6);
            b.setTransform(engine::Mat4(1.0f));
        }
        b.setColor(linear(0xe0b060));
        ringWall(b, inner + 0.05f, top - 0.8f, top, kRing, true);
        ringWall(b, inner + 0.05f, top - 0.8f, top, kRing, false);
        b.setColor(linear(0xf2ebdd));
        ringWall(b, outer, base, top, kRing, true);
        assets.add(b.build("bullring_gallery"));

        MeshBuilder roof;
        roof.setUvScale(0.5f);
        for (int i = 0; i < kRing; ++i) {
            const float a0 = 2.0f * kPi * static_cast<float>(i) / kRing;
            const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kRing;
            roof.quad(onCircle(inner - 0.6f, a0, top), onCircle(inner - 0.6f, a1, top),
                      onCircle(outer + 0.6f, a1, top + 1.6f), onCircle(outer + 0.6f, a0, top + 1.6f));
        }
        assets.add(roof.build("bullring_roof"));

        // The outer face of the ring, with tall arched openings in shadow ("painted").
        MeshBuilder wall;
        wall.setUvScale(0.5f);
        const float r = outer + 0.4f;
        wall.setColor(linear(0xf2ebdd));
        ringWall(wall, r, 0.0f, top, kRing, false);
        wall.setColor(linear(0xc27b45));
        ringWall(wall, r + 0.05f, 0.0f, 0.9f, kRing, false);
        ringWall(wall, r + 0.05f, top - 0.5f, top, kRing, false);
        const int arches = 36;
        for (int i = 0; i < arches; ++i) {
            const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / arches;
            const Vec3 at = onCircle(r + 0.02f, a, 0.0f);
            const Vec3 out = glm::normalize(Vec3(at.x, 0.0f, at.z));
            engine::Mat4 m(1.0f);
            m[0] = engine::Vec4(glm::cross(engine::kUp, out), 0.0f);
            m[2] = engine::Vec4(out, 0.0f);
            m[3] = engine::Vec4(at, 1.0f);
            wall.setTransform(m);
            wall.setColor(linear(0x6e3a22));
            wall.box({0.0f, 3.6f, 0.02f}, {1.6f, 4.4f, 0.04f});
            wall.taperedBox({0.0f, 5.8f, 0.02f}, {1.6f, 0.04f}, {0.7f, 0.04f}, 0.6f);
            wall.setColor(linear(0xc27b45));
            wall.box({0.0f, 1.3f, 0.05f}, {2.2f, 0.15f, 0.1f});
        }
        wall.setTransform(engine::Mat4(1.0f));
        assets.add(wall.build("bullring_outer_wall"));
    }
}

}
