/*
 * Checks that a clip built from a synthesis function knows its length beforehand and rejects a
 * result of another size.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(AudioClip, ASynthesisedClipKnowsItsLengthButIsMadeOnlyWhenItsSamplesAreAskedFor) {
    int runs = 0;
    engine::AudioClip clip("later", 1000, 500, [&] {
        ++runs;
        return std::vector<float>(500, 0.25f);
    });
    // 500 samples at 1000 a second give 0.5 s.
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(clip.samples().size(), 500u);
    EXPECT_EQ(clip.samples()[0], 0.25f);
    // samples() was called twice above, so one run shows that the result is kept.
    EXPECT_EQ(runs, 1);
}

TEST(AudioClip, ASynthesisOfAnotherLengthThanPromisedIsRefused) {
    engine::AudioClip clip("wrong", 1000, 500, [] { return std::vector<float>(499); });
    EXPECT_THROW(clip.samples(), std::logic_error);
}
