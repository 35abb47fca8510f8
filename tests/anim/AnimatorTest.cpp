/*
 * Tests the state machine player: it runs one state of a controller at a time, follows
 * transitions, blends from the old pose to the new and writes the result to the bones. Most tests
 * build a model, give it the shared test controller, request a state or set a parameter, step the
 * world, then read the state's time and the bones. Requests change the current state at once,
 * while transitions are taken during a step. Later fixtures cover loading from a scene file and
 * the headless mode that poses only some bones.
 */
#include "tests/anim/AnimFixture.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Rig.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using animtest::Bone;
using animtest::degreesBetween;
using animtest::yaw;
using animtest::yawClip;
using engine::AnimatorController;
using Transition = AnimatorController::Transition;

namespace {

constexpr float kFrame = test::HeadlessWorld::kFrame;

// States: "Idle" (looping, the head turns 0 -> 40 degrees over 2 s), "Walk" (looping, head -80, spine
// 30), "Once" (0.5 s, head 0 -> 90, then back to "Idle"), "Move" (head 20). "go" switches Idle <-> Move.
std::shared_ptr<AnimatorController> testController(float walkSpeed = 1.0f) {
    auto c = std::make_shared<AnimatorController>("TestController");
    // The blend used by Play, six frames long; CrossFade brings its own length.
    c->blendTime = 0.1f;
    // Has to be added first, since an animator begins in its controller's first state.
    c->addState("Idle", yawClip("idle", "Head", 0.0f, 40.0f, 2.0f, true));
    auto walk = yawClip("walk", "Head", -80.0f, -80.0f, 1.0f, true);
    // The helper makes clips with a single track, so the walk is built again from its head track
    // and one for the spine. No other state here moves the spine, which makes it show whether a
    // bone goes back to rest.
    walk = std::make_shared<engine::AnimationClip>(
        "walk", 1.0f, true,
        std::vector<engine::BoneTrack>{walk->tracks()[0],
                                       {"Spine", {{0.0f, {engine::eulerDegrees({0.0f, 30.0f, 0.0f})}}}}});
    c->addState("Walk", walk, walkSpeed);
    c->addState("Once", yawClip("once", "Head", 0.0f, 90.0f, 0.5f, false));
    c->addParameter("go", false);
    c->addParameter("flag", true);
    // The zero here and on the two transitions below means no blend, so the pose changes fully in
    // the step that takes them.
    c->addTransition(Transition::atEndOf("Once", "Idle", 0.0f));
    c->addState("Move", yawClip("move", "Head", 20.0f, 20.0f, 1.0f, true));
    c->addTransition(Transition::onBool("Idle", "Move", "go", true, 0.0f));
    c->addTransition(Transition::onBool("Move", "Idle", "go", false, 0.0f));
    return c;
}

const std::vector<Bone> kBones{{"Hips"}, {"Spine", "Hips"}, {"Head", "Spine"}, {"Tail", "Hips"}};

class AnimatorTest : public animtest::AnimTest {
protected:
    // Each animator gets a controller of its own, set before the first step.
    engine::Animator& animated(const std::string& name = "Model") {
        engine::GameObject& m = model(name, kBones);
        auto& a = m.AddComponent<engine::Animator>();
        a.controller = testController();
        return a;
    }
};

TEST_F(AnimatorTest, PlayingStateRunsOnAndAnotherStartsFromItsBeginning) {
    engine::Animator& a = animated();
    EXPECT_EQ(a.currentState(), "Idle") << "a controller starts in its first state";
    a.Play("Walk");
    hw.step(30);
    EXPECT_NEAR(a.currentStateTime(), 0.5f, 1e-4f);
    a.Play("Walk");
    EXPECT_NEAR(a.currentStateTime(), 0.5f, 1e-4f) << "a request for the playing state lets it run on";
    a.CrossFade("Walk", 0.3f);
    EXPECT_NEAR(a.currentStateTime(), 0.5f, 1e-4f);
    // Read before any step runs: the switch itself puts the new state at time 0 and the next step
    // advances it.
    a.Play("Idle");
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_EQ(a.currentStateTime(), 0.0f);
    hw.step();
    EXPECT_NEAR(a.currentStateTime(), kFrame, 1e-6f);
    a.Play("Walk");
    EXPECT_EQ(a.currentStateTime(), 0.0f) << "a state played before starts again from its beginning";
}

TEST_F(AnimatorTest, UnknownStateChangesNothingAndIsLoggedOnce) {
    engine::Animator& a = animated();
    a.Play("Walk");
    hw.step(3);
    a.Play("Gallop");
    a.Play("Gallop");
    EXPECT_TRUE(a.IsInState("Walk"));
    EXPECT_NEAR(a.currentStateTime(), 3 * kFrame, 1e-6f);
    int warnings = 0;
    // Two identical requests must leave one line in the log, and that line has to name the state,
    // the object and the controller so the mistake can be found.
    for (const auto& line : hw.world().log().lines())
        if (line.text.find("\"Gallop\"") != std::string::npos) {
            ++warnings;
            EXPECT_NE(line.text.find("Model"), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("TestController"), std::string::npos) << line.text;
        }
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, BoolParametersReadTheirDefaultUntilSet) {
    engine::Animator& a = animated();
    EXPECT_TRUE(a.GetBool("flag"));
    EXPECT_FALSE(a.GetBool("go"));
    // A parameter the controller does not have reads as false.
    EXPECT_FALSE(a.GetBool("nothing"));
    a.SetBool("flag", false);
    a.SetBool("go", true);
    EXPECT_FALSE(a.GetBool("flag"));
    EXPECT_TRUE(a.GetBool("go"));
}

TEST_F(AnimatorTest, FollowsBoolTransitionsBothWays) {
    engine::Animator& a = animated();
    hw.step(2);
    EXPECT_TRUE(a.IsInState("Idle"));
    a.SetBool("go", true);
    // Setting the parameter does not change the state by itself; the next step does. Within that
    // step the old state's time advances before the transition is taken, so the new state is still
    // at 0.
    hw.step();
    EXPECT_TRUE(a.IsInState("Move"));
    EXPECT_EQ(a.currentStateTime(), 0.0f) << "taken in this frame's step, so it has not advanced yet";
    hw.step(5);
    EXPECT_TRUE(a.IsInState("Move"));
    a.SetBool("go", false);
    hw.step();
    EXPECT_TRUE(a.IsInState("Idle"));
}

TEST_F(AnimatorTest, ReturnsToAnotherStateAtTheEndOfItsClip) {
    engine::Animator& a = animated();
    a.Play("Once");
    hw.step(29); // 0.483 s of 0.5
    EXPECT_TRUE(a.IsInState("Once"));
    EXPECT_LT(a.normalizedTime(), 1.0f);
    // Frame 31 is at 0.517 s, past the clip's end, so the transition has been taken by then.
    hw.step(2);
    EXPECT_TRUE(a.IsInState("Idle"));
}

struct BlendCase {
    const char* name;
    float blend;
    float largestStep; // of the head between two frames, as a share of the whole change
};

void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

// The base fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class AnimatorBlendTest : public AnimatorTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(AnimatorBlendTest, NewStateBlendsInFromThePoseShown) {
    engine::Animator& a = animated();
    engine::Transform& head = bone(a.gameObject(), "Head");
    // Half a second of a turn of 40 degrees in 2 s.
    hw.step(30); // Idle has turned the head 10 degrees
    const engine::Quat before = head.localRotation;
    // About 90 degrees, from 10 to -80. An even blend over six frames moves 15 of them in each
    // frame, a share of 1/6, while a cut moves all of them in one.
    const float whole = degreesBetween(before, engine::eulerDegrees({0.0f, -80.0f, 0.0f}));
    a.CrossFade("Walk", GetParam().blend);
    float largest = 0.0f;
    engine::Quat last = before;
    // Twelve frames are twice the longer blend, so the loop sees both the largest step and the
    // settled pose.
    for (int i = 0; i < 12; ++i) {
        hw.step();
        largest = std::max(largest, degreesBetween(last, head.localRotation));
        last = head.localRotation;
    }
    EXPECT_NEAR(largest / whole, GetParam().largestStep, 0.02f);
    EXPECT_NEAR(yaw(head), -80.0f, 0.01f) << "the blend is over after its time";
}

