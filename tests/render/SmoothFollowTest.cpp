#include "tests/support/HeadlessWorld.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SmoothFollow.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Vec3;

class SmoothFollowTest : public ::testing::Test {
protected:
    SmoothFollowTest()
        : target(hw.world().createObject("Bull").transform()),
          follow(hw.world().createObject("Camera").AddComponent<engine::SmoothFollow>()) {
        target.localPosition = {10.0f, 0.0f, 5.0f};
        follow.target = &target;
        follow.distance = 6.0f;
        follow.height = 3.0f;
    }
    engine::Transform& camera() { return follow.transform(); }
    float cameraHeading() { return std::remainder(camera().eulerAngles().y, 360.0f); }
    // The camera looks straight at the point above the target's origin.
    void expectLooksAtTarget() {
        const Vec3 toTarget =
            glm::normalize(target.position() + engine::kUp * follow.lookHeight - camera().position());
        EXPECT_NEAR(glm::dot(camera().forward(), toTarget), 1.0f, 1e-4f);
    }

    test::HeadlessWorld hw;
    engine::Transform& target;
    engine::SmoothFollow& follow;
};

TEST_F(SmoothFollowTest, StartsBehindAndAboveItsTarget) {
    hw.step();
    const Vec3 p = camera().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.y, 3.0f, 1e-4f);
    EXPECT_NEAR(p.z, -1.0f, 1e-4f);
    expectLooksAtTarget();
}

TEST_F(SmoothFollowTest, SwingsRoundAfterATurnWithALag) {
    hw.step();
    target.setEulerAngles({0.0f, 90.0f, 0.0f});
    hw.step();
    const float early = cameraHeading();
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(early, 45.0f);
    expectLooksAtTarget();
    hw.stepSeconds(5.0);
    EXPECT_NEAR(cameraHeading(), 90.0f, 0.5f);
    // Now behind the target again, which faces +X.
    EXPECT_NEAR(camera().position().x, 4.0f, 0.1f);
    EXPECT_NEAR(camera().position().z, 5.0f, 0.1f);
}

TEST_F(SmoothFollowTest, TurnsTheShortWayRoundPastBehind) {
    target.setEulerAngles({0.0f, 170.0f, 0.0f});
    hw.step();
    target.setEulerAngles({0.0f, -170.0f, 0.0f});
    hw.step();
    // From 170 to 190 degrees is 20 degrees on, not 340 back.
    const float heading = std::fmod(camera().eulerAngles().y + 360.0f, 360.0f);
    EXPECT_GT(heading, 170.0f);
    EXPECT_LT(heading, 190.0f);
}

TEST_F(SmoothFollowTest, RisesToTheHeightEventually) {
    hw.step();
    target.localPosition.y = 4.0f;
    hw.step();
    EXPECT_GT(camera().position().y, 3.0f);
    EXPECT_LT(camera().position().y, 7.0f);
    hw.stepSeconds(5.0);
    EXPECT_NEAR(camera().position().y, 7.0f, 0.01f);
}

TEST_F(SmoothFollowTest, StaysPutWithoutATargetOrOnceItIsGone) {
    hw.step();
    const Vec3 before = camera().position();
    hw.world().Destroy(target.gameObject());
    hw.step(3);
    EXPECT_EQ(camera().position(), before);
}

// A wall across the line from the target's look point (10, 1, 5) back to where the camera wants to be
// (10, 3, -1): its near face at z = 1.
class SmoothFollowWallTest : public SmoothFollowTest {
protected:
    SmoothFollowWallTest() : wall(hw.world().createObject("Wall")) {
        follow.lookHeight = 1.0f;
        wall.transform().localPosition = {10.0f, 2.0f, 0.5f};
        wall.AddComponent<engine::BoxCollider>().size = {20.0f, 4.0f, 1.0f};
    }
    float gap() { return camera().position().z - 1.0f; }
    engine::GameObject& wall;
};

