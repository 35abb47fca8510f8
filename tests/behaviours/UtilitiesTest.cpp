/*
 * Exercises small scene helpers: spinning, bobbing, pinning, timed removal, a minimap toggle,
 * camera shake, animation clip adjustments and objects that outlive their scene. Tests attach a
 * component to a bare object, set its fields before the first step, then run frames and compare
 * transforms, states or log lines. UtilitiesTest supplies the world, ClipAdjustTest adds a model
 * with three known clips, and SurvivalTest uses a content folder of its own because it needs real
 * scene files to load.
 */
#include "behaviours/AutoSetRotation.h"
#include "behaviours/DestroyObjectC.h"
#include "behaviours/DontDestroyOnloadC.h"
#include "behaviours/MinimapOnOffC.h"
#include "behaviours/RotateObjectC.h"
#include "behaviours/SetAnimationSpeedC.h"
#include "behaviours/ShakeCameraC.h"
#include "behaviours/Unparent.h"
#include "behaviours/UpDownObjectC.h"
#include "behaviours/UpperBodyAnimationMixC.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/FollowCamera.h"
#include "platform/render/Camera.h"
#include "tests/support/HeadlessWorld.h"

#include <glm/gtx/vector_angle.hpp>
#include <gtest/gtest.h>

namespace {

using engine::Vec3;

class UtilitiesTest : public ::testing::Test {
protected:
    // The world owns the object, so the returned reference is good only until the object is
    // destroyed.
    engine::GameObject& thing(const std::string& name) { return hw.world().createObject(name); }
    // Frames of `seconds` each.
    void frames(int n, float seconds) {
        // Steps the world with an explicit frame length, so the expected distances and angles can
        // be worked out by hand.
        for (int i = 0; i < n; ++i)
            hw.world().step(seconds);
    }
    test::HeadlessWorld hw;
};

// `degrees` carries no sign, because the test measures the size of the turn: -20 degrees a second
// for two seconds is expected as 40.
struct SpinCase {
    const char* name;
    Vec3 speeds;     // rotateX, rotateY, rotateZ
    Vec3 startEuler; // the object's own rotation at the start
    Vec3 localAxis;  // an axis of the object that must stay put
    float degrees;   // how far its other axes turn in two seconds
};

TEST_F(UtilitiesTest, RotateObjectCTurnsAboutTheObjectsOwnAxes) {
    const SpinCase cases[] = {
        {"the defaults: 5 degrees a second about its own up", Vec3(0, 5, 0), Vec3(0), Vec3(0, 1, 0), 10.0f},
        {"about its own up when tilted", Vec3(0, 30, 0), Vec3(0, 0, 40), Vec3(0, 1, 0), 60.0f},
        {"about its own right", Vec3(45, 0, 0), Vec3(0, 90, 0), Vec3(1, 0, 0), 90.0f},
        {"backwards", Vec3(0, 0, -20), Vec3(0), Vec3(0, 0, 1), 40.0f},
    };
    for (const SpinCase& c : cases) {
        engine::GameObject& o = thing(c.name);
        auto& spin = o.AddComponent<RotateObjectC>();
        spin.rotateX = c.speeds.x;
        spin.rotateY = c.speeds.y;
        spin.rotateZ = c.speeds.z;
        o.transform().setEulerAngles(c.startEuler);
        // Taken after the starting rotation is set and before any frame runs, so it holds none of
        // the spin.
        const engine::Quat start = o.transform().rotation();
        // A turn about an object's own axis leaves that axis where it was in the world. For the
        // object tilted by 40 degrees, turning about the world's up instead would swing it away
        // and fail the check.
        const Vec3 axisBefore = o.transform().TransformDirection(c.localAxis);
        // 40 frames of 0.05 s make the two seconds the table assumes: 30 degrees a second gives
        // 60.
        frames(40, 0.05f);
        EXPECT_LT(glm::distance(o.transform().TransformDirection(c.localAxis), axisBefore), 1e-4f) << c.name;
        // inverse(start) * rotation leaves only the turn made since the start, so the starting
        // tilt does not add to the angle.
        EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(start) * o.transform().rotation())), c.degrees,
                    0.01f)
            << c.name;
    }
    // The loop overwrites all three speeds, even in the case named for the defaults, so the real
    // default needs an object nobody has configured.
    engine::GameObject& fresh = thing("Fresh");
    EXPECT_EQ(fresh.AddComponent<RotateObjectC>().rotateY, 5.0f);
}

