#include "tests/render/OffscreenGl.h"
#include "tests/support/HeadlessWorld.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SettledCasters.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::Vec3;

constexpr int kWidth = 320, kHeight = 180;

// The real renderer drawing a small scene built in code into an offscreen framebuffer.
class GlRenderTest : public ::testing::Test {
protected:
    GlRenderTest() : gl(kWidth, kHeight) {}
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << "no OpenGL context: " << gl.error();
        render = &hw.world().addSystem(std::make_unique<engine::RenderSystem>());
        hw.world().app().screenWidth = kWidth;
        hw.world().app().screenHeight = kHeight;
        engine::MeshBuilder b;
        b.box(Vec3(0.0f), Vec3(1.0f));
        cube = b.build("test_cube");
        // A sun behind the camera and no shadows, so every face the camera sees is lit alike.
        auto& sun = hw.world().createObject("Sun").AddComponent<engine::Light>();
        sun.transform().setEulerAngles({30.0f, 10.0f, 0.0f});
        sun.shadows = false;
    }
    engine::Camera& camera(const Vec3& at, const Vec3& degrees) {
        auto& c = hw.world().createObject("Camera").AddComponent<engine::Camera>();
        c.transform().localPosition = at;
        c.transform().setEulerAngles(degrees);
        c.background = {0.0f, 0.0f, 0.0f, 1.0f};
        return c;
    }
    engine::MeshRenderer& box(const Vec3& at, std::shared_ptr<engine::Material> material, float size = 1.0f) {
        auto& r = hw.world().createObject("Box").AddComponent<engine::MeshRenderer>();
        r.transform().localPosition = at;
        r.transform().localScale = Vec3(size);
        r.mesh = cube;
        r.material = std::move(material);
        return r;
    }
    static std::shared_ptr<engine::Texture> plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        auto t = std::make_shared<engine::Texture>("plain", 4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                t->set(x, y, r, g, b);
        return t;
    }
    // The pixel where `camera` shows the world point, from the framebuffer's lower left.
    std::vector<std::uint8_t> pixelAt(const engine::Camera& c, const Vec3& world) {
        const Vec3 p = c.WorldToScreenPoint(world, kWidth, kHeight);
        return gl.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    int brightness(const engine::Camera& c, const Vec3& world) {
        const auto px = pixelAt(c, world);
        return px[0] + px[1] + px[2];
    }
    // Which of red, green and blue clearly outweighs the others; -1 when none does.
    static int dominant(const std::vector<std::uint8_t>& px) {
        for (int c = 0; c < 3; ++c)
            if (px[c] > 60 && px[c] > 2 * px[(c + 1) % 3] && px[c] > 2 * px[(c + 2) % 3]) return c;
        return -1;
    }

    test::OffscreenGl gl;
    test::HeadlessWorld hw;
    engine::RenderSystem* render = nullptr;
    std::shared_ptr<engine::Mesh> cube;
};

TEST_F(GlRenderTest, AMarkerShowsWhereTheCameraSaysItIs) {
    const engine::Camera& cam = camera({1.0f, 2.0f, -4.0f}, {12.0f, 25.0f, 0.0f});
    // Off the centre of the view, so a wrong projection or a mirrored image misses it.
    const Vec3 marker = cam.transform().TransformPoint({1.2f, -0.6f, 6.0f});
    box(marker, std::make_shared<engine::Material>("red", engine::Color{1, 0, 0, 1}), 0.4f);
    hw.step();
    EXPECT_EQ(dominant(pixelAt(cam, marker)), 0);
    const Vec3 mirrored = cam.transform().TransformPoint({-1.2f, -0.6f, 6.0f});
    EXPECT_EQ(dominant(pixelAt(cam, mirrored)), -1) << "the marker shows on the wrong side";
    EXPECT_TRUE(render->hadCamera());
}

TEST_F(GlRenderTest, AMaterialsTextureChangeShowsOnEveryRendererAtOnce) {
    const engine::Camera& cam = camera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    auto shared = std::make_shared<engine::Material>("shared", engine::Color{1, 1, 1, 1}, plain(0, 255, 0));
    const Vec3 left{-1.5f, 0.0f, 0.0f}, right{1.5f, 0.0f, 0.0f};
    box(left, shared);
    box(right, shared);
    hw.step();
    EXPECT_EQ(dominant(pixelAt(cam, left)), 1);
    EXPECT_EQ(dominant(pixelAt(cam, right)), 1);

    shared->mainTexture = plain(0, 0, 255);
    hw.step();
    EXPECT_EQ(dominant(pixelAt(cam, left)), 2);
    EXPECT_EQ(dominant(pixelAt(cam, right)), 2);

    // Painting the texture itself shows too, once its version says it changed.
    auto& t = *shared->mainTexture;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            t.set(x, y, 255, 0, 0);
    t.version += 1;
    hw.step();
    EXPECT_EQ(dominant(pixelAt(cam, left)), 0);
    EXPECT_EQ(dominant(pixelAt(cam, right)), 0);
}

