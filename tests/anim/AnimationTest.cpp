/*
 * Tests the component that plays clips by name and mixes them by weight. The fixture gives a
 * four-bone model two looping clips that hold -60 and 60 degrees and one that runs once, so the
 * yaw of a bone tells which clips are posing it and how strongly. Tests ask for a clip, step the
 * world a number of frames, then compare the clip's state (time and weight) and the bones.
 * Automatic play is off in the fixture, so nothing moves until a test asks.
 */
#include "tests/anim/AnimFixture.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using animtest::Bone;
using animtest::degreesBetween;
using animtest::yaw;
using animtest::yawClip;

namespace {

// The expected times below work out at 60 steps a second: 30 steps make 0.5 s.
constexpr float kFrame = test::HeadlessWorld::kFrame;

// Every bone of the model turned to `degrees`, throughout the clip.
std::shared_ptr<engine::AnimationClip> holdClip(const std::string& name, float degrees, bool loop = true) {
    std::vector<engine::BoneTrack> tracks;
    for (const char* bone : {"Hips", "Spine", "Head", "Leg"})
        tracks.push_back({bone, {{0.0f, {engine::eulerDegrees({0.0f, degrees, 0.0f})}}}});
    return std::make_shared<engine::AnimationClip>(name, 1.0f, loop, tracks);
}

// Spine and Leg are separate branches below Hips, which lets the mixing test tell a subtree from
// the rest of the model.
const std::vector<Bone> kBones{{"Hips"}, {"Spine", "Hips"}, {"Head", "Spine"}, {"Leg", "Hips"}};

class AnimationTest : public animtest::AnimTest {
protected:
    AnimationTest() : player(model("Person", kBones).AddComponent<engine::Animation>()) {
        player.clips = {holdClip("clip/left", -60.0f), holdClip("clip/right", 60.0f),
                        yawClip("clip/once", "Head", 0.0f, 90.0f, 0.5f, false)};
        player.playAutomatically = false;
    }
    // Yaw is local to the parent, so turning all the bones by 60 still reads 60 on the head and
    // not the sum down the chain.
    float yawOf(const std::string& name) { return yaw(bone(player.gameObject(), name)); }