struct BobCase {
    const char* name;
    float duration;
    float frame;
    int frameCount;
    Vec3 turned;   // the object's own rotation (its axes are the ones it moves along)
    Vec3 expected; // where it is after the frames
};

TEST_F(UtilitiesTest, UpDownObjectCMovesAlongItsOwnAxesAndReversesEachDuration) {
    // With duration 0 the direction flips every frame: each 0.1 s frame moves 5 x 0.1 = 0.5, so
    // seven frames end at 0.5 and eight at 0. In the last case a roll of 90 degrees points the
    // object's up along -x, and the same 6.25 appears there.
    const BobCase cases[] = {
        // 0.25 s frames: the wait reaches 1 after four, the fifth reverses; up 5 x 1.25, down 0.5 x 5.
        {"the defaults rise a little over a second", 1.0f, 0.25f, 5, Vec3(0), Vec3(0, 6.25f, 0)},
        {"then sink as long", 1.0f, 0.25f, 10, Vec3(0), Vec3(0, 0, 0)},
        {"the pattern repeats", 1.0f, 0.25f, 20, Vec3(0), Vec3(0, 0, 0)},
        {"duration 0 trembles in place", 0.0f, 0.1f, 7, Vec3(0), Vec3(0, 0.5f, 0)},
        {"duration 0, an even count", 0.0f, 0.1f, 8, Vec3(0), Vec3(0, 0, 0)},
        {"its own up when lying on its side", 1.0f, 0.25f, 5, Vec3(0, 0, 90), Vec3(-6.25f, 0, 0)},
    };
    for (const BobCase& c : cases) {
        engine::GameObject& o = thing(c.name);
        o.transform().setEulerAngles(c.turned);
        // Set before the first frame, so the whole run uses the case's duration.
        o.AddComponent<UpDownObjectC>().duration = c.duration;
        frames(c.frameCount, c.frame);
        const Vec3 at = o.transform().position();
        EXPECT_LT(glm::distance(at, c.expected), 1e-3f)
            << c.name << ": at " << at.x << ", " << at.y << ", " << at.z;
        // Destruction takes effect at the end of a frame, hence the step after it. `o` must not be
        // used beyond that point.
        hw.world().Destroy(o);
        hw.step();
    }
}

TEST_F(UtilitiesTest, AutoSetRotationHoldsTheObjectAtTheOriginWhateverItsParentDoes) {
    engine::GameObject& carrier = thing("Carrier");
    engine::GameObject& pinned = hw.world().createObject("Pinned", &carrier.transform());
    pinned.AddComponent<AutoSetRotation>();
    pinned.transform().localRotation = engine::eulerDegrees(Vec3(0, 30, 0));
    // The carrier is moved after the child is set up, so only the component's own frame can bring
    // the child back to the origin. The carrier is left unrotated, which is why the child's world
    // yaw equals its local 30 degrees.
    carrier.transform().localPosition = Vec3(5, 2, -3);
    hw.step();
    EXPECT_LT(glm::length(pinned.transform().position()), 1e-5f);
    EXPECT_NEAR(pinned.transform().eulerAngles().y, 30.0f, 1e-3f) << "its rotation is its own";
}

TEST_F(UtilitiesTest, DestroyObjectCRemovesItsObjectAfterItsDuration) {
    // Refs are needed here because the tests ask about the objects after they may be gone.
    engine::Ref<engine::GameObject> now = &thing("Now");
    now->AddComponent<DestroyObjectC>().duration = 0.0f;
    engine::Ref<engine::GameObject> later = &thing("Later");
    later->AddComponent<DestroyObjectC>();
    hw.step();
    EXPECT_FALSE(now) << "0 goes at the end of the frame it first runs";
    EXPECT_TRUE(later);
    // One frame plus 1.4 s stays short of 1.5 s; the further 0.15 s brings the total past 1.55 s,
    // so the two checks bracket the default.
    hw.stepSeconds(1.4);
    EXPECT_TRUE(later);
    hw.stepSeconds(0.15);
    EXPECT_FALSE(later) << "the default is 1.5 s";
}

