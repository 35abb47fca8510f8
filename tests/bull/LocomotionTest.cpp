#include "tests/bull/BullFixture.h"

#include <cmath>

namespace {

// What one frame of stick does, per second, in the bull's own frame.
struct Frame {
    engine::Vec3 move; // right, up, forward
    float turn;        // degrees, to the right
};

class LocomotionTest : public BullTest {
protected:
    // Holds the stick for a frame, so the walk-or-run choice has set the speed, then measures the
    // next frame.
    Frame measure(float h, float v) {
        stick(h, v);
        hw.step();
        const engine::Vec3 from = place().position();
        const engine::Quat facing = place().rotation();
        const float heading0 = heading();
        hw.step();
        const float dt = hw.world().time().deltaTime;
        const engine::Vec3 local = glm::inverse(facing) * (place().position() - from);
        const float turned = std::remainder(heading() - heading0, 360.0f);
        return {{local.x / dt, 0.0f, local.z / dt}, turned / dt};
    }
    void expectFrame(const Frame& got, engine::Vec3 move, float turn, const std::string& what) {
        EXPECT_NEAR(got.move.x, move.x, 0.05f) << what << ": sideways";
        EXPECT_NEAR(got.move.z, move.z, 0.05f) << what << ": forward";
        EXPECT_NEAR(got.turn, turn, 0.5f) << what << ": turn";
    }
};

struct StickCase {
    float h, v;
    engine::Vec3 move;
    float turn;
    const char* state; // empty: the state playing before is left alone
};

}

TEST_F(LocomotionTest, TheStickMovesTurnsAndAnimatesWithStrictDeadZones) {
    const StickCase cases[] = {
        {0, 0, {0, 0, 0}, 0, "Idle"},
        {0, 0.3f, {0, 0, 0}, 0, ""},    // exactly on the threshold: inside the dead zone
        {0.1f, 0.1f, {0, 0, 0}, 0, ""}, // off-centre but inside: no request, not even "Idle"
        {0.3f, -0.3f, {0, 0, 0}, 0, ""},
        {1, 0.3f, {1, 0, 0}, 70, ""}, // slides and turns, but asks for no walk and no turn
        {0, 1, {0, 0, 3}, 0, "Walk"},
        {1, 0, {1, 0, 0}, 70, "Turn Right"},
        {-1, 0, {-1, 0, 0}, -70, "Turn Left"},
        {0, -1, {0, 0, -2}, 0, "Walk Back"},
        {1, 1, {1, 0, 3}, 70, "Walk"}, // forward wins over the turn
        {0.5f, 0.31f, {1, 0, 3}, 70, "Walk"},
        {-0.5f, -1, {-1, 0, -2}, -70, "Walk Back"},
    };
    for (const StickCase& c : cases) {
        const std::string what = "stick " + std::to_string(c.h) + ", " + std::to_string(c.v);
        stick(0, 0);
        hw.step();
        stick(-1, 0);
        hw.step(); // something else than every expected state plays now
        ASSERT_EQ(state(), "Turn Left");
        expectFrame(measure(c.h, c.v), c.move, c.turn, what);
        EXPECT_EQ(state(), *c.state ? c.state : "Turn Left") << what;
    }
}

TEST_F(LocomotionTest, BackingOffIsTwoUnitsASecondWhateverTheBooster) {
    bull().maxSpeed = 9;
    struct Case {
        bool booster;
        float v, forward;
        const char* state;
    };
    const Case cases[] = {
        {false, 1, 3, "Walk"},
        {true, 1, 9, "Run"},
        {false, -1, -2, "Walk Back"},
        {true, -1, -2, "Walk Back"},
    };
    for (const Case& c : cases) {
        if (bull().isBoosterActive != c.booster) press("Boost");
        expectFrame(measure(0, c.v), {0, 0, c.forward}, 0, c.state);
        EXPECT_EQ(state(), c.state);
    }
}

TEST_F(LocomotionTest, ForwardAndFullRightAdvanceSlideAndTurnForASecond) {
    stick(1, 1);
    hw.stepSeconds(1.0);
    EXPECT_NEAR(heading(), 70.0f, 1.5f);
    EXPECT_EQ(state(), "Walk");
    EXPECT_EQ(bull().SpeedPlayer, 3.0f);
}

