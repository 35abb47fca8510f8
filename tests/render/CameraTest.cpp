/*
 * Checks how a camera turns world points into viewport and screen coordinates, which camera counts
 * as the main one, which cameras are drawn and in what order, and that scene loading refuses view
 * settings nothing could be drawn with. The fixture tests put cameras into a headless world
 * through one helper and then change the camera's public fields before asking it anything. The
 * scene test goes through JSON files on disk instead, so it builds its own world over a temporary
 * folder.
 */
#include "tests/support/HeadlessWorld.h"

#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Camera;
using engine::Vec3;

// A camera at `position` turned by Euler `degrees`, in a world of its own.
class CameraTest : public ::testing::Test {
protected:
    // The world in hw owns the camera, so the reference holds only while the fixture lives.
    // Googletest makes a new fixture for each test, which is why a test can count on starting
    // without cameras.
    Camera& camera(const Vec3& position, const Vec3& degrees, const std::string& name = "Camera") {
        engine::GameObject& o = hw.world().createObject(name);
        o.transform().localPosition = position;
        o.transform().setEulerAngles(degrees);
        return o.AddComponent<Camera>();
    }
    test::HeadlessWorld hw;
};

struct ProjectionCase {
    const char* name;
    Vec3 cameraAt;
    Vec3 cameraTurn;
    Vec3 point;
    Vec3 expected; // viewport x, y (0..1 from the lower left) and distance in front
};

// Googletest finds this by argument-dependent lookup and shows the case's name on failure; without
// it the struct would be printed as raw bytes.
void PrintTo(const ProjectionCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectionTest : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(ProjectionTest, PutsThePointWhereTheViewShowsIt) {
    const ProjectionCase& c = GetParam();
    Camera& cam = camera(c.cameraAt, c.cameraTurn);
    // With an aspect of 1 this makes the half-width and half-height of the view equal to the
    // distance, so the expected values can be worked out by hand.
    cam.fieldOfView = 90.0f; // the edges of the view are at 45 degrees
    const Vec3 v = cam.WorldToViewportPoint(c.point, 1.0f);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
}

// LeftHalf: -2.5 at distance 5 is -0.5 of the half-width, and 0.5 - 0.5 / 2 gives 0.25. Turned 90
// degrees, the camera looks along +X, so {4, 0, 2} lies 4 in front and 2 to the left: again 0.25.
// Distance keeps its sign, which is how a caller tells a point behind the camera from one ahead.
INSTANTIATE_TEST_SUITE_P(
    Points, ProjectionTest,
    ::testing::Values(
        ProjectionCase{"StraightAhead", {0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0.5f, 0.5f, 5.0f}},
        ProjectionCase{"RightEdge", {0, 0, 0}, {0, 0, 0}, {5, 0, 5}, {1.0f, 0.5f, 5.0f}},
        ProjectionCase{"LeftHalf", {0, 0, 0}, {0, 0, 0}, {-2.5f, 0, 5}, {0.25f, 0.5f, 5.0f}},
        ProjectionCase{"TopEdge", {0, 0, 0}, {0, 0, 0}, {0, 5, 5}, {0.5f, 1.0f, 5.0f}},
        ProjectionCase{"TurnedRightSeesPlusX", {1, 2, 3}, {0, 90, 0}, {5, 2, 3}, {0.5f, 0.5f, 4.0f}},
        ProjectionCase{"TurnedRightHasPlusZOnTheLeft", {0, 0, 0}, {0, 90, 0}, {4, 0, 2}, {0.25f, 0.5f, 4.0f}},
        ProjectionCase{"PitchedDownSeesTheGround", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10.0f}},
        ProjectionCase{"BehindIsNegative", {0, 0, 0}, {0, 0, 0}, {0, 0, -3}, {0.5f, 0.5f, -3.0f}}));