TEST_F(UtilitiesTest, TheMinimapToggleFlipsItsCameraAndIgnoresTheKeyWithoutOne) {
    engine::GameObject& cam = thing("MinimapCamera");
    auto& toggle = thing("Minimap").AddComponent<MinimapOnOffC>();
    // Both toggles hear the same key, so each tap below also checks that one without a camera does
    // nothing harmful.
    auto& lone = thing("Lonely").AddComponent<MinimapOnOffC>();
    toggle.minimapCam = &cam;
    hw.step();
    // The camera starts active, so three taps must give off, on, off.
    for (bool expected : {false, true, false}) {
        hw.input().tapKey("m");
        hw.step();
        EXPECT_EQ(cam.activeSelf(), expected);
    }
    hw.step(3);
    EXPECT_FALSE(cam.activeSelf()) << "only the key's frame flips it";
    lone.OnOffCamera(); // bound to a control with no camera: nothing, no crash
    EXPECT_FALSE(lone.minimapCam);
}

TEST_F(UtilitiesTest, ShakeCameraCShakesTheMainCameraWhenItAppears) {
    thing("Blast").AddComponent<ShakeCameraC>(); // no camera at all: nothing to shake
    hw.step();
    // Created before the play camera and left untagged, so taking the first camera found would
    // shake the wrong one.
    engine::GameObject& side = thing("SideCamera");
    side.AddComponent<engine::Camera>();
    engine::GameObject& play = thing("PlayCamera");
    play.tag = "MainCamera";
    play.AddComponent<engine::Camera>();
    auto& follow = play.AddComponent<engine::FollowCamera>();
    auto& sideFollow = side.AddComponent<engine::FollowCamera>();
    // Gives both cameras a frame in the world before the second blast appears and looks for one.
    hw.step();
    auto& blast = thing("Blast").AddComponent<ShakeCameraC>();
    blast.shakeDuration = 0.2f;
    hw.step();
    EXPECT_TRUE(follow.shaking()) << "the camera tagged MainCamera is the one shaken";
    EXPECT_FALSE(sideFollow.shaking());
    // 0.25 s outlasts the shakeDuration of 0.2 s set above.
    hw.stepSeconds(0.25);
    EXPECT_FALSE(follow.shaking()) << "for shakeDuration";
}

// --- the clip adjustments ----------------------------------------------------------------------

class ClipAdjustTest : public UtilitiesTest {
protected:
    // Builds a model whose animation player knows Run, Wave and Idle at speed 1, with a bone chain
    // Spine/Arm below it. "Dance" is made the same way but never given to the player, so tests can
    // list a clip it does not know.
    ClipAdjustTest() {
        model = &thing("Model");
        engine::GameObject& spine = hw.world().createObject("Spine", &model->transform());
        arm = &hw.world().createObject("Arm", &spine.transform()).transform();
        player = &model->AddComponent<engine::Animation>();
        // The order fixes the indexes the tests use: clips[0] is Run, clips[1] is Wave and
        // clips[2] is Idle. The player receives the same shared clip objects, not equal copies.
        for (const char* name : {"Run", "Wave", "Idle"}) {
            clips.push_back(
                std::make_shared<engine::AnimationClip>(name, 1.0f, true, std::vector<engine::BoneTrack>{}));
            player->clips.push_back(clips.back());
        }
        stranger =
            std::make_shared<engine::AnimationClip>("Dance", 1.0f, true, std::vector<engine::BoneTrack>{});
    }
    // The state is dereferenced unchecked, here and in mixing(), so `name` must be one of the
    // player's own clips.
    float speed(const char* name) { return player->state(name)->speed; }
    engine::Transform* mixing(const char* name) { return player->state(name)->mixingBone; }
    std::size_t logLines() { return hw.world().log().lines().size(); }
    // Needs a log with at least one line; the tests first assert that the line count has grown.
    const std::string& lastLine() { return hw.world().log().lines().back().text; }

    // These point into the world held by the base class. Base members are destroyed last, so the
    // world outlives the pointers.
    engine::GameObject* model = nullptr;
    engine::Transform* arm = nullptr;
    engine::Animation* player = nullptr;
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    std::shared_ptr<engine::AnimationClip> stranger;
};