    engine::Animation& player;
};

TEST_F(AnimationTest, PlaySwitchesAtOnceWithoutRewindingThePlayingClip) {
    EXPECT_FALSE(player.Play("clip/none"));
    EXPECT_TRUE(player.Play("clip/left"));
    hw.step(30);
    EXPECT_TRUE(player.Play("clip/left"));
    EXPECT_NEAR(player.state("clip/left")->time, 0.5f, 1e-4f);
    // Unlike a fade, this moves the whole weight at once, before any step has run.
    EXPECT_TRUE(player.Play("clip/right"));
    EXPECT_FALSE(player.IsPlaying("clip/left"));
    EXPECT_EQ(player.state("clip/left")->weight, 0.0f);
    EXPECT_EQ(player.state("clip/right")->weight, 1.0f);
    EXPECT_EQ(player.state("clip/right")->time, 0.0f);
    hw.step();
    EXPECT_NEAR(yawOf("Head"), 60.0f, 0.01f);
}

TEST_F(AnimationTest, CrossFadeMovesWeightsEvenlyOverItsLength) {
    player.Play("clip/left");
    hw.step(10);
    // 0.3 s is 18 frames. After 6 of them the weights are 2/3 and 1/3, which gives -60 * 2/3 + 60
    // * 1/3 = -20 degrees; after 9 the two clips cancel out at 0.
    player.CrossFade("clip/right", 0.3f);
    struct Expect {
        int frames; // since the cross-fade
        float left, right, headYaw;
    };
    // Runs on from one row to the next, because the frame counts are measured from the start of
    // the fade and not from the row before.
    int at = 0;
    for (const Expect& e : {Expect{6, 2.0f / 3.0f, 1.0f / 3.0f, -20.0f}, Expect{9, 0.5f, 0.5f, 0.0f},
                            Expect{18, 0.0f, 1.0f, 60.0f}, Expect{30, 0.0f, 1.0f, 60.0f}}) {
        for (; at < e.frames; ++at) {
            // The patrol asks for its gait every frame: that neither restarts nor holds up the fade.
            player.CrossFade("clip/right", 0.3f);
            hw.step();
        }
        EXPECT_NEAR(player.state("clip/left")->weight, e.left, 1e-4f) << e.frames;
        EXPECT_NEAR(player.state("clip/right")->weight, e.right, 1e-4f) << e.frames;
        EXPECT_NEAR(yawOf("Head"), e.headYaw, 0.05f) << e.frames;
    }
    EXPECT_FALSE(player.IsPlaying("clip/left")) << "faded out";
    // Also shows that the repeated requests did not rewind the clip, which has run for all 30
    // frames.
    EXPECT_NEAR(player.state("clip/right")->time, 30 * kFrame, 1e-4f) << "started from its beginning";
}

TEST_F(AnimationTest, FadeWithNothingPlayingStartsFromTheRestPose) {
    // Half of a 12-frame fade is done after 6 frames. The weight still missing goes to the rest
    // pose at 0 degrees, so the head is at 30 and not yet at 60.
    player.CrossFade("clip/right", 0.2f);
    hw.step(6);
    EXPECT_NEAR(player.state("clip/right")->weight, 0.5f, 1e-4f);
    EXPECT_NEAR(yawOf("Head"), 30.0f, 0.05f);
}

TEST_F(AnimationTest, CrossFadeToThePlayingClipLetsItRunOn) {
    player.Play("clip/left");
    hw.step(20);
    // Fading a clip into itself must neither rewind it nor dip its weight.
    player.CrossFade("clip/left", 0.2f);
    EXPECT_NEAR(player.state("clip/left")->time, 20 * kFrame, 1e-4f);
    EXPECT_EQ(player.state("clip/left")->weight, 1.0f);
}

TEST_F(AnimationTest, EachStateKeepsItsOwnSpeed) {
    // A state can be set up before its clip is first played, and playing keeps the speed. The 15
    // frames are 0.25 s, which gives 0.5 s at double speed and 0.125 s at half speed.
    player.state("clip/left")->speed = 2.0f;
    player.state("clip/right")->speed = 0.5f;
    player.Play("clip/left");
    hw.step(15);
    EXPECT_NEAR(player.state("clip/left")->time, 0.5f, 1e-4f);
    player.Play("clip/right");
    hw.step(15);
    EXPECT_NEAR(player.state("clip/right")->time, 0.125f, 1e-4f);
}

TEST_F(AnimationTest, MixingBoneLimitsTheStateToItsSubtree) {
    struct Case {
        bool recursive;
        float spine, head, leg;
    };
    for (const Case& c : {Case{true, 60.0f, 60.0f, 0.0f}, Case{false, 60.0f, 0.0f, 0.0f}}) {
        // Both rounds use the same state and bone, so the second call has to replace the first
        // choice: the head, posed in round one, must go back to rest in round two.
        player.state("clip/right")->AddMixingTransform(bone(player.gameObject(), "Spine"), c.recursive);
        player.Play("clip/right");
        hw.step();
        EXPECT_NEAR(yawOf("Spine"), c.spine, 0.01f) << c.recursive;
        EXPECT_NEAR(yawOf("Head"), c.head, 0.01f) << c.recursive;
        EXPECT_NEAR(yawOf("Leg"), c.leg, 0.01f) << c.recursive;
        EXPECT_NEAR(yawOf("Hips"), 0.0f, 0.01f) << c.recursive;
    }
}

TEST_F(AnimationTest, ClipThatDoesNotLoopHoldsItsLastPoseAndStops) {
    player.Play("clip/once");
    // 29 frames are 0.483 s, just short of the clip's 0.5 s; the next ten carry it past the end.
    hw.step(29);
    EXPECT_TRUE(player.IsPlaying("clip/once"));
    hw.step(10);
    EXPECT_FALSE(player.IsPlaying("clip/once"));
    EXPECT_NEAR(yawOf("Head"), 90.0f, 0.01f);
    // Asking for a clip that has ended starts it over, while asking for one still playing lets it
    // run on.
    EXPECT_TRUE(player.Play("clip/once"));
    hw.step();
    EXPECT_NEAR(player.state("clip/once")->time, kFrame, 1e-6f) << "played again from its beginning";
}

TEST_F(AnimationTest, DefaultClipPlaysUnlessSomethingElseWasAsked) {
    struct Case {
        const char* name;
        bool automatically;
        std::string asked; // before the first step
        std::string playing;
        float headYaw;
    };
    for (const Case& c : {Case{"Automatic", true, "", "clip/left", -60.0f}, Case{"Off", false, "", "", 0.0f},
                          Case{"Asked", true, "clip/right", "clip/right", 60.0f}}) {
        auto& p = model("Other", kBones).AddComponent<engine::Animation>();
        // The default clip is not in the list below, yet it can be played and asked about by its
        // name like the others.
        p.clip = holdClip("clip/left", -60.0f);
        p.clips = {holdClip("clip/right", 60.0f)};
        p.playAutomatically = c.automatically;
        // Asked before the first step, which is when the default clip would start; a fade of zero
        // length switches at once.
        if (!c.asked.empty()) p.CrossFade(c.asked, 0.0f);
        hw.step();
        EXPECT_EQ(p.IsPlaying("clip/left"), c.playing == "clip/left") << c.name;
        EXPECT_EQ(p.IsPlaying("clip/right"), c.playing == "clip/right") << c.name;
        EXPECT_NEAR(yaw(bone(p.gameObject(), "Head")), c.headYaw, 0.01f) << c.name;
        hw.world().Destroy(p.gameObject());
        hw.step();
    }
}

TEST_F(AnimationTest, LateUpdatePoseLastsOneFrame) {
    player.Play("clip/left");
    engine::Transform& head = bone(player.gameObject(), "Head");
    auto& late = hw.world().createObject("Poser").AddComponent<animtest::LateTurn>();
    late.bone = &head;
    late.rotation = engine::eulerDegrees({0.0f, 0.0f, 45.0f});
    late.active = true;
    hw.step(3);
    // Compares world rotations, as the late pose is set in world space while the hips and spine
    // above the head are turned too.
    EXPECT_LT(degreesBetween(head.rotation(), late.rotation), 0.01f);
    late.active = false;
    hw.step();
    EXPECT_NEAR(yawOf("Head"), -60.0f, 0.01f);
    // The yaw alone could hide a leftover tilt from the late pose, so the whole rotation is
    // compared as well.
    EXPECT_LT(degreesBetween(head.localRotation, engine::eulerDegrees({0.0f, -60.0f, 0.0f})), 0.01f);
}

TEST_F(AnimationTest, AnimatorAndClipPlayerOnOneModelBothPoseFromItsRestPose) {
    // Both note the rest pose before either poses, whatever their order: the clip player, stepped
    // last, shows its clip as it is, not on top of the animator's pose.
    auto controller = std::make_shared<engine::AnimatorController>("Test");
    controller->addState("Turned", holdClip("clip/turned", 30.0f));
    auto& animator = player.gameObject().AddComponent<engine::Animator>();
    animator.controller = controller;
    player.Play("clip/left");
    hw.step(3);
    // Added to the animator's 30 degrees, the clip would show -30 here.
    EXPECT_NEAR(yawOf("Head"), -60.0f, 0.01f);
}

}
