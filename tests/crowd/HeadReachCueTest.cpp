#include "crowd/HeadReachCue.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

// Where runner and bull will be once the attack has wound up is what counts, not where they are: a
// runner the bull gains on comes into reach before it is there, one coming head-on is past the horns
// by then, and the bull's heading decides what "ahead" is.
TEST(HeadReach, JudgesWhereTheRunnerWillBeOnceTheAttackHasWoundUp) {
    HeadReachCue cue; // reach 1.2 .. 3.8 ahead, 1.1 to a side, 0.6 s wind-up
    const Vec3 north{0, 0, 1}, east{1, 0, 0};
    struct Case {
        const char* what;
        Vec3 offset, closing, forward;
        bool inReach;
    } cases[] = {
        {"standing, straight ahead", {0, 0, 2.5f}, {0, 0, 0}, north, true},
        {"standing, at the far edge", {0, 0, 3.8f}, {0, 0, 0}, north, true},
        {"standing, just beyond", {0, 0, 3.9f}, {0, 0, 0}, north, false},
        {"standing, too close", {0, 0, 1.0f}, {0, 0, 0}, north, false},
        {"standing, off to the side", {1.2f, 0, 2.5f}, {0, 0, 0}, north, false},
        {"caught up from behind", {0, 0, 4.8f}, {0, 0, -2.0f}, north, true},
        {"pulling away", {0, 0, 3.5f}, {0, 0, 2.0f}, north, false},
        {"head-on, past the horns by then", {0, 0, 2.5f}, {0, 0, -6.0f}, north, false},
        {"head-on, meets the horns", {0, 0, 6.0f}, {0, 0, -6.0f}, north, true},
        {"crossing into the line", {-2.0f, 0, 2.5f}, {3.0f, 0, 0}, north, true},
        {"ahead of a bull facing east", {2.5f, 0, 0}, {0, 0, 0}, east, true},
        {"north of a bull facing east", {0, 0, 2.5f}, {0, 0, 0}, east, false},
        {"behind", {0, 0, -2.5f}, {0, 0, 0}, north, false},
        {"a bull looking down a slope", {0, 0.6f, 2.5f}, {0, 0, 0}, {0, -0.3f, 0.95f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cue.inReach(c.offset, c.closing, c.forward), c.inReach) << c.what;
}

}
