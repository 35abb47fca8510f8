/*
 * Drives an audio source and the audio system through a headless world and looks at what reaches
 * the backend. The fixture plugs in a backend that records calls instead of sounding, starts one
 * looping source and steps once, so a test begins with that voice already recorded. Tests then
 * change public fields or copy the object, step a frame where a change needs one to arrive, and
 * read the record.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

// Keeps what the engine asked of the backend.
class RecordingBackend final : public engine::AudioBackend {
public:
    struct Voice {
        float volume;
        bool loop;
        bool stopped = false;
    };
    // A voice's handle is its index here plus one, so 0 is never handed out. Entries are never
    // removed, which keeps old handles valid.
    std::vector<Voice> voices;
    // Outside 0..1, so a master volume that never arrived shows up.
    float master = -1.0f;

    int play(const std::shared_ptr<engine::AudioClip>&, float volume, bool loop) override {
        voices.push_back({volume, loop});
        return static_cast<int>(voices.size());
    }
    void stop(int voice) override { voices.at(static_cast<std::size_t>(voice - 1)).stopped = true; }
    void setVolume(int voice, float volume) override {
        voices.at(static_cast<std::size_t>(voice - 1)).volume = volume;
    }
    void setMasterVolume(float volume) override { master = volume; }
    bool playing(int voice, float) const override {
        return !voices.at(static_cast<std::size_t>(voice - 1)).stopped;
    }
};

// A world whose audio goes to a RecordingBackend, with a looping music source playing.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto recording = std::make_unique<RecordingBackend>();
        // Taken before the move below, which leaves `recording` empty.
        backend = recording.get();
        audio = &hw.world().addSystem(std::make_unique<engine::AudioSystem>(std::move(recording)));
        music = &hw.world().createObject("Music").AddComponent<engine::AudioSource>();
        music->clip = std::make_shared<engine::AudioClip>("tune", 100, std::vector<float>(100, 0.1f));
        music->loop = true;
        music->volume = 0.8f;
        music->Play();
        hw.step();
    }

    test::HeadlessWorld hw;
    RecordingBackend* backend;
    engine::AudioSystem* audio;
    engine::AudioSource* music;
};

}

TEST_F(AudioSourceTest, PlaysAtItsOwnVolumeWhileTheBackendAppliesTheMaster) {
    ASSERT_EQ(backend->voices.size(), 1u);
    EXPECT_FLOAT_EQ(backend->voices[0].volume, 0.8f);
    EXPECT_TRUE(backend->voices[0].loop);
    EXPECT_FLOAT_EQ(backend->master, 1.0f);
}

TEST_F(AudioSourceTest, MasterVolumeChangesReachThePlayingMusicByTheEndOfTheFrame) {
    // Values outside 0..1 are clamped on the way: 1.5 arrives as 1 and -1 as 0.
    for (auto [set, applied] : {std::pair{0.3f, 0.3f}, {0.0f, 0.0f}, {1.5f, 1.0f}, {-1.0f, 0.0f}}) {
        audio->masterVolume = set;
        hw.step();
        EXPECT_FLOAT_EQ(backend->master, applied) << set;
    }
    // Passing through master volume 0 must not end the voice.
    EXPECT_FALSE(backend->voices[0].stopped);
}

TEST_F(AudioSourceTest, VolumeAndMuteChangesReachThePlayingMusicWithinAFrame) {
    music->volume = 0.25f;
    hw.step();
    EXPECT_FLOAT_EQ(backend->voices[0].volume, 0.25f);
    // Mute sends volume 0 but leaves the volume field alone, so unmuting brings 0.25 back.
    music->mute = true;
    hw.step();
    EXPECT_FLOAT_EQ(backend->voices[0].volume, 0.0f);
    music->mute = false;
    hw.step();
    EXPECT_FLOAT_EQ(backend->voices[0].volume, 0.25f);
}

TEST_F(AudioSourceTest, ACopyOfAPlayingSourceLeavesTheOriginalsVoiceAlone) {
    auto& copy = hw.world().Instantiate(music->gameObject());
    auto* copied = copy.GetComponent<engine::AudioSource>();
    // The copy starts without a voice, so its Stop() must not reach voices[0].
    EXPECT_FALSE(copied->isPlaying());
    copied->Play();
    copied->Stop();
    EXPECT_FALSE(backend->voices[0].stopped);
    EXPECT_TRUE(music->isPlaying());
}
