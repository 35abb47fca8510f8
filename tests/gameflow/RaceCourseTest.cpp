/*
 * Checks progress along a line of points, the bull's speed burst, and the race levels of the
 * game's play scene. The line tests are pure calculation on a hairpin. The booster tests wire a
 * RaceBooster by hand into the small fixture scene and advance its timing by stepping the world.
 * The level tests load the real MainScene, compare finish triggers with drawn strips and racing
 * lines, and drive the bull over a ramp.
 */
#include "gameflow/RaceCourse.h"
#include "gameflow/LineProgress.h"
#include "gameflow/RaceBooster.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "tests/gameflow/PlaceDrive.h"
#include "tests/gameflow/PlaySceneFixture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using engine::Vec3;

// Up one lane 40 long, across 4, back down the other: the shape of a road with a wall down the middle.
const std::vector<Vec3> kHairpin = {{0, 0, 0}, {0, 0, 40}, {4, 0, 40}, {4, 0, 0}};

TEST(LineProgressTest, FollowsARacerRoundAHairpinWithoutJumpingLanes) {
    // Drifting towards the other lane on the way up is still the way up; the way back down counts on.
    const struct {
        Vec3 at;
        float along;
    } path[] = {{{0, 0, 5}, 5},      {{1.5f, 0, 12}, 12}, {{2.5f, 0, 20}, 20}, {{1, 0, 30}, 30},
                {{0, 0, 39}, 39},    {{2, 0, 41}, 42},    {{4, 0, 39}, 45},    {{2.5f, 0, 30}, 54},
                {{1.5f, 0, 20}, 64}, {{4, 0, 8}, 76},     {{4, 0, -3}, 84}};
    // One LineProgress takes the whole path, since its answer depends on where the racer was
    // before. At (2.5, 20) the far lane is nearer, 1.5 away against 2.5, yet progress stays at 20
    // and does not jump to 64. At (2, 41) it is 40 up plus 2 across, 42, and (4, -3), past the
    // end, stops at 84.
    LineProgress racer;
    for (const auto& p : path)
        EXPECT_NEAR(racer.update(kHairpin, p.at), p.along, 1e-3f) << p.at.x << ", " << p.at.z;
    // Over the whole line, the nearest point of (2.5, 20) is on the way back.
    EXPECT_NEAR(LineProgress::nearest(kHairpin, {2.5f, 0, 20}), 64.0f, 1e-3f);
}

TEST(LineProgressTest, PointsAndDirectionsAlongTheLineStopAtItsEnds) {
    EXPECT_FLOAT_EQ(LineProgress::length(kHairpin), 84.0f);
    const struct {
        float distance;
        Vec3 point, direction;
    } cases[] = {{-5, {0, 0, 0}, {0, 0, 1}},  {0, {0, 0, 0}, {0, 0, 1}},    {20, {0, 0, 20}, {0, 0, 1}},
                 {41, {1, 0, 40}, {1, 0, 0}}, {64, {4, 0, 20}, {0, 0, -1}}, {100, {4, 0, 0}, {0, 0, -1}}};
    // Distance 41 is 1 into the crossing, so the point is (1, 0, 40) and the direction +x.
    // Distances -5 and 100 fall outside 0 to 84: the point stops at that end, while the direction
    // stays that of the end segment instead of becoming zero.
    for (const auto& c : cases) {
        EXPECT_EQ(LineProgress::pointAt(kHairpin, c.distance), c.point) << c.distance;
        EXPECT_EQ(LineProgress::directionAt(kHairpin, c.distance), c.direction) << c.distance;
    }
    // A single point has no segment, so the direction is zero and progress is 0 even for a racer
    // standing beside it.
    const std::vector<Vec3> one = {{3, 0, 3}};
    EXPECT_EQ(LineProgress::pointAt(one, 10), Vec3(3, 0, 3));
    EXPECT_EQ(LineProgress::directionAt(one, 10), Vec3(0.0f));
    EXPECT_EQ(LineProgress().update(one, {5, 0, 5}), 0.0f);
}

class RaceBoosterTest : public PlaySceneTest {
protected:
    RaceBoosterTest() {
        engine::GameObject& bull = hw.world().createObject("Bull");
        bull.SetActive(false); // a field holder only
        run = &bull.AddComponent<PlayerAnimatorC>();
        run->maxSpeed = 10.0f;
        engine::GameObject& burst = hw.world().createObject("Burst");
        button = &burst.AddComponent<engine::Button>();
        label = &hw.world().createObject("Label").AddComponent<engine::Text>();
        booster = &burst.AddComponent<RaceBooster>();
        // The references go in before the step below, which is the first frame the booster runs.
        booster->p_anim = run;
        booster->button = button;
        booster->label = label;
        hw.step();
    }
    PlayerAnimatorC* run;
    engine::Button* button;
    engine::Text* label;
    RaceBooster* booster;
};

