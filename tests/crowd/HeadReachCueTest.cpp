#include "crowd/HeadReachCue.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::Vec3;

// Where runner and bull will be once the attack has wound up is what counts, not where they are: a
// runner the bull gains on comes into reach before it is there, one coming head-on is past the horns
// by then, and the bull's heading decides what "ahead" is.
TEST(HeadReach, JudgesWhereTheRunnerWillBeOnceTheAttackHasWoundUp) {
    HeadReachCue cue; // reach 1.2 .. 3.8 ahead, 1.1 to a side, 0.6 s wind-up
    const Vec3 north{0, 0, 1}, east{1, 0, 0}, still{0, 0, 0}, walk{0, 0, 4.0f}, jog{0, 0, 2.0f};
    struct Case {
        const char* what;
        Vec3 offset, runner, bull, forward;
        bool inReach;
    } cases[] = {
        {"standing, straight ahead", {0, 0, 2.5f}, still, still, north, true},
        {"standing, at the far edge", {0, 0, 3.8f}, still, still, north, true},
        {"standing, just beyond", {0, 0, 3.9f}, still, still, north, false},
        {"standing, off to the side", {1.2f, 0, 2.5f}, still, still, north, false},
        {"caught up from behind", {0, 0, 4.8f}, jog, walk, north, true},
        {"caught up, still too far", {0, 0, 5.4f}, jog, walk, north, false},
        {"caught up, against the horns: it slips off", {0, 0, 1.8f}, jog, walk, north, false},
        {"against the horns but off to the side", {1.3f, 0, 1.8f}, jog, walk, north, false},
        {"walked up to, standing", {0, 0, 3.7f}, still, walk, north, true},
        {"pulling away", {0, 0, 3.5f}, {0, 0, 6.0f}, walk, north, false},
        {"head-on, past the horns by then", {0, 0, 2.5f}, {0, 0, -2.0f}, walk, north, false},
        {"head-on, meets the horns", {0, 0, 6.0f}, {0, 0, -2.0f}, walk, north, true},
        {"crossing into the line", {-2.0f, 0, 2.5f}, {3.0f, 0, 0}, still, north, true},
        {"crossing out of it", {0, 0, 2.5f}, {3.0f, 0, 0}, still, north, false},
        {"ahead of a bull facing east", {2.5f, 0, 0}, still, still, east, true},
        {"north of a bull facing east", {0, 0, 2.5f}, still, still, east, false},
        {"behind", {0, 0, -2.5f}, still, still, north, false},
        {"behind, going its way", {0, 0, -2.5f}, jog, still, north, false},
        {"a bull looking down a slope", {0, 0.6f, 2.5f}, still, still, {0, -0.3f, 0.95f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cue.inReach(c.offset + (c.runner - c.bull) * cue.windUp, c.forward), c.inReach) << c.what;
}

// A runner heads for its waypoints in turn, so where it will be turns the corner with it.
TEST(HeadReach, FollowsARunnersCourseRoundItsWaypoints) {
    const std::vector<Vec3> course = {{0, 0, 2}, {2, 0, 2}, {2, 0, 0}};
    struct Case {
        const char* what;
        float distance;
        Vec3 at;
    } cases[] = {
        {"not moving", 0.0f, {0, 0, 0}},
        {"short of the first waypoint", 1.5f, {0, 0, 1.5f}},
        {"round the first corner", 3.0f, {1, 0, 2}},
        {"round the second", 5.0f, {2, 0, 1}},
        {"at the last point when the course runs out", 9.0f, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 at = HeadReachCue::alongCourse({0, 0, 0}, course, c.distance);
        EXPECT_NEAR(glm::length(at - c.at), 0.0f, 1e-4f) << c.what;
    }
    EXPECT_EQ(HeadReachCue::alongCourse({1, 0, 1}, {}, 3.0f), Vec3(1, 0, 1)) << "no course: it stays";
    EXPECT_NEAR(HeadReachCue::alongCourse({0, 0.5f, 0}, {{0, 0, 4}}, 1.0f).y, 0.5f, 1e-5f)
        << "along the ground: its height stays";
}

}
