/*
 * Plays the shipped animation clips for a bull and a person on bone hierarchies built in code, and
 * measures the bone transforms that result. Some tests run an Animator with a controller through
 * the world's frames and watch which state it is in. The others use Posed, which puts one clip at
 * a chosen time without stepping frames, and then measure head direction, leg pitch or joint
 * positions. Clips and controllers come from the fixture world's assets by name, a clip's name
 * being "bull/" or "person/" followed by the state.
 */
#include "tests/anim/AnimFixture.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Rig.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <set>
#include <stdexcept>

using animtest::Bone;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::Vec3;

namespace {

// Models with the games' bone names and about the games' proportions; the *Tip objects are markers.
const std::vector<Bone> kBull{
    {"Hips", "", {0.0f, 1.0f, -0.5f}},
    {"Spine", "Hips", {0.0f, 0.05f, 0.4f}},
    {"Chest", "Spine", {0.0f, 0.0f, 0.5f}},
    {"Neck", "Chest", {0.0f, 0.1f, 0.3f}},
    {"Head", "Neck", {0.0f, 0.05f, 0.35f}},
    {"HornL", "Head", {-0.15f, 0.15f, 0.05f}},
    {"HornR", "Head", {0.15f, 0.15f, 0.05f}},
    {"Jaw", "Head", {0.0f, -0.12f, 0.1f}},
    {"Tail1", "Hips", {0.0f, 0.05f, -0.15f}},
    {"Tail2", "Tail1", {0.0f, -0.3f, 0.0f}},
    {"FrontLegL_Upper", "Chest", {-0.22f, -0.15f, 0.0f}},
    {"FrontLegL_Lower", "FrontLegL_Upper", {0.0f, -0.4f, 0.0f}},
    {"FrontLegR_Upper", "Chest", {0.22f, -0.15f, 0.0f}},
    {"FrontLegR_Lower", "FrontLegR_Upper", {0.0f, -0.4f, 0.0f}},
    {"HindLegL_Upper", "Hips", {-0.22f, -0.1f, 0.0f}},
    {"HindLegL_Lower", "HindLegL_Upper", {0.0f, -0.4f, 0.0f}},
    {"HindLegR_Upper", "Hips", {0.22f, -0.1f, 0.0f}},
    {"HindLegR_Lower", "HindLegR_Upper", {0.0f, -0.4f, 0.0f}},
    {"FrontHoofLTip", "FrontLegL_Lower", {0.0f, -0.4f, 0.0f}},
};
const std::vector<Bone> kPerson{
    {"Hips", "", {0.0f, 0.95f, 0.0f}},
    {"Spine", "Hips", {0.0f, 0.12f, 0.0f}},
    {"Chest", "Spine", {0.0f, 0.18f, 0.0f}},
    {"Neck", "Chest", {0.0f, 0.22f, 0.0f}},
    {"Head", "Neck", {0.0f, 0.1f, 0.0f}},
    {"LeftShoulder", "Chest", {-0.08f, 0.18f, 0.0f}},
    {"LeftUpperArm", "LeftShoulder", {-0.12f, 0.0f, 0.0f}},
    {"LeftLowerArm", "LeftUpperArm", {0.0f, -0.28f, 0.0f}},
    {"LeftHand", "LeftLowerArm", {0.0f, -0.25f, 0.0f}},
    {"RightShoulder", "Chest", {0.08f, 0.18f, 0.0f}},
    {"RightUpperArm", "RightShoulder", {0.12f, 0.0f, 0.0f}},
    {"RightLowerArm", "RightUpperArm", {0.0f, -0.28f, 0.0f}},
    {"RightHand", "RightLowerArm", {0.0f, -0.25f, 0.0f}},
    {"LeftUpperLeg", "Hips", {-0.1f, -0.05f, 0.0f}},
    {"LeftLowerLeg", "LeftUpperLeg", {0.0f, -0.42f, 0.0f}},
    {"LeftFoot", "LeftLowerLeg", {0.0f, -0.42f, 0.0f}},
    {"RightUpperLeg", "Hips", {0.1f, -0.05f, 0.0f}},
    {"RightLowerLeg", "RightUpperLeg", {0.0f, -0.42f, 0.0f}},
    {"RightFoot", "RightLowerLeg", {0.0f, -0.42f, 0.0f}},
};

// Markers are left out because clips must not pose them: a track on FrontHoofLTip would fail the
// test that compares tracks with these names.
std::set<std::string> boneNames(const std::vector<Bone>& model) {
    std::set<std::string> names;
    for (const Bone& b : model)
        if (!b.name.ends_with("Tip")) names.insert(b.name);
    return names;
}

// A local turn about the bone's own X axis, in -180..180 degrees.
float pitchOf(const engine::Transform& t) {
    // Small backward turns can come out as angles just under a full circle. Taking 360 off turns
    // 350 into -10, so a swing through zero has no jump that would spoil the averages and
    // differences taken from it.
    const float x = engine::toEulerDegrees(t.localRotation).x;
    return x > 180.0f ? x - 360.0f : x;
}

// Pearson's correlation of two series: near 1 when they swing together, near -1 when they swing
// against each other, whatever the size of the swings. Both must have the same length and not be
// empty. A bone that doesn't move gives 0 / 0, a NaN, which fails both comparisons in the gait
// test.
float correlation(const std::vector<float>& a, const std::vector<float>& b) {
    const float n = static_cast<float>(a.size());
    const float ma = std::accumulate(a.begin(), a.end(), 0.0f) / n;
    const float mb = std::accumulate(b.begin(), b.end(), 0.0f) / n;
    float ab = 0.0f, aa = 0.0f, bb = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb);
}

