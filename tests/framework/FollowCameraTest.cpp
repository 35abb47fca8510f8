/*
 * Checks that a camera shake is laid over the smooth follow without disturbing it, and that a new
 * target reaches the smooth follow. Both cameras start from the same place and chase the same
 * target, so the distance between them is the shake offset alone. Tests start a shake, move the
 * target or just step the world, and watch that distance grow and vanish.
 */
#include "platform/framework/FollowCamera.h"
#include "platform/render/SmoothFollow.h"
#include "tests/framework/FrameworkScene.h"

#include <cmath>

namespace {

// Two chase cameras on one target; only "Cam" carries the follow camera, so "Twin" shows where
// the smooth follow alone puts it.
class FollowCameraTest : public FrameworkScene {
protected:
    void load() {
        scene(R"([{"name": "Target", "rotation": [0, 30, 0]}, {"name": "Other", "position": [20, 0, 0]},
            {"name": "Cam", "position": [0, 5, -9], "components": [
                {"type": "SmoothFollow", "target": "@Target"}, {"type": "FollowCamera", "target": "@Target"}]},
            {"name": "Twin", "position": [0, 5, -9], "components": [{"type": "SmoothFollow", "target": "@Target"}]}])");
    }
    engine::FollowCamera& follow() { return get<engine::FollowCamera>("Cam"); }
    float apart() {
        return glm::distance(object("Cam").transform().position(), object("Twin").transform().position());
    }
    // Moves the target a little every frame so the smooth follow keeps easing.
    void walk(double seconds) {
        // The small margin keeps rounding in the summed clock from adding an extra frame.
        const double end = now() + seconds - 1e-6;
        while (now() < end) {
            object("Target").transform().Translate({0.05f, 0.0f, 0.08f});
            object("Target").transform().Rotate({0.0f, 1.0f, 0.0f});
            hw.step();
        }
    }
};

}

TEST_F(FollowCameraTest, TheShakeIsAnOffsetOnTopOfThePlacementThatLeavesNoTrace) {
    load();
    walk(0.5);
    EXPECT_LT(apart(), 1e-5f);
    follow().Shake(0.4f, 0.5f);
    float largest = 0.0f;
    const double end = now() + 0.45;
    while (now() < end) {
        walk(1.0 / 60.0);
        largest = std::max(largest, apart());
        // The offset may reach 0.4 on each axis, so the farthest corner is 0.4 times the root of
        // 3, about 0.69.
        EXPECT_LE(apart(), 0.4f * std::sqrt(3.0f) + 1e-4f);
    }
    EXPECT_GT(largest, 0.05f) << "it shook";
    walk(0.1);
    EXPECT_FALSE(follow().shaking());
    EXPECT_LT(apart(), 1e-4f) << "the chase camera's easing never saw the shake";
}

TEST_F(FollowCameraTest, ARequestWhileShakingIsIgnored) {
    load();
    follow().Shake(0.2f, 0.3f);
    hw.step();
    follow().Shake(5.0f, 10.0f);
    float largest = 0.0f;
    for (int frame = 0; frame < 15; ++frame) {
        hw.step();
        largest = std::max(largest, apart());
    }
    EXPECT_LE(largest, 0.2f * std::sqrt(3.0f) + 1e-4f) << "not the stronger shake";
    // By now the first shake's 0.3 seconds are over, while the refused one would have 10 to run.
    stepFor(0.2);
    EXPECT_FALSE(follow().shaking()) << "not the longer one either";
    follow().Shake(0.1f, 0.2f);
    EXPECT_TRUE(follow().shaking()) << "once still, it takes a new request";
}

TEST_F(FollowCameraTest, ShakesOfNoLengthDoNothing) {
    load();
    // NAN is in the list because a plain test for zero or less is false for it.
    for (float duration : {0.0f, -1.0f, NAN}) {
        follow().Shake(1.0f, duration);
        EXPECT_FALSE(follow().shaking()) << duration;
    }
}

TEST_F(FollowCameraTest, TheSmoothFollowChasesTheFollowCamerasTarget) {
    load();
    follow().target = &object("Other");
    hw.step();
    // The follow camera holds an object and the smooth follow a transform; the change is handed
    // over during the step.
    EXPECT_EQ(get<engine::SmoothFollow>("Cam").target, &object("Other").transform());
    EXPECT_EQ(get<engine::SmoothFollow>("Twin").target, &object("Target").transform());
}
