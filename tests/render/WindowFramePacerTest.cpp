#include "app/WindowFramePacer.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The pacer is fed the clock's readings; these tests invent them, so no real time passes.
TEST(WindowFramePacerTest, SpacesFrameStartsOneIntervalApart) {
    WindowFramePacer pacer(60.0);
    double now = 10.0;
    EXPECT_DOUBLE_EQ(pacer.wait(now), 0.0) << "the first frame starts the schedule";
    for (int i = 1; i <= 5; ++i) {
        now += 0.004; // a quick frame
        const double wait = pacer.wait(now);
        EXPECT_NEAR(now + wait, 10.0 + i * kFrame, 1e-9);
        now += wait;
    }
}

TEST(WindowFramePacerTest, OversleepingOnceIsMadeUpByTheNextFrame) {
    WindowFramePacer pacer(60.0);
    double now = 0.0;
    pacer.wait(now);
    now += 0.004;
    now += pacer.wait(now) + 0.005; // woke 5 ms late
    now += 0.004;
    EXPECT_NEAR(now + pacer.wait(now), 2.0 * kFrame, 1e-9) << "back on schedule";
}

TEST(WindowFramePacerTest, AfterAStallStartsAgainInsteadOfRushing) {
    WindowFramePacer pacer(60.0);
    double now = 0.0;
    pacer.wait(now);
    now += 0.5; // a long frame: loading, a breakpoint
    EXPECT_DOUBLE_EQ(pacer.wait(now), 0.0);
    now += 0.002;
    EXPECT_NEAR(pacer.wait(now), kFrame - 0.002, 1e-9)
        << "one interval after the restart, not many frames at once";
}

}