TEST_F(GlRenderTest, ACrowdOfOneMeshIsOneDraw) {
    camera({0.0f, 3.0f, -12.0f}, {10.0f, 0.0f, 0.0f});
    auto cloth = std::make_shared<engine::Material>("cloth");
    for (int i = 0; i < 40; ++i)
        box({static_cast<float>(i % 8) - 4.0f, 0.0f, static_cast<float>(i / 8)}, cloth, 0.5f).tint = {
            static_cast<float>(i % 3) / 2.0f, 1.0f, 1.0f, 1.0f};
    box({0.0f, 2.0f, 0.0f}, std::make_shared<engine::Material>("other"));
    hw.step();
    EXPECT_EQ(render->stats().drawCalls, 2);
    EXPECT_EQ(render->stats().instances, 41u);
    EXPECT_EQ(render->stats().triangles, 41u * 12u);
}

TEST_F(GlRenderTest, WithoutACameraTheSkyIsDrawnAndTheSceneIsToldOnce) {
    hw.step(3);
    EXPECT_FALSE(render->hadCamera());
    const auto sky = gl.pixel(kWidth / 2, kHeight - 4);
    EXPECT_GT(sky[0] + sky[1] + sky[2], 150) << "the sky should not be black";
    EXPECT_GT(sky[2], sky[0]) << "the sky should be blue";
    int notices = 0;
    for (const auto& line : hw.world().log().lines())
        notices += line.text.find("has no camera") != std::string::npos;
    EXPECT_EQ(notices, 1);
    camera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    hw.step();
    EXPECT_TRUE(render->hadCamera());
}

