/*
 * Checks the clip data itself, without a world or a model: sampling between and outside keys, the
 * shapes the constructor refuses, and the builder that turns curves into keys. Sampling goes by
 * track index, so the tests rely on the order in which tracks were given or first named to the
 * builder.
 */
#include "tests/anim/AnimFixture.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipBuilder.h"

#include <gtest/gtest.h>
#include <stdexcept>

using engine::eulerDegrees;

namespace {

float sampledYaw(const engine::AnimationClip& clip, float time) {
    float y = engine::toEulerDegrees(clip.sample(0, time).rotation).y;
    return y > 180.0f ? y - 360.0f : y;
}

struct SampleCase {
    const char* name;
    bool loop;
    float time;
    float expectedYaw;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipSampleTest : public ::testing::TestWithParam<SampleCase> {};

// Keys at 0.5 s (0 degrees) and 1.5 s (90 degrees) of a 2 s clip.
TEST_P(ClipSampleTest, InterpolatesHoldsAndWraps) {
    const SampleCase& c = GetParam();
    engine::BoneTrack track{
        "Head", {{0.5f, {eulerDegrees({0.0f, 0.0f, 0.0f})}}, {1.5f, {eulerDegrees({0.0f, 90.0f, 0.0f})}}}};
    const engine::AnimationClip clip("test", 2.0f, c.loop, {track});
    EXPECT_NEAR(sampledYaw(clip, c.time), c.expectedYaw, 0.01f);
}

// In the looping cases the stretch from the last key to the first lasts 1 s and goes from 90 back
// to 0 degrees. At 1.75 s a quarter of it is done, leaving 67.5; 0.25 s counts as 2.25 s, three
// quarters through, leaving 22.5. A time of 5 s wraps to 1 s, halfway between the keys.
INSTANTIATE_TEST_SUITE_P(
    Times, ClipSampleTest,
    ::testing::Values(SampleCase{"BetweenKeys", false, 1.0f, 45.0f}, SampleCase{"OnAKey", false, 1.5f, 90.0f},
                      SampleCase{"BeforeTheFirstKeyHolds", false, 0.1f, 0.0f},
                      SampleCase{"AfterTheLastKeyHolds", false, 1.9f, 90.0f},
                      SampleCase{"PastTheEndHolds", false, 7.0f, 90.0f},
                      // A looping clip runs from its last key back round to its first: 1.5 s -> 2.5 s.
                      SampleCase{"LoopAfterTheLastKey", true, 1.75f, 67.5f},
                      SampleCase{"LoopBeforeTheFirstKey", true, 0.25f, 22.5f},
                      SampleCase{"LoopWrapsLaterTimes", true, 5.0f, 45.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationClipTest, MovesPositionsEvenlyBetweenKeys) {
    engine::BoneTrack track{"Hips",
                            {{0.0f, {{1, 0, 0, 0}, {0, 0, 0}}}, {1.0f, {{1, 0, 0, 0}, {0, 0.4f, 0}}}}};
    const engine::AnimationClip clip("test", 1.0f, false, {track});
    EXPECT_NEAR(clip.sample(0, 0.25f).position.y, 0.1f, 1e-6f);
}

TEST(AnimationClipTest, RejectsBadShapes) {
    using Keys = std::vector<engine::BoneKey>;
    struct Case {
        const char* name;
        float length;
        Keys keys;
    };
    // Each row breaks one rule: a length above zero, at least one key, key times within the clip,
    // and key times in ascending order.
    const Case cases[] = {
        {"ZeroLength", 0.0f, Keys{{0.0f, {}}}},
        {"NoKeys", 1.0f, Keys{}},
        {"KeyPastTheEnd", 1.0f, Keys{{0.0f, {}}, {1.5f, {}}}},
        {"KeyBeforeTheStart", 1.0f, Keys{{-0.1f, {}}}},
        {"KeysOutOfOrder", 1.0f, Keys{{0.6f, {}}, {0.3f, {}}}},
    };
    for (const Case& c : cases)
        EXPECT_THROW(engine::AnimationClip("bad", c.length, false, {{"Head", c.keys}}), std::invalid_argument)
            << c.name;
}

TEST(ClipBuilderTest, SamplesCurvesIntoKeys) {
    engine::ClipBuilder builder("test", 1.0f, false);
    // With the fixed 10 degrees added below, the head is at 80 * 0.5 + 10 = 50 degrees halfway and
    // at 90 at the end.
    builder.turn("Head", [](float t) { return engine::Vec3(0.0f, 80.0f * t, 0.0f); });
    builder.turn("Head", engine::Vec3(0.0f, 10.0f, 0.0f)); // turns add up
    builder.shift("Hips", engine::Curve::through({{0.0f, {0, 0, 0}}, {1.0f, {0, 1, 0}}}));
    // Ten keys a second over 1 s make ten intervals, and so eleven keys.
    const auto clip = builder.build(10.0f);
    ASSERT_EQ(clip->tracks().size(), 2u);
    EXPECT_EQ(clip->tracks()[0].keys.size(), 11u); // both ends of a clip that does not loop
    EXPECT_NEAR(sampledYaw(*clip, 0.5f), 50.0f, 0.01f);
    EXPECT_NEAR(sampledYaw(*clip, 1.0f), 90.0f, 0.01f);
    EXPECT_NEAR(clip->sample(1, 0.5f).position.y, 0.5f, 1e-5f); // eased, but halfway at the middle
    EXPECT_LT(clip->sample(1, 0.2f).position.y, 0.2f);          // eased in
}

TEST(ClipBuilderTest, LoopingClipMustEndWhereItBegins) {
    engine::ClipBuilder seamless("loop", 1.0f, true);
    seamless.turn("Head", engine::Curve::swing({0.0f, 30.0f, 0.0f}, 0.5f));
    // 360 degrees differs from 0 as a number but is the same rotation, and the seam check has to
    // accept it.
    seamless.turn("Hips", [](float t) { return engine::Vec3(360.0f * t, 0.0f, 0.0f); }); // a whole turn
    EXPECT_NO_THROW(seamless.build());
    EXPECT_EQ(seamless.build()->tracks()[0].keys.size(), 30u); // the end is the beginning again

    engine::ClipBuilder broken("loop", 1.0f, true);
    // With 0.3 in place of 0.5 the swing is not back at its start after 1 s, so the loop would
    // jump at the seam and the build is refused.
    broken.turn("Head", engine::Curve::swing({0.0f, 30.0f, 0.0f}, 0.3f));
    EXPECT_THROW(broken.build(), std::invalid_argument);
}

}