// A fresh model posed by one clip at chosen times.
class Posed {
public:
    // Builds the model before looking the clip up, following the order in which the members are
    // declared. Automatic play is turned off so that the time set by at() decides the pose.
    Posed(engine::World& world, const std::vector<Bone>& skeleton, const std::string& clipName)
        : model_(animtest::buildModel(world, clipName, skeleton)),
          player_(model_.AddComponent<engine::Animation>()),
          clip_(world.assets().get<AnimationClip>(clipName)) {
        // A constructor can't use ASSERT_*, so a missing clip is thrown and GoogleTest reports it
        // as a failure of the running test.
        if (!clip_) throw std::runtime_error("no clip " + clipName);
        player_.clips = {clip_};
        player_.playAutomatically = false;
    }
    const AnimationClip& clip() const { return *clip_; }
    engine::Transform& bone(const std::string& name) { return *engine::Rig::find(model_.transform(), name); }
    // The state is started first, since its time is then set through state(). Advancing by 0 adds
    // nothing to that time, so the pose belongs to `seconds` itself. Times past the clip's end are
    // passed on as they are, which the Dead test relies on.
    void at(float seconds) {
        player_.Play(clip_->name);
        player_.state(clip_->name)->time = seconds;
        player_.bindBones();
        player_.advance(0.0f);
        player_.pose();
    }
    // `measure` at `count` times spread over the clip.
    template <class F> std::vector<float> over(int count, F measure) {
        // The end of the clip is not sampled, since in a loop it would repeat the start: a 1.2 s
        // clip with 24 samples is measured at 0, 0.05 and so on up to 1.15. The model is left in
        // the last sampled pose.
        std::vector<float> values;
        for (int i = 0; i < count; ++i) {
            at(clip_->length * static_cast<float>(i) / static_cast<float>(count));
            values.push_back(measure(*this));
        }
        return values;
    }

private:
    // These refer to objects in the world given to the constructor, so a Posed must not outlive
    // the fixture's world.
    engine::GameObject& model_;
    engine::Animation& player_;
    std::shared_ptr<AnimationClip> clip_;
};

