/*
 * Plays tones through the SDL mixer backend and judges it by the samples that reach the disk
 * driver's file. The usual pattern is to change something on the backend, call skipAhead to get
 * past what was mixed before the change, and measure the loudest sample in the window that
 * follows. A handle from play must go on naming that one sound, even after it has ended.
 */
#include "tests/audio/DiskAudio.h"

#include "platform/audio/SdlMixerBackend.h"

namespace {
// A window of output long enough to hold several cycles of the test tone.
constexpr std::size_t kWindow = 2048;
// Must match the amplitude tone() gives its sine.
constexpr float kTonePeak = 0.5f;
}

TEST_F(DiskAudioTest, OpensTheDeviceWithoutANotice) {
    EXPECT_NE(dynamic_cast<engine::SdlMixerBackend*>(backend.get()), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DiskAudioTest, APlayedClipIsMixedIntoTheOutputAndThenEnds) {
    const std::size_t before = skipAhead(kWindow);
    EXPECT_EQ(loudest(0, before + kWindow), 0.0f);

    const auto clip = tone(0.1f);
    const std::size_t from = framesWritten();
    const int voice = backend->play(clip, 1.0f, false);
    ASSERT_NE(voice, 0);
    // One kInFlight allows for a late start, the other for the clip's last samples to reach the
    // file.
    waitUntilWritten(from + 2 * kInFlight + clip->frames());
    EXPECT_NEAR(loudest(from, from + 2 * kInFlight + clip->frames()), kTonePeak, 0.02f);

    const std::size_t after = skipAhead(kWindow);
    EXPECT_FALSE(backend->playing(voice, 0.0f));
    EXPECT_EQ(loudest(after, after + kWindow), 0.0f);
}

TEST_F(DiskAudioTest, ALoopingVoiceKeepsPlayingLongPastItsClip) {
    const auto clip = tone(0.05f);
    const int voice = backend->play(clip, 1.0f, true);
    const std::size_t later = skipAhead(10 * clip->frames());
    EXPECT_TRUE(backend->playing(voice, 0.0f));
    // A window one clip long, nine clips past `later`, so the sound can only come from repeats.
    EXPECT_NEAR(loudest(later + 9 * clip->frames(), later + 10 * clip->frames()), kTonePeak, 0.02f);
}

TEST_F(DiskAudioTest, AStoppedVoiceFallsSilent) {
    const int voice = backend->play(tone(0.05f), 1.0f, true);
    const std::size_t playing = skipAhead(kWindow);
    EXPECT_GT(loudest(playing, playing + kWindow), 0.4f);

    backend->stop(voice);
    // The handle is dead at once, while sound already mixed still drains to the file; hence the
    // skip before silence is measured.
    EXPECT_FALSE(backend->playing(voice, 0.0f));
    const std::size_t stopped = skipAhead(kWindow);
    EXPECT_EQ(loudest(stopped, stopped + kWindow), 0.0f);
}

TEST_F(DiskAudioTest, VoiceAndMasterVolumesScaleWhatIsPlaying) {
    struct Case {
        float voice;
        float master;
        float expected;
    };
    const int voice = backend->play(tone(0.05f), 1.0f, true);
    // The volumes multiply: 0.5 * 0.5 on a 0.5 tone gives 0.125. The last case puts the voice back
    // to 1, so the silence is the master's alone.
    for (const Case c : {Case{1.0f, 1.0f, kTonePeak}, Case{0.5f, 1.0f, kTonePeak / 2},
                         Case{0.5f, 0.5f, kTonePeak / 4}, Case{1.0f, 0.0f, 0.0f}}) {
        backend->setVolume(voice, c.voice);
        backend->setMasterVolume(c.master);
        const std::size_t from = skipAhead(kWindow);
        EXPECT_NEAR(loudest(from, from + kWindow), c.expected, 0.01f) << c.voice << " x " << c.master;
    }
}

TEST_F(DiskAudioTest, AFinishedVoiceDoesNotAnswerForTheNextOnItsChannel) {
    const auto clip = tone(0.01f);
    const int first = backend->play(clip, 1.0f, false);
    // The clip is about 441 frames long, so a wait of 4096 + 2048 frames outlasts it.
    skipAhead(kWindow);
    ASSERT_FALSE(backend->playing(first, 0.0f));

    const int second = backend->play(tone(0.05f), 1.0f, true);
    EXPECT_NE(second, first);
    EXPECT_FALSE(backend->playing(first, 0.0f));
    // Both calls use the ended voice's handle and must not touch the second voice, even if it took
    // over the channel.
    backend->stop(first);
    backend->setVolume(first, 0.0f);
    const std::size_t from = skipAhead(kWindow);
    EXPECT_TRUE(backend->playing(second, 0.0f));
    EXPECT_NEAR(loudest(from, from + kWindow), kTonePeak, 0.02f);
}

TEST_F(DiskAudioTest, NothingToPlayGivesNoVoice) {
    EXPECT_EQ(backend->play(nullptr, 1.0f, false), 0);
    EXPECT_EQ(
        backend->play(std::make_shared<engine::AudioClip>("empty", 44100, std::vector<float>{}), 1.0f, false),
        0);
    EXPECT_FALSE(backend->playing(0, 0.0f));
}

TEST_F(DiskAudioTest, ManyLoudVoicesAtOnceNeverGoAboveMinusOneDecibel) {
    // Eight half-scale tones together would be four times full scale.
    const auto clip = tone(0.05f);
    std::vector<int> voices;
    for (int i = 0; i < 8; ++i)
        voices.push_back(backend->play(clip, 1.0f, true));
    const std::size_t from = skipAhead(4 * kWindow);
    const float peak = loudest(from, from + 4 * kWindow);
    // -1 dB is 10^(-1/20) = 0.8913 of full scale; the 1/32768 allows for rounding to 16 bits.
    EXPECT_LE(peak, 0.8913f + 1.0f / 32768.0f);
    EXPECT_GT(peak, 0.85f); // limited, not silenced
    for (int v : voices)
        backend->stop(v);
    // Alone again, a tone is back at its own level.
    backend->play(clip, 1.0f, true);
    // The gain recovers gradually, so the first 8 windows, 16384 frames, are left out of the
    // measurement.
    const std::size_t alone = skipAhead(12 * kWindow);
    EXPECT_NEAR(loudest(alone + 8 * kWindow, alone + 12 * kWindow), kTonePeak, 0.02f);
}
