#include "app/AutoplayBot.h"

#include <gtest/gtest.h>

namespace {

// The log names the run's own scratch folder; everything else must match to the bit.
nlohmann::json withoutLog(nlohmann::json state) {
    state.erase("log");
    return state;
}

BotRun runOf(int mode, int level, std::uint64_t seed) {
    BotRun run;
    run.mode = mode;
    run.level = level;
    run.seed = seed;
    run.keepState = true;
    return run;
}

}

TEST(BotTest, TheSameLevelSeedAndInputEndInTheSameState) {
    // A level with runners, bullfighters, physics flings and navigation: everything that could drift.
    const BotLevelResult first = playLevel(runOf(0, 3, 7));
    const BotLevelResult second = playLevel(runOf(0, 3, 7));
    ASSERT_TRUE(first.decided);
    EXPECT_EQ(first.won, second.won);
    EXPECT_EQ(first.knockdowns, second.knockdowns);
    EXPECT_EQ(withoutLog(first.finalState), withoutLog(second.finalState));
}

TEST(BotTest, AnotherSeedPlaysAnotherGame) {
    // Guards the comparison above: the dump does see what the seed changes.
    const BotLevelResult a = playLevel(runOf(0, 3, 7));
    const BotLevelResult b = playLevel(runOf(0, 3, 8));
    EXPECT_NE(withoutLog(a.finalState), withoutLog(b.finalState));
}

TEST(BotTest, EveryModeHasItsLevels) {
    const std::vector<int> counts = levelCounts();
    ASSERT_EQ(counts.size(), 4u);
    for (int count : counts)
        EXPECT_GT(count, 0);
}
