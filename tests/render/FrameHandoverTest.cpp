#include "app/FrameHandover.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records what the hand-over asks of the graphics side, one word a call.
struct RecordedTargets : FrameHandover::Targets {
    std::vector<std::string> calls;
    static std::string name(int target) {
        return target == FrameHandover::kWindow ? "window" : std::to_string(target);
    }
    void bind(int target) override { calls.push_back("bind " + name(target)); }
    void submit(int target) override { calls.push_back("submit " + name(target)); }
    void show(int target) override { calls.push_back("show " + name(target)); }
    void discard(int target) override { calls.push_back("discard " + name(target)); }
};

void drawFrames(FrameHandover& handover, int frames) {
    for (int i = 0; i < frames; ++i) {
        handover.begin();
        handover.end();
    }
}

struct Case {
    const char* what;
    bool overlapped;
    int frames;
    bool stop;
    std::vector<std::string> calls;
};

class FrameHandoverTest : public ::testing::TestWithParam<Case> {};

TEST_P(FrameHandoverTest, DrawsShowsAndLetsGoInOrder) {
    const Case& c = GetParam();
    RecordedTargets targets;
    FrameHandover handover(targets, c.overlapped);
    drawFrames(handover, c.frames);
    if (c.stop) handover.stop();
    EXPECT_EQ(targets.calls, c.calls) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameHandoverTest,
    ::testing::Values(
        Case{"plain frames go straight to the window",
             false,
             2,
             true,
             {"bind window", "show window", "bind window", "show window"}},
        Case{"the first frame is only handed over: there is nothing yet to show",
             true,
             1,
             false,
             {"bind 0", "submit 0"}},
        // Frame N is shown before frame N+1 is submitted, so that the copy into the window does not
        // queue behind frame N+1; each target is drawn again only after its frame was shown.
        Case{"targets take turns, each frame shown at the end of the next",
             true,
             3,
             false,
             {"bind 0", "submit 0", "bind 1", "show 0", "submit 1", "bind 0", "show 1", "submit 0"}},
        Case{"stopping with a frame in flight waits for it and shows nothing",
             true,
             2,
             true,
             {"bind 0", "submit 0", "bind 1", "show 0", "submit 1", "discard 1"}},
        Case{"stopping before any frame has nothing to wait for", true, 0, true, {}}));

TEST(FrameHandover, StoppingTwiceWaitsOnceAndTheNextFrameStartsAfresh) {
    RecordedTargets targets;
    FrameHandover handover(targets, true);
    drawFrames(handover, 1);
    handover.stop();
    handover.stop();
    EXPECT_EQ(handover.waiting(), FrameHandover::kWindow);
    drawFrames(handover, 1);
    // The frame after a stop has nothing before it to show.
    EXPECT_EQ(targets.calls,
              (std::vector<std::string>{"bind 0", "submit 0", "discard 0", "bind 1", "submit 1"}));
}

}