// The shadow tests hold for shadows sampled as this frame drew them and as the frame before did (the
// windowed game's overlapped frames).
class GlShadowTest : public GlRenderTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        render->shadowsOneFrameBehind(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Sampled, GlShadowTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OneFrameBehind" : "AsDrawn"; });

TEST_P(GlShadowTest, AShadowFollowsItsCasterWhenItStandsStillAndWhenItMovesAgain) {
    auto& sun = *hw.world().Find("Sun")->GetComponent<engine::Light>();
    sun.shadows = true;
    sun.transform().setEulerAngles({70.0f, 0.0f, 0.0f}); // its shadows fall 0.36 m along +Z per metre up
    const engine::Camera& cam = camera({0.0f, 8.0f, 8.0f}, {45.0f, 180.0f, 0.0f});
    // Grey, so that sunlit ground is not white and shadowed ground saturated alike.
    auto grey = std::make_shared<engine::Material>("grey", engine::Color{0.3f, 0.3f, 0.3f, 1});
    engine::MeshRenderer& ground = box({0.0f, -0.5f, 0.0f}, grey);
    ground.transform().localScale = {30.0f, 1.0f, 30.0f};
    ground.castShadows = false;
    engine::MeshRenderer& caster = box({0.0f, 3.0f, 0.0f}, grey);
    const int settle = 2 * (engine::SettledCasters::kSettleFrames + engine::SettledCasters::kJoinFrames);
    const float fall = 3.0f * std::cos(glm::radians(70.0f)) / std::sin(glm::radians(70.0f));
    auto shadowedAt = [&](float x) {
        const int lit = brightness(cam, {x + 4.0f, 0.0f, fall});
        return brightness(cam, {x, 0.0f, fall}) < lit * 3 / 4;
    };
    // Moving at first, then standing still long enough to be kept, then moved: the shadow is where
    // the caster is each time, never left behind where it stood.
    hw.step();
    EXPECT_TRUE(shadowedAt(0.0f)) << "while it is new";
    hw.step(settle);
    EXPECT_TRUE(shadowedAt(0.0f)) << "once it has stood still";
    caster.transform().localPosition.x = -2.5f;
    hw.step(3); // drawn where it is once the fixed steps have caught up with the move
    EXPECT_TRUE(shadowedAt(-2.5f)) << "just after it moved";
    EXPECT_FALSE(shadowedAt(0.0f)) << "its old shadow stayed behind";
    hw.step(settle);
    EXPECT_TRUE(shadowedAt(-2.5f)) << "once it has stood still again";
    caster.gameObject().SetActive(false);
    hw.step();
    EXPECT_FALSE(shadowedAt(-2.5f)) << "the shadow of a hidden caster stayed";
}

TEST_P(GlShadowTest, AMovingShadowLeavesNoTrailAndTakesNoneOfTheStillOnesAway) {
    auto& sun = *hw.world().Find("Sun")->GetComponent<engine::Light>();
    sun.shadows = true;
    sun.transform().setEulerAngles({70.0f, 0.0f, 0.0f});
    const engine::Camera& cam = camera({0.0f, 8.0f, 8.0f}, {45.0f, 180.0f, 0.0f});
    auto grey = std::make_shared<engine::Material>("grey", engine::Color{0.3f, 0.3f, 0.3f, 1});
    engine::MeshRenderer& ground = box({0.0f, -0.5f, 0.0f}, grey);
    ground.transform().localScale = {30.0f, 1.0f, 30.0f};
    ground.castShadows = false;
    box({0.0f, 3.0f, 0.0f}, grey); // stands still, so it is kept
    hw.step(2 * (engine::SettledCasters::kSettleFrames + engine::SettledCasters::kJoinFrames));
    const float fall = 3.0f * std::cos(glm::radians(70.0f)) / std::sin(glm::radians(70.0f));
    // Ground nearer the camera than any shadow is the lit reference.
    auto shadowedAt = [&](float x) {
        return brightness(cam, {x, 0.0f, fall}) < brightness(cam, {x, 0.0f, fall + 3.0f}) * 3 / 4;
    };
    ASSERT_TRUE(shadowedAt(0.0f));
    // A second caster crosses over the kept one's shadow and on, a little every frame.
    engine::MeshRenderer& mover = box({-4.0f, 3.0f, 0.0f}, grey);
    for (int frame = 0; frame < 40; ++frame) {
        mover.transform().localPosition.x += 0.2f;
        hw.step();
    }
    EXPECT_TRUE(shadowedAt(mover.transform().localPosition.x - 0.2f)) << "where it is";
    for (float x : {-4.0f, -2.0f, 2.0f})
        EXPECT_FALSE(shadowedAt(x)) << "its shadow stayed behind at x = " << x;
    EXPECT_TRUE(shadowedAt(0.0f)) << "it took away the shadow of the caster it passed";
}

TEST_P(GlShadowTest, KeptShadowsStayRightWhileTheMapFollowsAWalkingCamera) {
    auto& sun = *hw.world().Find("Sun")->GetComponent<engine::Light>();
    sun.shadows = true;
    sun.shadowDistance = 12.0f; // a small map, which the walk below moves several times
    sun.transform().setEulerAngles({70.0f, 0.0f, 0.0f});
    engine::Camera& cam = camera({0.0f, 8.0f, 8.0f}, {45.0f, 180.0f, 0.0f});
    auto grey = std::make_shared<engine::Material>("grey", engine::Color{0.3f, 0.3f, 0.3f, 1});
    engine::MeshRenderer& ground = box({0.0f, -0.5f, 0.0f}, grey);
    ground.transform().localScale = {80.0f, 1.0f, 80.0f};
    ground.castShadows = false;
    // Still casters in rows across the map's bands, so that each band's own casters are in it.
    for (float x = -6.0f; x <= 30.0f; x += 4.0f)
        for (float z : {-3.0f, 0.0f, 3.0f})
            box({x, 3.0f, z}, grey, 0.8f);
    const float fall = 3.0f * std::cos(glm::radians(70.0f)) / std::sin(glm::radians(70.0f));
    auto shadowedAt = [&](float x, float z) {
        return brightness(cam, {x, 0.0f, z + fall}) < brightness(cam, {x - 2.0f, 0.0f, z + fall}) * 3 / 4;
    };
    hw.step(2 * engine::SettledCasters::kSettleFrames);
    // A caster that walks with the camera, among the rows: where it was is put back from the kept map.
    engine::MeshRenderer& walker = box({0.0f, 2.0f, -1.5f}, grey, 1.2f);
    // A slow walk along the rows, checked at every stop just behind the walker, and at every frame
    // where a column stands as far behind it: the frames around a move's swap draw and sample maps of two
    // areas, and one drawn with the other's view puts every kept shadow in the wrong place.
    std::string wrongFrames;
    for (int stop = 1; stop <= 6; ++stop) {
        for (int frame = 0; frame < 80; ++frame) {
            cam.transform().localPosition.x += 0.05f;
            walker.transform().localPosition.x += 0.05f;
            hw.step();
            // As at the stops: the column 1.5 to 2.5 m behind the walker, when there is one.
            const float wx = walker.transform().localPosition.x;
            const float column = 4.0f * std::floor((wx - 1.5f + 6.0f) / 4.0f) - 6.0f;
            if (wx - column < 2.5f && (!shadowedAt(column, 0.0f) || shadowedAt(column, 1.5f)))
                wrongFrames += " " + std::to_string(80 * (stop - 1) + frame);
        }
        const float x = 4.0f * static_cast<float>(stop) - 2.0f;
        SCOPED_TRACE("stop " + std::to_string(stop) + " beside x = " + std::to_string(x));
        for (float z : {-3.0f, 0.0f, 3.0f}) {
            EXPECT_TRUE(shadowedAt(x, z)) << "no shadow under the caster at z = " << z;
            EXPECT_FALSE(shadowedAt(x, z + 1.5f)) << "a shadow between the rows at z = " << z + 1.5f;
        }
    }
    EXPECT_EQ(wrongFrames, "") << "frames whose kept shadows were wrong";
}

TEST_F(GlRenderTest, HiddenFaceGroupsAreLeftOutAndWhatLiesAroundThemIsStillDrawn) {
    const engine::Camera& cam = camera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    // Three squares side by side facing the camera; the middle one is a face group on a plane that
    // faces away, so the camera stands behind it and it is left out, between two that are drawn.
    engine::MeshBuilder b;
    const float xs[] = {-1.2f, 0.0f, 1.2f};
    for (int i = 0; i < 3; ++i) {
        const float x = xs[i];
        const float facing = i == 1 ? 1.0f : -1.0f;
        b.beginFaceGroup({x, 0.0f, 0.0f}, {0.0f, 0.0f, facing}, 0.0f);
        b.quad({x - 0.5f, -0.5f, 0.0f}, {x - 0.5f, 0.5f, 0.0f}, {x + 0.5f, 0.5f, 0.0f},
               {x + 0.5f, -0.5f, 0.0f});
        b.endFaceGroup();
    }
    auto& r = hw.world().createObject("Plate").AddComponent<engine::MeshRenderer>();
    r.mesh = b.build("plate");
    r.material = std::make_shared<engine::Material>("red", engine::Color{1, 0, 0, 1});
    hw.step();
    EXPECT_EQ(dominant(pixelAt(cam, {-1.2f, 0.0f, 0.0f})), 0);
    EXPECT_EQ(dominant(pixelAt(cam, {1.2f, 0.0f, 0.0f})), 0);
    EXPECT_EQ(dominant(pixelAt(cam, {0.0f, 0.0f, 0.0f})), -1) << "the hidden group was drawn";
    EXPECT_EQ(render->stats().triangles, 4u);
}

TEST_F(GlRenderTest, AFarStandInShowsItsTexturesAverageAsTheTextureShowsFromAfar) {
    const engine::Camera& cam = camera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    // A checker of a warm and a cold colour a texel each: from afar it blends into their mean in
    // linear light, far from the mean of their bytes.
    auto checker = std::make_shared<engine::Texture>("checker", 256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            (x + y) % 2 ? checker->set(x, y, 230, 60, 30) : checker->set(x, y, 30, 60, 230);
    auto material = std::make_shared<engine::Material>("checked", engine::Color{1, 1, 1, 1}, checker);
    // Two plates side by side 40 m away, the texture 20 texels a pixel: one textured, one a stand-in
    // that shows the texture's average.
    const Vec3 textured{-2.0f, 0.0f, 40.0f}, averaged{2.0f, 0.0f, 40.0f};
    box(textured, material, 3.0f);
    engine::MeshBuilder b;
    b.box(Vec3(0.0f), Vec3(1.0f));
    auto standIn = b.build("stand_in");
    standIn->averagedTexture = true;
    box(averaged, material, 3.0f).mesh = standIn;
    hw.step();
    const auto near = pixelAt(cam, textured), far = pixelAt(cam, averaged);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(near[c], far[c], 4) << "channel " << c;
    EXPECT_GT(far[0], 100) << "the average should be lit, and warm and cold alike";
    EXPECT_GT(far[2], 100);
}

}