TEST_F(LocomotionTest, TheBoosterButtonTogglesAndShowsAtTheNextWalkOrRunChoice) {
    bull().maxSpeed = 9;
    stick(0, 1);
    hw.step();
    press("Boost");
    EXPECT_TRUE(bull().isBoosterActive);
    EXPECT_EQ(state(), "Walk") << "nothing changes until the next frame's choice";
    hw.step();
    EXPECT_EQ(state(), "Run");
    EXPECT_EQ(bull().SpeedPlayer, 9.0f);
    press("Boost");
    hw.step();
    EXPECT_FALSE(bull().isBoosterActive) << "two presses leave it as it was";
    EXPECT_EQ(state(), "Walk");
}

TEST_F(LocomotionTest, TheRunSpeedComesFromTheSavedTuning) {
    hw.prefs().SetFloat("maxSpeed", 7.5f);
    reload();
    EXPECT_EQ(bull().maxSpeed, 7.5f);
}

TEST_F(LocomotionTest, WithoutSavedTuningTheBoostedBullRunsOnTheSpot) {
    EXPECT_EQ(bull().maxSpeed, 0.0f);
    press("Boost");
    expectFrame(measure(0, 1), {0, 0, 0}, 0, "run at 0");
    EXPECT_EQ(state(), "Run");
}

TEST_F(LocomotionTest, ModeButtonsChooseTheWalkStatesAndGreyTheSelectedButton) {
    const engine::Color red{1, 0, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1}, white{1, 1, 1, 1};
    EXPECT_EQ(image("Walk").color, red) << "the scene's colours stand until a mode is pressed";
    EXPECT_EQ(image("Look").color, red);

    press("Look");
    EXPECT_EQ(image("Look").color, grey);
    EXPECT_EQ(image("Walk").color, white);
    stick(0, 1);
    hw.step();
    EXPECT_EQ(state(), "Walk Look Round");
    press("Boost");
    hw.step();
    EXPECT_EQ(state(), "Runing Look Round");

    press("Walk");
    EXPECT_EQ(image("Walk").color, grey);
    EXPECT_EQ(image("Look").color, white);
    hw.step();
    EXPECT_EQ(state(), "Run");
}

TEST_F(LocomotionTest, WithNoModeSelectedForwardKeepsTheStartSpeedAndAsksForNothing) {
    bull().walkID = 0;
    stick(0, 0);
    hw.step();
    expectFrame(measure(0, 1), {0, 0, 1}, 0, "no mode");
    EXPECT_EQ(state(), "Idle");
    EXPECT_EQ(bull().SpeedPlayer, 1.0f);
}

TEST_F(LocomotionTest, WithBothModesSelectedTheLookRoundStateShows) {
    bull().lookwalkID = 1;
    stick(0, 1);
    hw.step();
    EXPECT_EQ(state(), "Walk Look Round");
}

TEST_F(LocomotionTest, AtRaceSpeedTheBullStopsAtAWallAndSlidesAlongIt) {
    // The platform's near face is at x = 90, from z = -10 to 10. Steps of a quarter unit a frame must
    // not carry the body into it, head on or at a slant; at a slant the bull runs on along the face.
    bull().maxSpeed = 15;
    press("Boost");
    struct Case {
        float heading;
        bool slides;
    };
    for (const Case& c : {Case{90, false}, Case{50, true}}) {
        place().setPosition({84, 0.5f, 0});
        place().setEulerAngles({0, c.heading, 0});
        hw.step();
        stick(0, 1);
        float nearest = 0.0f;
        float along = 0.0f;
        for (int frame = 0; frame < 90; ++frame) {
            hw.step();
            if (place().position().z > 8.0f) break; // about to round the platform's corner
            nearest = std::max(nearest, place().position().x);
            along = place().position().z;
        }
        stick(0, 0);
        EXPECT_LT(nearest, 89.0f) << c.heading << ": its front stays out of the wall";
        EXPECT_GT(nearest, 88.0f) << c.heading << ": it goes right up to it";
        if (c.slides)
            EXPECT_GT(along, 7.0f) << "along the face";
        else
            EXPECT_NEAR(along, 0.0f, 0.05f);
    }
}