INSTANTIATE_TEST_SUITE_P(Blends, AnimatorBlendTest,
                         ::testing::Values(BlendCase{"Blended", 0.1f, 1.0f / 6.0f}, // 0.1 s is six frames
                                           BlendCase{"Cut", 0.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, InterruptedBlendStartsFromThePoseShownThen) {
    engine::Animator& a = animated();
    engine::Transform& head = bone(a.gameObject(), "Head");
    hw.step(30);
    a.Play("Walk");
    // The head is now near -35 degrees. Blending on from there towards the start of "Once" moves
    // it some 6 degrees in the next frame; starting over from the walk's own -80 would make it
    // jump about 30.
    hw.step(3); // halfway from about 10 to -80 degrees
    const engine::Quat shown = head.localRotation;
    a.Play("Once");
    hw.step();
    EXPECT_LT(degreesBetween(shown, head.localRotation), 10.0f);
}

TEST_F(AnimatorTest, SpeedsScaleTheStateTime) {
    struct Case {
        float animatorSpeed;
        float stateSpeed;
        float expected; // after one second
    };
    // The two speeds multiply: 2 * 0.25 gives 0.5 s after one second. The walk is a loop of 1 s,
    // so the row expecting 2 also shows that the state's time counts on past the clip's length
    // without wrapping.
    for (const Case& c : {Case{1.0f, 1.0f, 1.0f}, Case{2.0f, 1.0f, 2.0f}, Case{1.0f, 0.5f, 0.5f},
                          Case{2.0f, 0.25f, 0.5f}, Case{0.0f, 1.0f, 0.0f}}) {
        engine::GameObject& m = model("Model", kBones);
        auto& a = m.AddComponent<engine::Animator>();
        a.controller = testController(c.stateSpeed);
        a.speed = c.animatorSpeed;
        a.Play("Walk");
        hw.step(60);
        EXPECT_NEAR(a.currentStateTime(), c.expected, 1e-4f) << c.animatorSpeed << " x " << c.stateSpeed;
        hw.world().Destroy(m);
    }
}

TEST_F(AnimatorTest, AdvancesOnlyWhileRunning) {
    engine::Animator& a = animated();
    hw.step(6);
    EXPECT_NEAR(a.currentStateTime(), 6 * kFrame, 1e-6f) << "once a frame";
    // Tries both ways of stopping in turn, first the component switched off and then the component
    // on but its object inactive. The clock must stand still through both.
    a.setEnabled(false);
    hw.step(6);
    a.setEnabled(true);
    a.gameObject().SetActive(false);
    hw.step(6);
    EXPECT_NEAR(a.currentStateTime(), 6 * kFrame, 1e-6f);
}

TEST_F(AnimatorTest, FindsHumanBonesByNameBelowItsAvatarRoot) {
    engine::GameObject& body =
        model("Body", {{"Hips"}, {"Spine", "Hips"}, {"Head", "Spine"}, {"LeftHand", "Spine"}});
    // Lives in the same world with a bone the body lacks, to show that the search does not leave
    // the avatar root.
    model("Stranger", {{"RightHand"}});
    engine::GameObject& holder = hw.world().createObject("Holder");
    auto& a = holder.AddComponent<engine::Animator>();
    a.controller = testController();
    EXPECT_EQ(a.GetBoneTransform(engine::HumanBone::Head), nullptr) << "nothing below its own object";
    // Until this is set the search starts at the animator's own object. The earlier failed lookup
    // must not be remembered, or the head would stay missing.
    a.avatarRoot = &body;
    EXPECT_EQ(a.GetBoneTransform(engine::HumanBone::Head), &bone(body, "Head"));
    EXPECT_EQ(a.GetBoneTransform(engine::HumanBone::LeftHand), &bone(body, "LeftHand"));
    EXPECT_EQ(a.GetBoneTransform(engine::HumanBone::Hips), &bone(body, "Hips"));
    EXPECT_EQ(a.GetBoneTransform(engine::HumanBone::RightHand), nullptr) << "not below the avatar root";
    EXPECT_EQ(a.GetBoneTransform(engine::HumanBone::LeftFoot), nullptr) << "the model has none";
}

TEST_F(AnimatorTest, PosesTheBonesBelowItsAvatarRoot) {
    engine::GameObject& body = model("Body", kBones);
    auto& a = hw.world().createObject("Holder").AddComponent<engine::Animator>();
    a.controller = testController();
    a.avatarRoot = &body;
    a.Play("Walk");
    hw.step();
    // Reached in a single step despite the blend of six frames: the state was requested before
    // anything had been posed, so there is no shown pose to blend from.
    EXPECT_NEAR(yaw(bone(body, "Head")), -80.0f, 0.01f);
}

TEST_F(AnimatorTest, LateUpdatePoseLastsOneFrame) {
    engine::Animator& a = animated();
    // Runs in step with the first model and gives the pose to expect after the override ends,
    // whatever the clip's time is by then.
    engine::Animator& twin = animated("Twin"); // the same, never overridden
    engine::Transform& head = bone(a.gameObject(), "Head");
    auto& late = hw.world().createObject("Poser").AddComponent<animtest::LateTurn>();
    late.bone = &head;
    late.rotation = engine::eulerDegrees({30.0f, 0.0f, 0.0f});
    hw.step(10);
    late.active = true;
    hw.step(5);
    EXPECT_LT(degreesBetween(head.rotation(), late.rotation), 0.01f) << "the late pose wins for its frame";
    late.active = false;
    hw.step();
    EXPECT_LT(degreesBetween(head.localRotation, bone(twin.gameObject(), "Head").localRotation), 1e-3f)
        << "the next frame poses from the clip again";
}

TEST_F(AnimatorTest, SameRequestsGiveTheSamePose) {
    // The requests are timed to cross the harder paths: the walk is interrupted four frames into
    // its blend of six, "Once" runs out within its 40 frames and returns to "Idle", and then the
    // parameter moves it on to "Move".
    auto run = [](test::HeadlessWorld& world) {
        engine::GameObject& root = animtest::buildModel(world.world(), "Model", kBones);
        auto& a = root.AddComponent<engine::Animator>();
        a.controller = testController();
        world.step(17);
        a.Play("Walk");
        world.step(4);
        a.Play("Once");
        world.step(40);
        a.SetBool("go", true);
        world.step(3);
        std::vector<engine::Quat> pose;
        for (const char* name : {"Hips/Spine", "Hips/Spine/Head"})
            pose.push_back(root.transform().Find(name)->localRotation);
        return pose;
    };
    test::HeadlessWorld other;
    // The fixture has already done this for its own world; without it the second run would leave
    // the bones unposed.
    animtest::poseEveryBone(other);
    // Compares exactly, with no tolerance: the same requests on the same frames must give
    // identical numbers.
    EXPECT_EQ(run(hw), run(other));
}

TEST_F(AnimatorTest, CopyPosesItsOwnBonesFromTheOriginalsRestPose) {
    engine::Animator& a = animated();
    a.Play("Walk");
    hw.step(5);
    // Copied in the middle of the walk, with the spine turned 30 degrees. The copy has to take
    // over the rest pose the original noted, or it would treat those 30 degrees as rest.
    engine::GameObject& copy = hw.world().Instantiate(a.gameObject());
    // Freezes the original's pose, so any change to its head could only come from the copy.
    a.setEnabled(false);
    const engine::Quat originalHead = bone(a.gameObject(), "Head").localRotation;
    copy.GetComponent<engine::Animator>()->Play("Once");
    hw.step(40);
    EXPECT_EQ(bone(a.gameObject(), "Head").localRotation, originalHead)
        << "the copy leaves the original alone";
    const auto& copied = *copy.GetComponent<engine::Animator>();
    ASSERT_TRUE(copied.IsInState("Idle"));
    // "Idle" turns the head 40 degrees in 2 s, which is 20 degrees for each second of state time.
    EXPECT_NEAR(yaw(bone(copy, "Head")), 20.0f * copied.currentStateTime(), 0.01f);
    EXPECT_NEAR(yaw(bone(copy, "Spine")), 0.0f, 0.01f) << "rest as the original found it, not as posed";
}

class AnimatorSceneTest : public ::testing::Test {
protected:
    // The world is built on the content folder's path, so the folder is declared first: members
    // are made in that order and destroyed in reverse, and the folder outlives the world.
    AnimatorSceneTest() : hw(content.path()) {}
    std::vector<std::string> problemsOf(const std::string& components) {
        return hw.problemsLoading(content,
                                  "Bull", R"({"objects": [{"name": "Bull", "children": [{"name": "Model",
            "components": [)" + components + "]}]}]}");
    }
    test::TempDir content;
    test::HeadlessWorld hw;
};

