/*
 * Checks how ShadowCoverage keeps a shadow map wider than the view needs and replaces it as the
 * view moves. Each update() takes the view's sphere and the sun's direction and returns a plan:
 * draw the whole map, draw one band of a map being moved, or nothing. State carries over from call
 * to call, so the order of updates within a test matters.
 */
#include "platform/render/ShadowCoverage.h"

#include <gtest/gtest.h>

namespace {

using engine::ShadowCoverage;
using engine::ShadowSphere;
using engine::Vec3;
using Rect = engine::ShadowTiles::Rect;

const Vec3 kSun = glm::normalize(Vec3(0.3f, -1.0f, 0.2f));
constexpr int kResolution = 1000, kBands = 4;

// Maps 1.25 times as wide as the shadowed part of the view (20 m across), moved in four frames.
struct Fixture {
    ShadowCoverage coverage{1.25f, kBands, kResolution, 30.0f};
    // The shadowed part of the view when the camera has come `x` metres from the start.
    static ShadowSphere sliceAt(float x) { return {Vec3(x, 0.0f, 0.0f), 10.0f}; }
};

TEST(ShadowCoverageTest, TheFirstFrameASunThatTurnsAndAJumpDrawTheMapWhole) {
    Fixture f;
    ShadowCoverage::Plan plan = f.coverage.update(Fixture::sliceAt(0.0f), kSun);
    EXPECT_TRUE(plan.redraw);
    EXPECT_FALSE(plan.band);
    EXPECT_FLOAT_EQ(f.coverage.covers().radius, 12.5f);

    plan = f.coverage.update(Fixture::sliceAt(0.5f), kSun);
    EXPECT_FALSE(plan.redraw) << "a small step stays within the kept map";
    EXPECT_FALSE(plan.band);

    plan = f.coverage.update(Fixture::sliceAt(0.5f), glm::normalize(Vec3(-0.3f, -1.0f, 0.2f)));
    EXPECT_TRUE(plan.redraw) << "the sun turned";

    // The slice now reaches from 30 to 50, far past the kept map's edge at about 13.
    plan = f.coverage.update(Fixture::sliceAt(40.0f), glm::normalize(Vec3(-0.3f, -1.0f, 0.2f)));
    EXPECT_TRUE(plan.redraw) << "the view jumped out of the map";
    EXPECT_FLOAT_EQ(f.coverage.covers().center.x, 40.0f);
}

TEST(ShadowCoverageTest, NearingTheEdgeMovesTheMapABandAFrameAndNeverWhole) {
    Fixture f;
    f.coverage.update(Fixture::sliceAt(0.0f), kSun);
    // 2.5 m of margin: a move starts past half of it.
    EXPECT_FALSE(f.coverage.update(Fixture::sliceAt(1.2f), kSun).band);
    std::vector<Rect> bands;
    // The view goes on from 1.3 to 1.6 during the move, yet the new map keeps the centre chosen on
    // the first frame, 1.3.
    for (int frame = 0; frame < kBands; ++frame) {
        const ShadowCoverage::Plan plan = f.coverage.update(Fixture::sliceAt(1.3f + 0.1f * frame), kSun);
        EXPECT_FALSE(plan.redraw) << frame;
        ASSERT_TRUE(plan.band) << frame;
        bands.push_back(*plan.band);
        EXPECT_EQ(plan.swap, frame == kBands - 1) << frame;
        // The map in use stays where it was until the new one is whole.
        EXPECT_FLOAT_EQ(f.coverage.covers().center.x, frame == kBands - 1 ? 1.3f : 0.0f) << frame;
    }
    EXPECT_EQ(bands, (std::vector<Rect>{
                         {0, 0, 1000, 250}, {0, 250, 1000, 250}, {0, 500, 1000, 250}, {0, 750, 1000, 250}}));
    EXPECT_FALSE(f.coverage.moving());
    // 1.8 is 0.5 from the new centre, under the 1.25 that starts a move.
    EXPECT_FALSE(f.coverage.update(Fixture::sliceAt(1.8f), kSun).band) << "the moved map covers the view";
}

TEST(ShadowCoverageTest, ChangedCastersStartAMoveAgainAndAJumpEndsIt) {
    Fixture f;
    f.coverage.update(Fixture::sliceAt(0.0f), kSun);
    // Two bands are drawn from here on, so without the restart the next would begin at row 500.
    f.coverage.update(Fixture::sliceAt(1.5f), kSun);
    f.coverage.update(Fixture::sliceAt(1.5f), kSun);
    f.coverage.restartMove();
    EXPECT_EQ(f.coverage.update(Fixture::sliceAt(1.5f), kSun).band->y, 0)
        << "drawn again from the first band";

    // The slice reaches 19 while the map in use ends at 12.5, so the map is drawn whole instead of
    // in bands.
    const ShadowCoverage::Plan plan = f.coverage.update(Fixture::sliceAt(9.0f), kSun);
    EXPECT_TRUE(plan.redraw);
    EXPECT_FALSE(plan.band);
    EXPECT_FALSE(f.coverage.moving());
    f.coverage.restartMove(); // with no move under way, nothing starts
    EXPECT_FALSE(f.coverage.update(Fixture::sliceAt(9.0f), kSun).band);
}

TEST(ShadowCoverageTest, ABandsViewProjectionHoldsItsRowsAlone) {
    const engine::ShadowView vp =
        engine::shadowAround({Vec3(0.0f), 10.0f}, Vec3(0.0f, -1.0f, 0.0001f), kResolution, 5.0f);
    // Rows 250 to 500 of 1000 are clip y from -1 + 2 * 0.25 = -0.5 to 0.
    const Rect band{0, 250, kResolution, 250};
    const engine::Mat4 inBand = ShadowCoverage::bandViewProjection(vp.viewProjection, band, kResolution);
    struct Case {
        float mapY; // clip y in the whole map
        bool inside;
    };
    for (const Case c : {Case{-0.49f, true}, Case{-0.01f, true}, Case{-0.51f, false}, Case{0.01f, false}}) {
        // Goes back from a chosen clip position to the world, then through the band's matrix:
        // -0.49 becomes (-0.49 + 0.25) / 0.25 = -0.96, inside, and -0.51 becomes -1.04, outside.
        const engine::Vec4 world = glm::inverse(vp.viewProjection) * engine::Vec4(0.3f, c.mapY, 0.5f, 1.0f);
        const engine::Vec4 clip = inBand * world;
        EXPECT_EQ(std::abs(clip.y) <= 1.0f, c.inside) << c.mapY;
        EXPECT_NEAR(clip.x, 0.3f, 1e-4f) << "only rows are cut";
    }
}

}