class ContentAnimationsTest : public animtest::AnimTest {
protected:
    // ASSERT_* needs a function returning void, so a missing clip is recorded as a failure and
    // null still goes back to the caller, who must check it before going on where that matters.
    std::shared_ptr<AnimationClip> clip(const std::string& name) {
        auto c = hw.world().assets().get<AnimationClip>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    std::shared_ptr<AnimatorController> controller(const std::string& name) {
        auto c = hw.world().assets().get<AnimatorController>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Builds another model in the same world on each call, so two clips can be compared side by
    // side, as the jump test does with its standing bull.
    Posed posed(const std::vector<Bone>& skeleton, const std::string& clipName) {
        return Posed(hw.world(), skeleton, clipName);
    }
};

float headPitch(Posed& p) {
    return p.bone("Head").forward().y; // up is positive
}

TEST_F(ContentAnimationsTest, ControllersHaveTheStatesTheGameAsksFor) {
    struct Case {
        const char* controller;
        const char* model;
        std::vector<std::string> states;
    };
    for (const Case& c :
         {Case{"BullController",
               "bull",
               {"Idle", "Walk", "Run", "Walk Look Round", "Runing Look Round", "Turn Right", "Turn Left",
                "Walk Back", "loop Jumping", "Attack", "Runing Head Attack Left", "Attack Jumping Head"}},
          Case{"PersonController", "person", {"IdleCheer", "Sprint", "Dead", "Back Flip", "Run", "Idle"}}}) {
        auto ctl = controller(c.controller);
        ASSERT_NE(ctl, nullptr);
        for (const std::string& state : c.states) {
            // A negative index means the controller has no such state. The assertion has to stop
            // the test here, before states() is indexed with it.
            const int index = ctl->stateIndex(state);
            ASSERT_GE(index, 0) << c.controller << ": " << state;
            EXPECT_EQ(ctl->states()[index].clip->name, std::string(c.model) + "/" + state);
        }
    }
    // This gait is checked as a clip because it isn't among the controller states listed above.
    EXPECT_NE(clip("person/Walk"), nullptr) << "the patrol's walking gait";
}

TEST_F(ContentAnimationsTest, ClipsPoseOnlyTheirModelsBones) {
    const auto bull = boneNames(kBull);
    const auto person = boneNames(kPerson);
    int clips = 0;
    for (const auto& [name, asset] : hw.world().assets().all()) {
        // The world holds other kinds of asset as well; the cast gives null for those and they are
        // passed over.
        auto* c = dynamic_cast<const AnimationClip*>(asset.get());
        if (!c) continue;
        ++clips;
        // A clip with neither prefix is compared with the person's bones, but the check below
        // already reports its name.
        const auto& names = name.starts_with("bull/") ? bull : person;
        EXPECT_TRUE(name.starts_with("bull/") || name.starts_with("person/")) << name;
        for (const auto& track : c->tracks())
            EXPECT_TRUE(names.contains(track.bone)) << name << " poses \"" << track.bone << "\"";
    }
    // Keeps the loop from passing with little or nothing to check: 12 bull states, 6 person states
    // and the person's walk make 19.
    EXPECT_GE(clips, 19);
}

// One row of the state table. `after` equals `state` for a clip that loops or holds its last pose,
// and names another state for one that hands over. The skeleton is held by pointer, so it must
// point at a model that lasts as long as the program.
struct Flow {
    const char* controller;
    const std::vector<Bone>* skeleton;
    const char* state;
    const char* after; // the state once the clip has played through
};

// GoogleTest finds this by its name and argument type and prints the state in its messages instead
// of the raw bytes of the struct.
void PrintTo(const Flow& f, std::ostream* os) {
    *os << f.state;
}

class StateFlowTest : public ContentAnimationsTest, public ::testing::WithParamInterface<Flow> {};

TEST_P(StateFlowTest, LoopsHoldsOrReturnsAtItsEnd) {
    const Flow& f = GetParam();
    auto& animator = model("Model", *f.skeleton).AddComponent<engine::Animator>();
    animator.controller = controller(f.controller);
    hw.step();
    animator.Play(f.state);
    const float length = animator.controller->states()[animator.controller->stateIndex(f.state)].clip->length;
    // The clip's length in frames at 60 a second, for example 1.45 s * 60 = 87 for the standing
    // attack.
    const int frames = static_cast<int>(length * 60.0f);
    // Stops two frames short of the end, where the state must still be playing; the four frames
    // that follow reach two past it. For 87 frames the checks fall at 85 and 89, which leaves room
    // for a frame of rounding either way.
    hw.step(frames - 2);
    EXPECT_TRUE(animator.IsInState(f.state));
    hw.step(4);
    EXPECT_EQ(animator.currentState(), f.after);
    // Two more clip lengths show that the state reached is a lasting one and not a step on the way
    // to another.
    hw.step(frames * 2);
    EXPECT_EQ(animator.currentState(), f.after) << "and stays there";
}

INSTANTIATE_TEST_SUITE_P(
    States, StateFlowTest,
    ::testing::Values(Flow{"BullController", &kBull, "Idle", "Idle"},
                      Flow{"BullController", &kBull, "Walk", "Walk"},
                      Flow{"BullController", &kBull, "Run", "Run"},
                      Flow{"BullController", &kBull, "Walk Look Round", "Walk Look Round"},
                      Flow{"BullController", &kBull, "Runing Look Round", "Runing Look Round"},
                      Flow{"BullController", &kBull, "Turn Right", "Turn Right"},
                      Flow{"BullController", &kBull, "Turn Left", "Turn Left"},
                      Flow{"BullController", &kBull, "Walk Back", "Walk Back"},
                      Flow{"BullController", &kBull, "loop Jumping", "loop Jumping"},
                      Flow{"BullController", &kBull, "Attack", "Idle"},
                      Flow{"BullController", &kBull, "Runing Head Attack Left", "Run"},
                      Flow{"BullController", &kBull, "Attack Jumping Head", "Run"},
                      Flow{"PersonController", &kPerson, "IdleCheer", "IdleCheer"},
                      Flow{"PersonController", &kPerson, "Sprint", "Sprint"},
                      Flow{"PersonController", &kPerson, "Dead", "Dead"},
                      Flow{"PersonController", &kPerson, "Back Flip", "Sprint"},
                      Flow{"PersonController", &kPerson, "Idle", "Idle"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so spaces are dropped. The
        // first four letters of the controller keep the two Idle rows apart, as BullIdle and
        // PersIdle; duplicate names are refused.
        std::string name = std::string(info.param.controller).substr(0, 4) + info.param.state;
        std::erase(name, ' ');
        return name;
    });

// Run is entered and left through the "run" parameter here, one frame after it changes, while the
// state table enters its states by Play with no parameter set.
TEST_F(ContentAnimationsTest, PatrollingPeopleRunWhileTheirRunParameterIsSet) {
    auto& animator = model("Model", kPerson).AddComponent<engine::Animator>();
    animator.controller = controller("PersonController");
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FALSE(animator.GetBool("run"));
    animator.SetBool("run", true);
    hw.step();
    EXPECT_TRUE(animator.IsInState("Run"));
    // A hundred frames, well over a second, show that Run is held while the parameter stays set.
    hw.step(100);
    EXPECT_TRUE(animator.IsInState("Run"));
    animator.SetBool("run", false);
    hw.step();
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(ContentAnimationsTest, AttacksTossTheHeadWhenTheShotLeaves) {
    struct Case {
        const char* clip;
        float shotAt; // seconds after the animation starts
    };
    for (const Case& c : {Case{"bull/Attack", 0.6f}, Case{"bull/Runing Head Attack Left", 0.4f},
                          Case{"bull/Attack Jumping Head", 0.9f}}) {
        Posed bull = posed(kBull, c.clip);
        EXPECT_GT(bull.clip().length, c.shotAt + 0.2f) << c.clip;
        EXPECT_FALSE(bull.clip().loop) << c.clip;
        // Starts at the largest y a unit vector can have, so the first sample replaces it or
        // equals it.
        float lowest = 1.0f;
        // Samples the wind-up every 0.05 s and stops about 0.1 s before the shot, when the toss
        // may already be under way. For a shot at 0.6 that covers 0 to about 0.5.
        for (float t = 0.0f; t < c.shotAt - 0.1f; t += 0.05f) {
            bull.at(t);
            lowest = std::min(lowest, headPitch(bull));
        }
        EXPECT_LT(lowest, -0.2f) << c.clip << ": the head goes down to aim the horns";
        bull.at(c.shotAt);
        EXPECT_GT(headPitch(bull), 0.3f) << c.clip << ": and is tossed up as the shot leaves";
        bull.at(bull.clip().length);
        EXPECT_NEAR(headPitch(bull), 0.0f, 0.05f) << c.clip << ": it ends standing as it began";
    }
    EXPECT_FLOAT_EQ(clip("bull/Attack")->length, 1.45f) << "as long as the standing attack holds the bull";
    Posed running = posed(kBull, "bull/Runing Head Attack Left");
    running.at(0.4f);
    // Negative x is the bull's left, as in the head turn test.
    EXPECT_LT(running.bone("Head").forward().x, -0.3f) << "the running attack hooks to the left";
}

TEST_F(ContentAnimationsTest, GaitsMoveTheLegsAsTheirNamesSay) {
    struct Case {
        const char* clip;
        const char* a;
        const char* b;
        // Limits of -1.01 and 1.01 lie just outside the possible range, so that rounding can't
        // fail a perfect match.
        float atLeast, atMost; // the correlation of the two bones' swing
    };
    for (const Case& c : {
             Case{"bull/Walk", "FrontLegL_Upper", "FrontLegR_Upper", -1.01f, -0.9f},
             Case{"bull/Walk", "HindLegL_Upper", "HindLegR_Upper", -1.01f, -0.9f},
             Case{"bull/Run", "FrontLegL_Upper", "FrontLegR_Upper", 0.7f, 1.01f}, // a gallop: pairs together
             Case{"bull/Run", "HindLegL_Upper", "HindLegR_Upper", 0.7f, 1.01f},
             Case{"bull/Run", "FrontLegL_Upper", "HindLegL_Upper", -1.01f, -0.5f},
             Case{"person/Walk", "LeftUpperLeg", "RightUpperLeg", -1.01f, -0.9f},
             Case{"person/Walk", "LeftUpperLeg", "LeftUpperArm", -1.01f, -0.9f},
             Case{"person/Run", "LeftUpperLeg", "RightUpperLeg", -1.01f, -0.9f},
             Case{"person/Sprint", "LeftUpperLeg", "RightUpperLeg", -1.01f, -0.9f},
             Case{"person/Sprint", "RightUpperLeg", "RightUpperArm", -1.01f, -0.9f},
         }) {
        Posed p = posed(c.clip[0] == 'b' ? kBull : kPerson, c.clip);
        // Both series are taken at the same 24 times, so equal indexes mean the same instant,
        // which the correlation needs.
        const auto a = p.over(24, [&](Posed& q) { return pitchOf(q.bone(c.a)); });
        const auto b = p.over(24, [&](Posed& q) { return pitchOf(q.bone(c.b)); });
        const float r = correlation(a, b);
        EXPECT_GE(r, c.atLeast) << c.clip << " " << c.a << " / " << c.b;
        EXPECT_LE(r, c.atMost) << c.clip << " " << c.a << " / " << c.b;
    }
    // The full swing of the left thigh in degrees, highest pitch minus lowest; it must grow
    // strictly from walk to run to sprint.
    auto reach = [&](const char* name) {
        Posed p = posed(kPerson, name);
        const auto swing = p.over(24, [](Posed& q) { return pitchOf(q.bone("LeftUpperLeg")); });
        return *std::max_element(swing.begin(), swing.end()) - *std::min_element(swing.begin(), swing.end());
    };
    EXPECT_LT(reach("person/Walk"), reach("person/Run"));
    EXPECT_LT(reach("person/Run"), reach("person/Sprint"));
}

TEST_F(ContentAnimationsTest, FeetLeaveTheGroundAsTheyTravelTheWayTheBullGoes) {
    struct Case {
        const char* clip;
        float direction; // +1 forward: a lifted leg swings forward, its pitch falling
    };
    for (const Case& c : {Case{"bull/Walk", 1.0f}, Case{"bull/Walk Back", -1.0f}}) {
        Posed p = posed(kBull, c.clip);
        const auto upper = p.over(48, [](Posed& q) { return pitchOf(q.bone("HindLegL_Upper")); });
        const auto fold = p.over(48, [](Posed& q) { return pitchOf(q.bone("HindLegL_Lower")); });
        int lifted = 0;
        // Stops one short of the end because each sample is compared with the next. A lower leg
        // folded by more than 10 degrees counts as lifted.
        for (std::size_t i = 0; i + 1 < upper.size(); ++i)
            if (fold[i] > 10.0f) {
                ++lifted;
                // Pitch falling from 5 to 2 while walking forward gives -(-3) * 1 = 3, which
                // passes. Walking back, a rise from 2 to 5 gives -(3) * -1 = 3, so one comparison
                // serves both directions.
                EXPECT_GT(-(upper[i + 1] - upper[i]) * c.direction, 0.0f) << c.clip << " at sample " << i;
            }
        // Without a least number of lifted samples, a clip that drags its feet would pass with
        // nothing compared.
        EXPECT_GT(lifted, 8) << c.clip;
    }
}

TEST_F(ContentAnimationsTest, HeadTurnsMatchTheirStates) {
    struct Case {
        const char* clip;
        float lowest, highest; // of the head's sideways look (forward.x), over the loop
    };
    for (const Case& c : {Case{"bull/Turn Right", 0.2f, 1.0f}, Case{"bull/Turn Left", -1.0f, -0.2f},
                          Case{"bull/Walk", -0.15f, 0.15f}}) {
        Posed p = posed(kBull, c.clip);
        const auto look = p.over(24, [](Posed& q) { return q.bone("Head").forward().x; });
        // Lowest and highest bound the whole loop, so a turn must keep the head to its side
        // throughout, while the plain walk must keep it within 0.15 of straight ahead.
        EXPECT_GE(*std::min_element(look.begin(), look.end()), c.lowest) << c.clip;
        EXPECT_LE(*std::max_element(look.begin(), look.end()), c.highest) << c.clip;
    }
    for (const char* name : {"bull/Walk Look Round", "bull/Runing Look Round"}) {
        Posed p = posed(kBull, name);
        const auto look = p.over(24, [](Posed& q) { return q.bone("Head").forward().x; });
        EXPECT_LT(*std::min_element(look.begin(), look.end()), -0.4f) << name << " looks left";
        EXPECT_GT(*std::max_element(look.begin(), look.end()), 0.4f) << name << " and right";
    }
}

TEST_F(ContentAnimationsTest, JumpKeepsTheFrontLegsTucked) {
    Posed p = posed(kBull, "bull/loop Jumping");
    p.at(0.0f);
    const auto hoof = p.over(12, [](Posed& q) { return q.bone("FrontHoofLTip").position().y; });
    Posed standing = posed(kBull, "bull/Idle");
    standing.at(0.0f);
    // The marker isn't at height 0: its offsets alone add up to 1.0 + 0.05 - 0.15 - 0.4 - 0.4 =
    // 0.1. The jump is therefore measured against a standing bull.
    const float ground = standing.bone("FrontHoofLTip").position().y;
    EXPECT_GT(*std::min_element(hoof.begin(), hoof.end()), ground + 0.2f);
}

TEST_F(ContentAnimationsTest, CheeringHoldsBothHandsAboveTheHead) {
    Posed p = posed(kPerson, "person/IdleCheer");
    const auto margin = p.over(16, [](Posed& q) {
        const float head = q.bone("Head").position().y;
        // The lower hand is the one measured, so the smallest margin covers both hands at all 16
        // samples.
        return std::min(q.bone("LeftHand").position().y, q.bone("RightHand").position().y) - head;
    });
    EXPECT_GT(*std::min_element(margin.begin(), margin.end()), 0.05f);
}

// The body is turned over by physics, in its capsule (0.35 round its middle); the clip only folds it
// up at the blow and lets it go limp, every joint within the capsule, on whatever side it rests.
TEST_F(ContentAnimationsTest, DeadDoublesOverThenLiesLimpInsideItsCapsule) {
    Posed p = posed(kPerson, "person/Dead");
    p.at(0.15f);
    EXPECT_GT(p.bone("Head").position().z, p.bone("Hips").position().z + 0.1f) << "doubled over, forward";
    // The second time lies 10 s past the end and must give the same kind of pose, since a body
    // stays down after its clip has run out.
    for (float t : {p.clip().length, p.clip().length + 10.0f}) {
        p.at(t);
        EXPECT_GT(p.bone("Hips").up().y, 0.99f) << "the hips stay with the body at " << t;
        for (const char* joint : {"Head", "LeftHand", "RightHand", "LeftLowerArm", "RightLowerArm",
                                  "LeftFoot", "RightFoot", "LeftLowerLeg", "RightLowerLeg"}) {
            const Vec3 at = p.bone(joint).position();
            // Distance from the upright line through the origin, where the hips' offset places
            // them; height plays no part.
            EXPECT_LT(std::hypot(at.x, at.z), 0.35f) << joint << " at " << t;
        }
    }
}

TEST_F(ContentAnimationsTest, BackFlipTurnsOnceBackwardsAndLands) {
    Posed p = posed(kPerson, "person/Back Flip");
    float turned = 0.0f, last = 0.0f, highest = 0.0f;
    // Runs to 100 inclusive so that the clip's end is sampled and the full turn is counted.
    for (int i = 0; i <= 100; ++i) {
        p.at(p.clip().length * static_cast<float>(i) / 100.0f);
        const Vec3 up = p.bone("Hips").up();
        const float angle = glm::degrees(std::atan2(up.z, up.y)); // negative: tipped back
        // The angle jumps by 360 where it crosses 180, so the step is brought back into -180..180
        // before it is summed. From -170 to 170 the difference is 340, which becomes -20, a small
        // step further back. This holds while the body turns less than half a circle between
        // samples.
        float delta = angle - last;
        if (delta > 180.0f) delta -= 360.0f;
        if (delta < -180.0f) delta += 360.0f;
        turned += delta;
        last = angle;
        highest = std::max(highest, p.bone("Hips").position().y);
    }
    EXPECT_NEAR(turned, -360.0f, 5.0f);
    EXPECT_GT(highest, 0.95f + 0.3f) << "the hips rise for the turn";
    // Reads the pose left by the last pass of the loop, which is the end of the clip.
    EXPECT_GT(p.bone("Hips").up().y, 0.99f) << "lands upright";
}

}
