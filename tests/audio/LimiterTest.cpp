/*
 * Feeds stereo buffers to the limiter and checks the samples it rewrites in place and the gain it
 * reports. Together the tests fix three rules: output stays at or below the ceiling, the gain
 * drops at once but recovers gradually, and both channels share one gain.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 48000;

// `seconds` of a stereo sine at `peak`, 440 Hz.
std::vector<float> sine(float peak, float seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const float v =
            peak * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(f) / kRate);
        out[2 * f] = v;
        // Same size, opposite sign: a limiter that judged the sum of the channels would see
        // silence.
        out[2 * f + 1] = -v;
    }
    return out;
}

// `from` counts samples, not frames, and both channels are scanned together.
float loudest(const std::vector<float>& s, std::size_t from = 0) {
    float peak = 0.0f;
    for (std::size_t i = from; i < s.size(); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(LimiterTest, NothingLeavesAboveTheCeilingAndQuietMixesPassUnchanged) {
    // Makeup comes before the ceiling: 0.44 doubled passes as 0.88, while 1.0 doubled is held at
    // kCeiling.
    const struct {
        const char* name;
        float makeup;
        float peak;     // of the input
        float expected; // loudest output
    } cases[] = {
        {"quiet, no makeup", 1.0f, 0.5f, 0.5f},
        {"quiet, made up to just under the ceiling", 2.0f, 0.44f, 0.88f},
        {"a mix at full scale", 1.0f, 1.0f, engine::Limiter::kCeiling},
        {"two full-scale cries at half level, made up", 2.0f, 1.0f, engine::Limiter::kCeiling},
        {"far over", 1.0f, 8.0f, engine::Limiter::kCeiling},
    };
    for (const auto& c : cases) {
        engine::Limiter limiter(kRate, c.makeup);
        std::vector<float> mix = sine(c.peak, 0.25f);
        limiter.process(mix.data(), mix.size() / 2, 2);
        EXPECT_LE(loudest(mix), engine::Limiter::kCeiling + 1e-6f) << c.name;
        EXPECT_NEAR(loudest(mix), c.expected, 0.01f) << c.name;
    }
}

TEST(LimiterTest, TheGainComesBackAfterALoudMoment) {
    engine::Limiter limiter(kRate);
    std::vector<float> loud = sine(2.0f, 0.1f);
    limiter.process(loud.data(), loud.size() / 2, 2);
    EXPECT_NEAR(limiter.gain(), engine::Limiter::kCeiling / 2.0f, 0.02f);
    std::vector<float> quiet = sine(0.5f, 0.6f);
    // The same limiter carries its lowered gain into this buffer, so the start comes out quieter
    // than 0.5.
    limiter.process(quiet.data(), quiet.size() / 2, 2);
    EXPECT_GT(limiter.gain(), 0.99f);
    EXPECT_NEAR(loudest(quiet, quiet.size() / 2), 0.5f, 0.01f); // the second half is back to its own level
    // 200 samples are 100 frames, nearly one 440 Hz period of about 109, so a crest is included
    // and a lower peak is the gain's doing.
    EXPECT_LT(loudest(std::vector<float>(quiet.begin(), quiet.begin() + 200)), 0.5f); // not at once
}

TEST(LimiterTest, OneLoudChannelTurnsTheWholeFrameDown) {
    engine::Limiter limiter(kRate);
    std::vector<float> frame = {2.0f, 0.4f};
    limiter.process(frame.data(), 1, 2);
    EXPECT_NEAR(frame[0], engine::Limiter::kCeiling, 1e-4f);
    // kCeiling / 2 brings 2.0 down to the ceiling, and 0.4 is scaled by the same factor.
    EXPECT_NEAR(frame[1], 0.4f * engine::Limiter::kCeiling / 2.0f, 1e-4f); // the image keeps its balance
}

}