TEST_F(ClipAdjustTest, SetAnimationSpeedCSetsTheListedStatesAndSkipsBadEntriesInOneLine) {
    auto& set = thing("Speeds").AddComponent<SetAnimationSpeedC>();
    set.model = model;
    // Index 1 is empty and index 2 is unknown to the player, with a good clip after them. Wave at
    // index 3 shows that the walk goes on past both, and the indexes must show up in the log text.
    set.animations = {clips[0], nullptr, stranger, clips[1]};
    set.speed = 2.5f;
    const std::size_t before = logLines();
    hw.step();
    EXPECT_EQ(speed("Run"), 2.5f);
    EXPECT_EQ(speed("Wave"), 2.5f) << "entries after a bad one still count";
    EXPECT_EQ(speed("Idle"), 1.0f);
    // Two bad entries, one line: the problems are gathered and reported together.
    ASSERT_EQ(logLines(), before + 1);
    EXPECT_NE(lastLine().find("animations[1] is empty"), std::string::npos) << lastLine();
    EXPECT_NE(lastLine().find("animations[2] \"Dance\""), std::string::npos) << lastLine();
}

TEST_F(ClipAdjustTest, SetAnimationSpeedCWithoutAModelAsksForOne) {
    auto& set = thing("Speeds").AddComponent<SetAnimationSpeedC>();
    set.animations = {clips[0]};
    hw.step();
    EXPECT_TRUE(hw.world().log().contains("Please assign the model"));
    // Without a model no state may change, even though the list holds a clip the player knows.
    EXPECT_EQ(speed("Run"), 1.0f);
}

TEST_F(ClipAdjustTest, UpperBodyMixLimitsTheListedStatesUpToTheFirstEmptyEntry) {
    auto& mix = thing("Mix").AddComponent<UpperBodyAnimationMixC>();
    mix.mainModel = model;
    mix.upperBody = arm;
    // Read in order: Wave is limited to the arm, Dance is skipped and logged, Idle is limited, and
    // the empty entry stops the walk before Run. SetAnimationSpeedC differs here, as it steps over
    // an empty entry and carries on.
    mix.animationFile = {clips[1], stranger, clips[2], nullptr, clips[0]};
    const std::size_t before = logLines();
    hw.step();
    EXPECT_EQ(mixing("Wave"), arm);
    EXPECT_EQ(mixing("Idle"), arm) << "an unknown clip is skipped, not the end";
    EXPECT_EQ(mixing("Run"), nullptr) << "the list ends at its first empty entry";
    ASSERT_EQ(logLines(), before + 1);
    EXPECT_NE(lastLine().find("animationFile[1] \"Dance\""), std::string::npos) << lastLine();
}

TEST_F(ClipAdjustTest, UpperBodyMixChangesNothingWithTheDefaultListOrWithoutABone) {
    // Has a model and a bone but keeps its list as created, while the second component has a list
    // and no bone. Each lacks one thing, so neither may touch a state.
    auto& defaults = thing("Defaults").AddComponent<UpperBodyAnimationMixC>();
    defaults.mainModel = model;
    defaults.upperBody = arm;
    auto& noBone = thing("NoBone").AddComponent<UpperBodyAnimationMixC>();
    noBone.mainModel = model;
    noBone.animationFile = {clips[0]};
    const std::size_t before = logLines();
    hw.step();
    for (const char* name : {"Run", "Wave", "Idle"})
        EXPECT_EQ(mixing(name), nullptr) << name;
    ASSERT_EQ(logLines(), before + 1) << "the default list is silent; the missing bone is logged once";
    EXPECT_NE(lastLine().find("upperBody is not set"), std::string::npos) << lastLine();
}

TEST_F(ClipAdjustTest, UpperBodyMixFindsTheModelThroughTheCharacterStatus) {
    engine::GameObject& character = thing("Character");
    // The mix's own mainModel stays unset, which leaves the CharacterStatus on the same object as
    // its source for the model.
    character.AddComponent<engine::CharacterStatus>().mainModel = model;
    auto& mix = character.AddComponent<UpperBodyAnimationMixC>();
    mix.upperBody = arm;
    mix.animationFile = {clips[1]};
    hw.step();
    EXPECT_EQ(mixing("Wave"), arm);
}