TEST_F(AnimatorSceneTest, ReadsItsControllerAndNamesBadValues) {
    EXPECT_EQ(problemsOf(R"({"type": "Animator", "controller": "asset:BullController", "speed": 1.5})"),
              std::vector<std::string>{});
    const auto* animator = hw.world().findByPath("Bull/Model")->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller->name, "BullController");

    struct Case {
        const char* components;
        const char* field;
    };
    // Covers a missing controller, a negative speed, and an asset reference that does not give a
    // controller. Each must yield one problem naming the file, the object's path and the field.
    for (const Case& c :
         {Case{R"({"type": "Animator"})", "controller"},
          Case{R"({"type": "Animator", "controller": "asset:BullController", "speed": -1})", "speed"},
          Case{R"({"type": "Animator", "controller": "asset:bull/Run"})", "controller"}}) {
        const auto problems = problemsOf(c.components);
        ASSERT_EQ(problems.size(), 1u) << c.components;
        for (const char* fragment : {"Bull.json", "\"Bull/Model\"", c.field})
            EXPECT_NE(problems[0].find(fragment), std::string::npos) << problems[0];
    }
}

// Headless nothing draws: the clock, blends and transitions run as always, but only the bones game
// code holds are posed; and a pose that did not move is not put on the bones again.
class HeadlessPoseTest : public ::testing::Test {
protected:
    // Does the same as the other fixture's helper, but that fixture switches on posing for all
    // bones, which would defeat these tests.
    engine::Animator& animated(const std::string& name) {
        engine::GameObject& m = animtest::buildModel(hw.world(), name, kBones);
        auto& a = m.AddComponent<engine::Animator>();
        a.controller = testController();
        return a;
    }
    // Searches the rig directly, because asking the animator for a bone counts as holding it and
    // would get that bone posed.
    engine::Transform& head(engine::Animator& a) { return *engine::Rig::find(a.transform(), "Head"); }
    test::HeadlessWorld hw;
};