TEST_F(SmoothFollowWallTest, StopsShortOfAWallAndEasesBackOnceItIsGone) {
    hw.step();
    EXPECT_GE(gap(), follow.clearance - 0.02f); // the sphere round the camera touches the wall at most
    EXPECT_LT(gap(), follow.clearance + 0.1f);
    expectLooksAtTarget();
    wall.SetActive(false);
    hw.step();
    EXPECT_GT(camera().position().z, -1.0f + 0.5f); // not back in one frame
    EXPECT_LT(gap(), follow.clearance + 0.5f);
    hw.stepSeconds(5.0);
    EXPECT_NEAR(camera().position().z, -1.0f, 0.05f);
    EXPECT_NEAR(camera().position().y, 3.0f, 0.05f);
}

TEST_F(SmoothFollowWallTest, PulledInFromAPivotItLooksDownOverTheTarget) {
    follow.pivotHeight = 2.5f;
    hw.step();
    EXPECT_GE(gap(), follow.clearance - 0.02f);
    EXPECT_GE(camera().position().y, 2.5f);
    expectLooksAtTarget();
}

// Pulled in close over the target, the camera looks ahead of it rather than steeply down at its back,
// and still has the target's front, its head and forelegs, in the middle of its view (a 60 degree
// field).
TEST_F(SmoothFollowWallTest, PulledInCloseItLooksAheadNotSteeplyDown) {
    follow.pivotHeight = 2.8f;
    follow.lookHeight = 1.2f;
    wall.transform().localPosition = {10.0f, 2.0f, 3.5f}; // near face at z = 3: the camera comes right in
    const auto pitchDown = [&] { return glm::degrees(std::asin(-camera().forward().y)); };
    hw.step();
    EXPECT_GT(pitchDown(), 50.0f) << "looking at the target from so close";
    follow.lookAhead = 0.3f;
    hw.step();
    EXPECT_LT(pitchDown(), 40.0f);
    for (const Vec3& part : {Vec3(0, 1.2f, 1.4f), Vec3(0, 0.3f, 1.4f)}) {
        const Vec3 to = glm::normalize(target.position() + part - camera().position());
        EXPECT_LT(glm::degrees(std::acos(glm::dot(to, camera().forward()))), 20.0f) << "the target in view";
    }
}

TEST_F(SmoothFollowWallTest, APivotInsideTheSceneryFallsBackToTheLookPoint) {
    follow.pivotHeight = 2.5f;
    engine::GameObject& roof = hw.world().createObject("Roof");
    roof.transform().localPosition = {10.0f, 2.6f, 5.0f};
    roof.AddComponent<engine::BoxCollider>().size = {4.0f, 0.4f, 4.0f};
    hw.step();
    EXPECT_LT(camera().position().y, 2.4f); // pulled in from the look point, under the roof
    EXPECT_GE(gap(), follow.clearance - 0.02f);
}

TEST_F(SmoothFollowWallTest, ComesInAtOnceWhenAWallAppears) {
    wall.SetActive(false);
    hw.step();
    EXPECT_NEAR(camera().position().z, -1.0f, 1e-3f);
    wall.SetActive(true);
    hw.step();
    EXPECT_GE(gap(), follow.clearance - 0.02f);
}

TEST_F(SmoothFollowWallTest, BodiesAndTriggersDoNotPushItIn) {
    wall.SetActive(false);
    engine::GameObject& crate = hw.world().createObject("Crate");
    crate.transform().localPosition = {10.0f, 2.0f, 0.5f};
    crate.AddComponent<engine::BoxCollider>().size = {4.0f, 4.0f, 1.0f};
    crate.AddComponent<engine::Rigidbody>().useGravity = false;
    engine::GameObject& zone = hw.world().createObject("Zone");
    zone.transform().localPosition = {10.0f, 2.0f, 2.0f};
    auto& sensor = zone.AddComponent<engine::BoxCollider>();
    sensor.size = {4.0f, 4.0f, 1.0f};
    sensor.isTrigger = true;
    hw.step(2);
    EXPECT_NEAR(camera().position().z, -1.0f, 1e-3f);
}

}