// --- across scene loads ------------------------------------------------------------------------

// Two scenes in a content folder of their own: "Level" with the player and a detached follower,
// "Menu" with music that survives loads.
class SurvivalTest : public ::testing::Test {
protected:
    // The scene files are written after the world is constructed but before any load, which is
    // when they are read.
    SurvivalTest() : hw(content.path()) {
        content.write("scenes/Level.json", R"({"objects": [
            {"name": "Bull", "tag": "Player"},
            {"name": "Rig", "children": [{"name": "Follower", "position": [1, 2, 3],
                                          "components": [{"type": "Unparent"}]}]}]})");
        content.write("scenes/Menu.json", R"({"objects": [
            {"name": "Music Menu", "components": [{"type": "DontDestroyOnloadC"},
                {"type": "AudioSource", "clip": null, "playOnAwake": true}]},
            {"name": "Camera"}]})");
        content.write("scenes/Other.json", R"({"objects": [{"name": "Camera"}]})");
    }
    // LoadScene only asks for the change; the step that follows carries it out, so callers see the
    // new scene on return.
    void go(const std::string& scene) {
        hw.world().LoadScene(scene);
        hw.step();
    }
    int count(const std::string& name) {
        int n = 0;
        // Each comparison adds 1 or 0. Objects queued for destruction stay listed until the frame
        // ends, so they are left out to count only those that will remain.
        for (engine::GameObject* o : hw.world().allObjects())
            n += o->name == name && !o->destroyQueued();
        return n;
    }
    // Must stay declared before `hw`: members are constructed in this order, and the world's
    // constructor uses content.path().
    test::TempDir content;
    test::HeadlessWorld hw;
};

TEST_F(SurvivalTest, UnparentDetachesInPlaceAndFollowsItsPlayersEndIntoTheNextScene) {
    hw.load("Level");
    hw.step();
    engine::Ref<engine::GameObject> follower = hw.world().Find("Follower");
    ASSERT_TRUE(follower);
    EXPECT_EQ(follower->transform().parent(), nullptr);
    // The rig sits at the origin, so the local (1, 2, 3) is also the world position that detaching
    // must preserve.
    EXPECT_EQ(follower->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(follower->GetComponent<Unparent>()->player.get(), hw.world().Find("Bull"));
    go("Other"); // the player goes with its scene; the follower survives the load and sees it gone
    EXPECT_EQ(hw.world().sceneName(), "Other");
    EXPECT_FALSE(follower);
}

TEST_F(SurvivalTest, UnparentLivesOnInTheNextSceneWhileItsPlayerDoes) {
    hw.load("Level");
    hw.step();
    engine::Ref<engine::GameObject> follower = hw.world().Find("Follower");
    engine::GameObject& bull = *hw.world().Find("Bull");
    // Keeps the player alive through the load, so the follower has no reason to go when the scene
    // changes.
    hw.world().DontDestroyOnLoad(bull);
    go("Other");
    hw.step(5);
    ASSERT_TRUE(follower) << "it survives scene loads itself";
    // Only queues the removal; after the next step `bull` refers to a destroyed object and must
    // not be used.
    hw.world().Destroy(bull);
    hw.step(); // the player goes at the end of this frame...
    EXPECT_TRUE(follower);
    hw.step(); // ...and the follower in the next
    EXPECT_FALSE(follower);
}

TEST_F(SurvivalTest, SurvivingMusicIsNotDuplicatedWhenItsSceneIsEnteredAgain) {
    hw.load("Menu");
    hw.step();
    engine::Ref<engine::GameObject> music = hw.world().Find("Music Menu");
    go("Other");
    EXPECT_TRUE(music);
    EXPECT_EQ(count("Music Menu"), 1);
    go("Menu");
    // Leaving and returning a second time shows that copies do not pile up: each entry to Menu
    // creates one more, and each must go.
    go("Other");
    go("Menu");
    EXPECT_EQ(count("Music Menu"), 1) << "the scene's own copy goes at once";
    EXPECT_TRUE(music) << "the one that survived stays";
    EXPECT_TRUE(music->activeSelf());
}

}
