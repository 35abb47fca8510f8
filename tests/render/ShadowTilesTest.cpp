#include "platform/render/ShadowTiles.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using engine::ShadowTiles;
using engine::Vec3;
using Rect = ShadowTiles::Rect;

// A map looking straight down on 20 x 20 m around the origin: 256 texels, tiles of 32 (2.5 m).
engine::Mat4 topDown() {
    return glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 40.0f) *
           glm::lookAtLH(Vec3(0.0f, 20.0f, 0.0f), Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f));
}

struct Case {
    const char* what;
    int resolution;
    Vec3 center;
    float radius;
    std::vector<Rect> rects;
};

TEST(ShadowTilesTest, ASphereMarksTheTilesItCoversAndNoMore) {
    const Case cases[] = {
        // Across the middle: two tiles by two, one run per row.
        {"in the middle", 256, Vec3(0.0f), 1.0f, {{96, 96, 64, 32}, {96, 128, 64, 32}}},
        {"inside one tile", 256, Vec3(1.25f, 0.0f, 1.25f), 0.5f, {{128, 128, 32, 32}}},
        {"over a corner, clipped", 256, Vec3(-10.0f, 0.0f, -10.0f), 1.0f, {{0, 0, 32, 32}}},
        {"outside the map", 256, Vec3(30.0f, 0.0f, 0.0f), 1.0f, {}},
        // The last tiles of a side that is not a whole number of tiles are cut to the map.
        {"at the far edge", 250, Vec3(9.9f, 0.0f, 9.9f), 0.05f, {{224, 224, 26, 26}}},
    };
    for (const Case& c : cases) {
        ShadowTiles tiles(c.resolution, 32);
        tiles.mark(topDown(), c.center, c.radius);
        EXPECT_EQ(tiles.rects(), c.rects) << c.what;
        EXPECT_EQ(tiles.empty(), c.rects.empty()) << c.what;
    }
}

TEST(ShadowTilesTest, NeighboursInARowJoinAndClearingForgetsThem) {
    ShadowTiles tiles(256, 32);
    tiles.mark(topDown(), Vec3(-1.25f, 0.0f, 1.25f), 0.5f);
    tiles.mark(topDown(), Vec3(1.25f, 0.0f, 1.25f), 0.5f);
    tiles.mark(topDown(), Vec3(6.25f, 0.0f, 1.25f), 0.5f);
    tiles.mark(topDown(), Vec3(1.25f, 0.0f, 1.25f), 0.5f); // twice is once
    EXPECT_EQ(tiles.rects(), (std::vector<Rect>{{96, 128, 64, 32}, {192, 128, 32, 32}}));
    tiles.clear();
    EXPECT_TRUE(tiles.empty());
    EXPECT_TRUE(tiles.rects().empty());
}

}