TEST_F(CameraTest, WideScreensSeeFurtherSideways) {
    Camera& cam = camera({0, 0, 0}, {0, 0, 0});
    cam.fieldOfView = 90.0f;
    // At 16:9 the horizontal half-width at distance 1 is 16/9.
    EXPECT_NEAR(cam.WorldToViewportPoint({16.0f / 9.0f, 0, 1}, 16.0f / 9.0f).x, 1.0f, 1e-4f);
    EXPECT_NEAR(cam.aspectFor(1280, 720), 16.0f / 9.0f, 1e-5f);
}

TEST_F(CameraTest, ScreenPointsFallInsideTheCamerasPartOfTheScreen) {
    Camera& cam = camera({0, 0, 0}, {0, 0, 0});
    cam.viewportPosition = {0.5f, 0.0f};
    cam.viewportSize = {0.5f, 0.5f};
    // The view covers x 400 to 800 and y 0 to 300, measured from the lower left, so a point
    // straight ahead lands at 600, 150.
    const Vec3 centre = cam.WorldToScreenPoint({0, 0, 10}, 800, 600);
    EXPECT_NEAR(centre.x, 600.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 150.0f, 1e-3f);
    // The aspect comes from the camera's own part, 400 x 300, not from the whole screen.
    EXPECT_NEAR(cam.aspectFor(800, 600), 4.0f / 3.0f, 1e-5f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraThenTheFirstEnabled) {
    EXPECT_EQ(Camera::main(hw.world()), nullptr);
    Camera& first = camera({0, 0, 0}, {0, 0, 0}, "First");
    Camera& tagged = camera({0, 0, 0}, {0, 0, 0}, "Tagged");
    EXPECT_EQ(Camera::main(hw.world()), &first);
    tagged.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(hw.world()), &tagged);
    // The tag alone is not enough: a disabled camera is passed over, and so is one on an inactive
    // object.
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(hw.world()), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(hw.world()), nullptr);
}

// Created in the order low, minimap, side, so a list in creation order would fail.
TEST_F(CameraTest, DrawOrderRunsByDepthFromTheLastFullScreenCamera) {
    Camera& low = camera({0, 0, 0}, {0, 0, 0}, "Low");
    Camera& minimap = camera({0, 0, 0}, {0, 0, 0}, "Minimap");
    Camera& side = camera({0, 0, 0}, {0, 0, 0}, "Side");
    low.depth = -1;
    side.depth = 1;
    minimap.depth = 5;
    minimap.viewportPosition = {0.75f, 0.75f};
    minimap.viewportSize = {0.25f, 0.25f};
    // The side camera covers the screen and draws after the low one, which is then not drawn at all.
    EXPECT_EQ(Camera::drawOrder(hw.world()), (std::vector<Camera*>{&side, &minimap}));
    // Now low is the last camera to cover the screen, so it is drawn again; the minimap covers
    // only a corner and hides nothing.
    side.gameObject().SetActive(false);
    EXPECT_EQ(Camera::drawOrder(hw.world()), (std::vector<Camera*>{&low, &minimap}));
    minimap.setEnabled(false);
    low.setEnabled(false);
    EXPECT_TRUE(Camera::drawOrder(hw.world()).empty());
}

TEST(CameraSceneTest, RefusesAViewThatCannotBeDrawn) {
    // Declared before the world so that the folder outlives it.
    test::TempDir content;
    test::HeadlessWorld hw(content.path());
    for (const char* fields : {R"("fieldOfView": 0)", R"("nearClipPlane": 0)", R"("farClipPlane": 0.1)",
                               R"("viewportSize": [0, 1])"}) {
        // Each round overwrites the same scene with a single bad field.
        content.write("scenes/Bad.json", std::string(R"({"objects": [{"name": "Cam", "components": [
            {"type": "Camera", )") + fields + "}]}]}");
        EXPECT_THROW(hw.world().loadSceneNow("Bad"), engine::SceneError) << fields;
    }
}

}
