/*
 * Checks the game's synthesised sounds for length, level, looping and repeatability. A table of
 * names with allowed lengths drives the general checks, and a shorter list of names drives those
 * for sounds that loop. The clips are made once and shared by the tests in a process, so samples
 * synthesised for one test serve the later ones too.
 */
#include "content/recipes/Sounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

// The game's clips by name. Each is synthesised only when a case asks for its samples.
const std::map<std::string, std::shared_ptr<engine::AudioClip>>& clips() {
    // Built on the first call and kept until the process ends, so the references clip() returns
    // stay valid.
    static const auto byName = [] {
        std::map<std::string, std::shared_ptr<engine::AudioClip>> map;
        for (auto& clip : content::makeSounds())
            map.emplace(clip->name, clip);
        return map;
    }();
    return byName;
}

const engine::AudioClip& clip(const std::string& name) {
    const auto it = clips().find(name);
    // The exception fails the test that asked for the name, with the name in the message.
    if (it == clips().end()) throw std::runtime_error("no clip " + name);
    return *it->second;
}

struct Expected {
    const char* name;
    float shortest; // seconds
    float longest;
};

const Expected kExpected[] = {
    {"click", 0.02f, 0.15f},         {"win_sting", 1.0f, 4.0f},
    {"fail_sting", 1.0f, 4.0f},      {"knockdown_cry_0", 0.3f, 1.2f},
    {"knockdown_cry_1", 0.3f, 1.2f}, {"knockdown_cry_2", 0.3f, 1.2f},
    {"knockdown_cry_3", 0.3f, 1.2f}, {"thud", 0.1f, 0.8f},
    {"hoof_step", 0.05f, 0.5f},      {"crowd_cheer", 4.0f, 20.0f},
    {"music_menu", 20.0f, 60.0f},    {"music_play", 20.0f, 60.0f},
};

// Names the case in test listings, where gtest would print its bytes.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

// These names are in kExpected too, so the loops also go through the general checks.
const char* const kLooping[] = {"crowd_cheer", "music_menu", "music_play"};

class GameSound : public ::testing::TestWithParam<Expected> {};
class LoopingSound : public ::testing::TestWithParam<const char*> {};

}

TEST_P(GameSound, LastsAsLongAsItsUseNeedsAndSynthesisesToThatLength) {
    const auto& c = clip(GetParam().name);
    EXPECT_GE(c.length(), GetParam().shortest);
    EXPECT_LE(c.length(), GetParam().longest);
    // frames() is the length known before synthesis, so this compares the promise with the result.
    EXPECT_EQ(c.samples().size(), c.frames());
}

TEST_P(GameSound, IsAudibleAndStaysWithinTheSampleRange) {
    const auto& samples = clip(GetParam().name).samples();
    double sum = 0.0;
    float peak = 0.0f;
    for (float s : samples) {
        // A NaN would not show in the peak, because std::max(peak, NaN) keeps peak.
        ASSERT_TRUE(std::isfinite(s));
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(s));
    }
    // Catches a clip that is nearly all silence: a lone sample of 1 among 10000 passes the peak
    // check but has an RMS of only 0.01.
    EXPECT_GT(std::sqrt(sum / static_cast<double>(samples.size())), 0.02);
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
}

// gtest builds test names from these, so a name in the table may hold only letters, digits and
// underscores and must not repeat.
INSTANTIATE_TEST_SUITE_P(Sounds, GameSound, ::testing::ValuesIn(kExpected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LoopingSound, LoopsWithoutAClickAtTheSeam) {
    const auto& s = clip(GetParam()).samples();
    // A seam is inaudible when the jump from the last sample to the first is no bigger than the
    // clip's own steps from one sample to the next usually are.
    double meanStep = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i)
        meanStep += std::abs(s[i] - s[i - 1]);
    meanStep /= static_cast<double>(s.size() - 1);
    // With a mean step of 0.01 the seam may jump by up to 0.04.
    EXPECT_LE(std::abs(s.front() - s.back()), 4.0 * meanStep);
}

TEST_P(LoopingSound, DoesNotFadeOutBeforeItsEnd) {
    // A loop that dies away at its end would dip in level every time round.
    const auto& s = clip(GetParam()).samples();
    auto rms = [&](std::size_t from, std::size_t to) {
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i)
            sum += static_cast<double>(s[i]) * s[i];
        return std::sqrt(sum / static_cast<double>(to - from));
    };
    // One second of samples. The table asks at least 4 s of each loop, so the subtraction below
    // stays above zero.
    const std::size_t second = static_cast<std::size_t>(clip(GetParam()).sampleRate);
    EXPECT_GT(rms(s.size() - second, s.size()), 0.3 * rms(0, s.size()));
}

INSTANTIATE_TEST_SUITE_P(Sounds, LoopingSound, ::testing::ValuesIn(kLooping),
                         [](const auto& info) { return std::string(info.param); });

// Samples are compared without tolerance, so any noise in a sound has to come from a fixed seed.
TEST(Sounds, AreTheSameOnEveryMaking) {
    for (const auto& again : content::makeSounds())
        EXPECT_EQ(again->samples(), clip(again->name).samples()) << again->name;
}

TEST(Sounds, TheKnockdownCriesAreFourDifferentVoices) {
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(clip("knockdown_cry_" + std::to_string(a)).samples(),
                      clip("knockdown_cry_" + std::to_string(b)).samples());
}

TEST(Sounds, AddSoundsRegistersEveryClipByNameAndSharesThemBetweenRegistries) {
    engine::AssetRegistry first, second;
    content::addSounds(first);
    content::addSounds(second);
    for (const Expected& e : kExpected) {
        // Checked first, because two missing clips would compare equal on the next line.
        EXPECT_NE(first.get<engine::AudioClip>(e.name), nullptr) << e.name;
        // Compares pointers: both registries must hold the same object, not equal copies.
        EXPECT_EQ(first.get<engine::AudioClip>(e.name), second.get<engine::AudioClip>(e.name)) << e.name;
    }
}
