/*
 * Checks what openAudio does when the driver named in SDL_AUDIODRIVER cannot be opened: it tries a
 * second driver, the dummy one by default, and if that fails too it returns a silent backend, with
 * one warning either way. The fixture sets the bad name for the whole process and removes it
 * afterwards.
 */
#include "platform/audio/OpenAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Log.h"
#include "tests/support/HeadlessWorld.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// SDL asked for a driver that does not exist fails as it does on a machine without a sound device.
class NoSoundDevice : public ::testing::Test {
protected:
    NoSoundDevice() { setenv("SDL_AUDIODRIVER", "no_such_driver", 1); }
    ~NoSoundDevice() override { unsetenv("SDL_AUDIODRIVER"); }

    engine::Log log;
};

std::shared_ptr<engine::AudioClip> blip() {
    return std::make_shared<engine::AudioClip>("blip", 44100, std::vector<float>(441, 0.5f));
}

}

TEST_F(NoSoundDevice, FallsBackToTheDummyDriverWithOneNotice) {
    auto backend = engine::openAudio(log);
    ASSERT_NE(dynamic_cast<engine::SdlMixerBackend*>(backend.get()), nullptr);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::Log::Level::Warning);
    EXPECT_NE(log.lines()[0].text.find("no_such_driver"), std::string::npos) << log.lines()[0].text;

    // Looped, because the 10 ms clip could otherwise end before playing() is asked.
    const int voice = backend->play(blip(), 1.0f, true);
    EXPECT_TRUE(backend->playing(voice, 0.0f));
    backend->stop(voice);
    EXPECT_FALSE(backend->playing(voice, 0.0f));
}

TEST_F(NoSoundDevice, RunsSilentWithOneNoticeWhenTheFallbackFailsToo) {
    auto backend = engine::openAudio(log, "another_missing_driver");
    ASSERT_NE(dynamic_cast<engine::SilentAudioBackend*>(backend.get()), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::Log::Level::Warning);
    // Even the silent backend gives a nonzero handle, since 0 stands for no voice.
    EXPECT_NE(backend->play(blip(), 1.0f, false), 0);
}

TEST_F(NoSoundDevice, TheFallbackDoesNotStickToLaterOpenings) {
    engine::openAudio(log).reset();
    test::TempDir dir;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir.path() / "out.raw").c_str(), 1);
    // A fresh log, as the first already holds the fallback's warning.
    engine::Log again;
    auto backend = engine::openAudio(again);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    EXPECT_TRUE(again.lines().empty());
    backend.reset();
    // The fixture's destructor clears SDL_AUDIODRIVER but not this variable, which would otherwise
    // outlive the test.
    unsetenv("SDL_DISKAUDIOFILE");
}