TEST_F(RaceBoosterTest, ABurstRunsFasterForAWhileThenRechargesBeforeTheNext) {
    EXPECT_EQ(label->text, "BURST");
    booster->Burst();
    EXPECT_FLOAT_EQ(run->maxSpeed, 15.0f);
    hw.step();
    EXPECT_EQ(label->text, "BURST!");
    EXPECT_FALSE(button->interactable);
    booster->Burst(); // a second press during the burst stacks nothing
    EXPECT_FLOAT_EQ(run->maxSpeed, 15.0f);

    // After 2.6 s the burst is over and the label shows the recharge time left. The 4.1 s stepped
    // further down outlast the 4 s shown here.
    hw.stepSeconds(2.6);
    EXPECT_FLOAT_EQ(run->maxSpeed, 10.0f);
    EXPECT_EQ(label->text, "4 s");
    booster->Burst(); // recharging: ignored
    EXPECT_FLOAT_EQ(run->maxSpeed, 10.0f);

    hw.stepSeconds(4.1);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(label->text, "BURST");
    booster->Burst();
    EXPECT_FLOAT_EQ(run->maxSpeed, 15.0f);
}

TEST_F(RaceBoosterTest, ARaceEndingMidBurstGivesTheBullItsOwnSpeedBack) {
    booster->Burst();
    // Speed is checked without a step in between, so the deactivation itself has to restore it,
    // not a later frame.
    booster->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(run->maxSpeed, 10.0f);
    // Coming back also drops the recharge: one step is enough, with no wait of 4 s.
    booster->gameObject().SetActive(true);
    hw.step();
    EXPECT_TRUE(button->interactable) << "a new race starts with a burst ready";
}

// The race levels of the game's own play scene.
class RaceLevelsTest : public PlaceDrive {
protected:
    // Collects the levels by name, from Level 1 up to the first number not found, so a gap in the
    // numbering would hide the levels after it. The scene is loaded afresh here, so object
    // pointers from before the call should not be used after it.
    std::vector<engine::GameObject*> raceLevels() {
        hw.load("MainScene");
        std::vector<engine::GameObject*> out;
        for (int i = 1; engine::GameObject* level =
                            hw.world().findByPath("Levels/RacingBull/Level " + std::to_string(i));
             ++i)
            out.push_back(level);
        return out;
    }
};

// Where a box of the given local bounds lies on the ground, seen from above: min x, max x, min z, max z.
std::array<float, 4> footprint(const engine::Transform& t, const Vec3& lo, const Vec3& hi) {
    // The extremes start inverted so that the first corner replaces them.
    std::array<float, 4> f{1e9f, -1e9f, 1e9f, -1e9f};
    // The three bits of i pick a corner: i = 5 takes hi.x, lo.y and hi.z. Corners are transformed
    // one by one, so a rotated box still gets its true extent.
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = t.TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        f = {std::min(f[0], p.x), std::max(f[1], p.x), std::min(f[2], p.z), std::max(f[3], p.z)};
    }
    return f;
}

TEST_F(RaceLevelsTest, EachFinishLineIsDrawnWhereItsTriggerIs) {
    const std::vector<engine::GameObject*> levels = raceLevels();
    // Keeps the loop below from passing on an empty or shortened list.
    ASSERT_GE(levels.size(), 5u);
    for (engine::GameObject* level : levels) {
        SCOPED_TRACE(level->name);
        engine::GameObject& finish = *hw.world().findByPath("Levels/RacingBull/" + level->name + "/Finish");
        const auto* trigger = finish.GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(trigger && trigger->isTrigger);
        const auto across = footprint(finish.transform(), trigger->center - trigger->size * 0.5f,
                                      trigger->center + trigger->size * 0.5f);
        engine::GameObject& strip =
            *hw.world().findByPath("Levels/RacingBull/" + level->name + "/Finish/Strip");
        const auto& mesh = *strip.GetComponent<engine::MeshRenderer>()->mesh;
        const auto drawn = footprint(strip.transform(), mesh.boundsMin, mesh.boundsMax);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(drawn[static_cast<std::size_t>(i)], across[static_cast<std::size_t>(i)], 0.02f) << i;

        // The finish lies on the racing line, which the rivals run along.
        const RaceCourse& course = *level->GetComponent<RaceCourse>();
        const std::vector<Vec3> line = course.points();
        const Vec3 onLine = LineProgress::pointAt(line, course.finishDistance());
        // Height is left out: the two points are compared by x and z.
        EXPECT_LT(
            glm::distance(engine::Vec2(onLine.x, onLine.z),
                          engine::Vec2(finish.transform().position().x, finish.transform().position().z)),
            0.5f);
        EXPECT_LT(course.finishDistance(), LineProgress::length(line)) << "the line goes on past the finish";
    }
}

TEST_F(RaceLevelsTest, TheRampsTakeTheBullUpAndOver) {
    // The oval's west straight, heading south (down the course) towards the first ramp.
    const Place track = places()[2];
    hw.prefs().SetFloat("maxSpeed", 10.0f); // the first skin's run speed
    start(track, 180.0f);
    // The run starts at z 36 in the track's own frame. At a full 10 units a second, 2.5 s would
    // cover 25 and end at z 11, which leaves 4 to spare before the limit of 15.
    bull().setPosition(track.origin + Vec3(-40, 0, 36));
    float highest = 0.0f;
    // The peak is recorded during the drive, because the bull is expected to be off the ramp again
    // by the end.
    drive(2.5, 0.0f, 1.0f, 0.0, [&] { highest = std::max(highest, local(track).y); });
    EXPECT_GT(highest, 0.8f) << "up onto the ramp";
    EXPECT_LT(local(track).z, 15.0f) << "and down past it";
    EXPECT_NEAR(local(track).x, -40.0f, 1.0f);
}

}