TEST_F(HeadlessPoseTest, OnlyBonesGameCodeHoldsArePosed) {
    engine::Animator& unseen = animated("Unseen");
    engine::Animator& held = animated("Held");
    // This call is what makes the head a held bone, so it has to come before the steps.
    ASSERT_EQ(held.GetBoneTransform(engine::HumanBone::Head), &head(held));
    unseen.Play("Once");
    held.Play("Once");
    // 45 frames are 0.75 s, which takes both through the end of "Once" and a quarter of a second
    // into "Idle".
    hw.step(45);
    for (engine::Animator* a : {&unseen, &held})
        EXPECT_TRUE(a->IsInState("Idle")) << "the transition at the clip's end is taken either way";
    EXPECT_NEAR(yaw(head(unseen)), 0.0f, 1e-4f) << "left at rest";
    EXPECT_NEAR(yaw(head(held)), 20.0f * held.currentStateTime(), 0.01f);
}

TEST_F(HeadlessPoseTest, AStillPoseIsNotPutOnTheBonesAgain) {
    engine::Animator& a = animated("Model");
    // The result is not needed; the call marks the head as held so that it is posed at all.
    a.GetBoneTransform(engine::HumanBone::Head);
    hw.step(10);
    const float posed = yaw(head(a));
    EXPECT_GT(posed, 1.0f);
    a.speed = 0.0f;
    // A marker no clip here would produce. If the step wrote the unchanged pose again, the marker
    // would be gone after the next frames.
    head(a).localRotation = engine::eulerDegrees({0.0f, -50.0f, 0.0f});
    hw.step(3);
    EXPECT_NEAR(yaw(head(a)), -50.0f, 1e-3f) << "the clock stood still, so the bones were left alone";
    a.speed = 1.0f;
    // One moving frame is enough to overwrite the marker with the clip's pose.
    hw.step();
    EXPECT_NEAR(yaw(head(a)), 20.0f * a.currentStateTime(), 0.01f) << "posed again once it moves";
}

}
