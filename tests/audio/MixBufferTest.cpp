/*
 * Checks how a mix buffer places, wraps, cuts and scales sounds, with buffers small enough to
 * write out in full.
 */
#include "platform/audio/MixBuffer.h"

#include <gtest/gtest.h>

using engine::synth::MixBuffer;

TEST(MixBuffer, ALoopingBufferWrapsWhatRunsPastItsEndToItsStart) {
    MixBuffer mix(10, 1.0f, true);
    // 0.8 s is index 8: 1 and 2 land there doubled, 3 and 4 wrap to indices 0 and 1.
    mix.add(0.8f, {1, 2, 3, 4}, 2.0f);
    mix.add(1.5f, {5}); // starts beyond the end: comes round too
    EXPECT_EQ(mix.samples(), (std::vector<float>{6, 8, 0, 0, 0, 5, 0, 0, 2, 4}));
}

TEST(MixBuffer, AOneShotBufferCutsWhatRunsPastItsEnd) {
    MixBuffer mix(10, 1.0f, false);
    mix.add(0.8f, {1, 2, 3, 4});
    mix.add(1.5f, {5});
    EXPECT_EQ(mix.samples(), (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 0, 1, 2}));
}

TEST(MixBuffer, NormaliseScalesTheLoudestSampleToThePeakAndLeavesSilenceAlone) {
    MixBuffer mix(4, 1.0f, false);
    mix.add(0.0f, {0.5f, -2.0f, 1.0f});
    // The largest magnitude is 2, so the factor is 0.8 / 2 = 0.4.
    mix.normalise(0.8f);
    EXPECT_EQ(mix.samples(), (std::vector<float>{0.2f, -0.8f, 0.4f, 0.0f}));

    MixBuffer silent(4, 1.0f, false);
    silent.normalise(0.8f);
    EXPECT_EQ(silent.samples(), std::vector<float>(4, 0.0f));
}
