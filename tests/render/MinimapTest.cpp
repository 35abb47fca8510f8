/*
 * Draws a small lit scene offscreen and checks the minimap by reading back the colours left in the
 * window. The fixture builds the world anew for each test, bullAt moves the marker and steps a
 * frame, and seenBy and minimapPixels then read the back buffer, so a change to the scene shows
 * only after another step. Expected positions come from the cameras' own projection, which must be
 * given the window's width and height.
 */
#include "tests/render/OffscreenGl.h"
#include "tests/support/HeadlessWorld.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MinimapArea.h"
#include "platform/render/MinimapMarker.h"
#include "platform/render/MinimapView.h"
#include "platform/render/RenderSystem.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

using engine::Vec3;

constexpr int kWidth = 320, kHeight = 180;

// Green ground round the origin seen by a full-screen camera, a place of 20 units each way, and a
// minimap in the top right corner following "Bull", a red marker.
class MinimapTest : public ::testing::Test {
protected:
    MinimapTest() : gl(kWidth, kHeight) {}
    void SetUp() override {
        // A fatal failure here also keeps the test body from running, where bull and minimap would
        // still be null.
        ASSERT_TRUE(gl.ok()) << "no OpenGL context: " << gl.error();
        engine::World& w = hw.world();
        w.addSystem(std::make_unique<engine::RenderSystem>());
        w.screenWidth = kWidth;
        w.screenHeight = kHeight;
        auto& sun = w.createObject("Sun").AddComponent<engine::Light>();
        sun.transform().setEulerAngles({60.0f, 10.0f, 0.0f});
        sun.shadows = false;
        engine::MeshBuilder b;
        b.box(Vec3(0.0f, -0.5f, 0.0f), Vec3(60.0f, 1.0f, 60.0f));
        auto& ground = w.createObject("Ground").AddComponent<engine::MeshRenderer>();
        ground.mesh = b.build("ground");
        ground.material = std::make_shared<engine::Material>("grass", engine::Color{0.1f, 0.6f, 0.1f, 1.0f});

        main = &w.createObject("Main").AddComponent<engine::Camera>();
        main->transform().localPosition = {0.0f, 6.0f, -25.0f};
        main->transform().setEulerAngles({15.0f, 0.0f, 0.0f});

        w.createObject("Ring").AddComponent<engine::MinimapArea>().halfSize = 20.0f;
        bull = &w.createObject("Bull");
        auto& marker = bull->AddComponent<engine::MinimapMarker>();
        marker.size = 4.0f;
        marker.color = {1.0f, 0.0f, 0.0f, 1.0f};

        engine::GameObject& map = w.createObject("MinimapCamera");
        minimap = &map.AddComponent<engine::Camera>();
        minimap->depth = 5;
        // Fractions of the window from its lower left: 0.7 * 320 = 224 and 0.6 * 180 = 108, so the
        // map fills 96 by 72 pixels.
        minimap->viewportPosition = {0.7f, 0.6f};
        minimap->viewportSize = {0.3f, 0.4f};
        minimap->farClipPlane = 200.0f;
        map.AddComponent<engine::MinimapView>().target = &bull->transform();
    }
    void bullAt(const Vec3& p) {
        bull->transform().localPosition = p;
        hw.step();
    }
    // A fingerprint of the minimap's corner of the window.
    std::uint64_t minimapPixels() {
        std::uint64_t h = 1469598103934665603ull;
        // Takes every second pixel both ways from (225, 109), one in from the viewport's corner:
        // 48 columns by 36 rows are hashed.
        for (int y = static_cast<int>(0.6f * kHeight) + 1; y < kHeight; y += 2)
            for (int x = static_cast<int>(0.7f * kWidth) + 1; x < kWidth; x += 2)
                for (std::uint8_t c : gl.pixel(x, y))
                    h = (h ^ c) * 1099511628211ull;
        return h;
    }
    std::vector<std::uint8_t> seenBy(const engine::Camera& c, const Vec3& world) {
        // Screen points and glReadPixels both count from the lower left, so y needs no flip. The
        // point must project inside the window, as pixels outside it read as undefined.
        const Vec3 p = c.WorldToScreenPoint(world, kWidth, kHeight);
        return gl.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Red must lead both other channels by more than 80, so bright grey fails: {200, 60, 50}
    // passes, {200, 130, 50} does not, as 200 is below 210.
    static bool red(const std::vector<std::uint8_t>& px) {
        return px[0] > 150 && px[0] > px[1] + 80 && px[0] > px[2] + 80;
    }

    // Declared before hw so that the context is made first and outlives the world drawn with it.
    test::OffscreenGl gl;
    test::HeadlessWorld hw;
    engine::Camera* main = nullptr;
    engine::Camera* minimap = nullptr;
    engine::GameObject* bull = nullptr;
};

TEST_F(MinimapTest, TheMinimapShowsTheBullWhereItIsAndItsPixelsChangeAsItMoves) {
    bullAt({-10.0f, 0.0f, -5.0f});
    const std::uint64_t before = minimapPixels();
    EXPECT_TRUE(red(seenBy(*minimap, {-10.0f, 0.0f, -5.0f})));
    EXPECT_FALSE(red(seenBy(*minimap, {10.0f, 0.0f, 5.0f})));
    bullAt({10.0f, 0.0f, 5.0f});
    EXPECT_NE(minimapPixels(), before);
    EXPECT_TRUE(red(seenBy(*minimap, {10.0f, 0.0f, 5.0f})));
    EXPECT_FALSE(red(seenBy(*minimap, {-10.0f, 0.0f, -5.0f})));
}

TEST_F(MinimapTest, TheMinimapSitsOverThePlaceWithTheWholePlaceInView) {
    bullAt({3.0f, 0.0f, 7.0f});
    EXPECT_EQ(minimap->transform().position(), Vec3(0.0f, 60.0f, 0.0f)) << "over the place, not the bull";
    EXPECT_EQ(minimap->orthographicSize, 20.0f);
    // The viewport is 4:3, so a half height of 20 gives a half width of about 26.7: the corner
    // lands near x = 0.875, y = 1.
    const Vec3 corner =
        minimap->WorldToViewportPoint({20.0f, 0.0f, 20.0f}, minimap->aspectFor(kWidth, kHeight));
    EXPECT_NEAR(corner.y, 1.0f, 1e-4f) << "the place's far edge is the map's top edge";
    EXPECT_LE(corner.x, 1.0f);
}

TEST_F(MinimapTest, OnlyTheMinimapDrawsMarkersAndOffItShowsNothing) {
    bullAt({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(red(seenBy(*main, {0.0f, 0.0f, 0.0f}))) << "the play camera never sees markers";
    const std::uint64_t on = minimapPixels();
    minimap->gameObject().SetActive(false);
    hw.step();
    EXPECT_NE(minimapPixels(), on);
    // The camera still projects the point while its object is inactive, but the pixel there now
    // belongs to the main camera's picture.
    EXPECT_FALSE(red(seenBy(*minimap, {0.0f, 0.0f, 0.0f})));
}

}
