/*
 * Lets the runner templates play out over many frames, with navigation moving them and physics
 * delivering the hits, where other tests call the handlers by hand. Each test places a runner on a
 * circuit, steps once for set-up, and then samples its state after every step or until a condition
 * holds. The shot and the bull are the only things moved by hand, and their positions decide what
 * happens to the runner.
 */
#include "crowd/MentalRunner.h"
#include "crowd/RunEnemy.h"
#include "platform/physics/Rigidbody.h"
#include "tests/crowd/CrowdFixture.h"

#include <algorithm>

// The game's runner templates in a small world, moved by navigation and touched by physics alone.
namespace {

using engine::Vec3;

class CrowdTemplatesTest : public CrowdTest {};

TEST_F(CrowdTemplatesTest, CrowdRunnersRunTheirOwnCircuitsThroughEachOther) {
    // Two squares that overlap, so each runner crosses the other's waypoints.
    load(circuit("North", {{-8, 0, 0}, {8, 0, 0}, {8, 0, 12}, {-8, 0, 12}}) + "," +
         circuit("South", {{-4, 0, -6}, {4, 0, -6}, {4, 0, 6}, {-4, 0, 6}}) + "," +
         placed("CrowdRunner", "Runner 1", {-8, 0, 4}, R"({"type": "MentalRunner", "_way": "@North"})") +
         "," +
         placed("CrowdRunner", "Runner 2", {0, 0, -6},
                R"({"type": "MentalRunner", "_way": "@South", "indexTarget": 1})"));
    hw.step();
    startPlay();
    // Each list starts with the index its runner was set up with, 0 by default and 1 for the
    // second, so only changes are added.
    std::vector<int> seen[2] = {{0}, {1}};
    MentalRunner* runners[2] = {&get<MentalRunner>("Runner 1"), &get<MentalRunner>("Runner 2")};
    for (int frame = 0; frame < 60 * 40; ++frame) {
        hw.step();
        for (int r = 0; r < 2; ++r)
            if (runners[r]->indexTarget != seen[r].back()) seen[r].push_back(runners[r]->indexTarget);
    }
    for (int r = 0; r < 2; ++r) {
        // Six entries mean five waypoints reached, more than a full lap of four, so the order
        // check below includes the wrap from 3 to 0.
        ASSERT_GE(seen[r].size(), 6u) << "runner " << r + 1 << " reaches its waypoints";
        for (std::size_t i = 1; i < seen[r].size(); ++i)
            EXPECT_EQ(seen[r][i], (seen[r][i - 1] + 1) % 4)
                << "runner " << r + 1 << ", only its own, in order";
    }
}

TEST_F(CrowdTemplatesTest, AShotThrowsARunnerUpAndItLandsDownAndCounted) {
    load(circuit("Loop", {{-6, 0, 0}, {6, 0, 0}}) + "," +
         placed("CrowdRunner", "Runner", {0, 0, 3}, R"({"type": "MentalRunner", "_way": "@Loop"})"));
    hw.step();
    auto& runner = get<MentalRunner>("Runner");
    // Play is not started here, so the shot is put where the runner was placed, one unit up in its
    // body.
    object("Shot").transform().setPosition({0, 1, 3});
    float highest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        hw.step();
        // The peak has to be caught frame by frame, since the runner is back on the ground when
        // the loop ends.
        highest = std::max(highest, runner.transform().position().y);
    }
    EXPECT_EQ(controller()._runninCounter, 1);
    EXPECT_TRUE(runner.isDead);
    EXPECT_GT(highest, 1.5f) << "flung up";
    // The body turned over in the air and lies on the ground, its middle as high as its radius.
    EXPECT_LT(runner.transform().TransformPoint({0, 0.9f, 0}).y, 0.45f) << "and down again";
    // The up vector's y is 1 for a body standing upright and 0 for one lying flat.
    EXPECT_LT(std::abs(runner.transform().up().y), 0.5f) << "lying";
    EXPECT_EQ(runner.animator->currentState(), "Dead");
}

TEST_F(CrowdTemplatesTest, AFlagRunnerWaitsWithItsFlagAndFlipsAwayWhenTheBullComes) {
    load(circuit("Course", {{0, 0, -10}, {0, 0, 0}, {10, 0, 0}}) + "," +
         placed("FlagRunner", "Flagger", {0, 0, -10},
                R"({"type": "RunEnemy", "Targets": ["@Course/P0", "@Course/P1", "@Course/P2"]})"));
    // Moves the bull from its base position, 8 units from waypoint 1, to 15 units away, so that
    // the runner can arrive and wait undisturbed.
    placeBull({-15, 0, 0});
    hw.step();
    auto& flagger = get<RunEnemy>("Flagger");
    for (int frame = 0; frame < 60 * 8 && !flagger.watchNowPlayer; ++frame)
        hw.step();
    ASSERT_TRUE(flagger.watchNowPlayer) << "it reached waypoint 1";
    hw.step();
    EXPECT_TRUE(flagger.Flag->activeInHierarchy());
    EXPECT_EQ(flagger.animator->currentState(), "IdleCheer");

    // Two units away is close enough to drive the runner on, and a single step must both pick
    // waypoint 2 and hide the flag.
    placeBull(flagger.transform().position() + Vec3(-2, 0, 0));
    hw.step();
    EXPECT_EQ(flagger.indexTarget, 2);
    EXPECT_FALSE(flagger.Flag->activeInHierarchy());
    // The bull is sent off again so that it does not disturb the runner on its way to waypoint 2.
    placeBull({-15, 0, 0});
    for (int frame = 0; frame < 60 * 8 && !flagger.watchNowPlayer; ++frame)
        hw.step();
    EXPECT_TRUE(flagger.watchNowPlayer) << "it went on to waypoint 2";
    EXPECT_LT(glm::distance(flagger.transform().position(), Vec3(10, 0, 0)), 1.0f);
    // The bull came close but never struck, so nothing may have been counted.
    EXPECT_EQ(controller()._bullCounter, 0);
}

}
