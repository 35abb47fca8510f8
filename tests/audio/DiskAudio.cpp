/*
 * Opens the audio backend on SDL's disk driver and measures the 16-bit samples it writes. SetUp
 * points SDL at a file in the test's own directory before the mixer opens; tests then wait for the
 * file to grow and read a window of it back. Positions are whole frames from the start of the
 * file, turned into bytes by the mixer's actual format.
 */
#include "tests/audio/DiskAudio.h"

#include "platform/audio/OpenAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

namespace {
std::filesystem::path outputOf(const test::TempDir& dir) {
    return dir.path() / "mixed.raw";
}

// 16-bit stereo gives 2 * 16 / 8 = 4. The mixer must be open: the values stay zero otherwise, and
// framesWritten divides by the result.
std::size_t bytesPerFrame() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    return static_cast<std::size_t>(channels) * SDL_AUDIO_BITSIZE(format) / 8;
}
}

void DiskAudioTest::SetUp() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", outputOf(dir).c_str(), 1);
    // Milliseconds between buffers: well ahead of real time.
    setenv("SDL_DISKAUDIODELAY", "2", 1);
    backend = engine::openAudio(log);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0) << "the mixer did not open";
    ASSERT_EQ(format, AUDIO_S16SYS) << "these tests read 16-bit samples";
}

void DiskAudioTest::TearDown() {
    backend.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
}

std::size_t DiskAudioTest::framesWritten() const {
    // With an error code a file that does not exist yet counts as 0 frames instead of throwing.
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(outputOf(dir), ec);
    return ec ? 0 : static_cast<std::size_t>(bytes) / bytesPerFrame();
}

void DiskAudioTest::waitUntilWritten(std::size_t frames) const {
    // Only a guard against hanging for ever if the driver stopped.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (framesWritten() < frames) {
        // A failed assertion returns from this function only; the caller goes on.
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the disk driver stopped writing";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::size_t DiskAudioTest::skipAhead(std::size_t frames) const {
    // With 10000 frames written and 2048 asked for, the window starts at 14096 and the wait ends
    // at 16144.
    const std::size_t from = framesWritten() + kInFlight;
    waitUntilWritten(from + frames);
    return from;
}

float DiskAudioTest::loudest(std::size_t from, std::size_t to) const {
    const std::size_t frame = bytesPerFrame();
    std::ifstream file(outputOf(dir), std::ios::binary);
    file.seekg(static_cast<std::streamoff>(from * frame));
    // Holds the samples of all channels. What the file lacks stays 0, so wait for the range before
    // measuring it.
    std::vector<Sint16> samples((to - from) * frame / sizeof(Sint16));
    file.read(reinterpret_cast<char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(Sint16)));
    int peak = 0;
    for (Sint16 s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.0f;
}

std::shared_ptr<engine::AudioClip> DiskAudioTest::tone(float seconds) {
    constexpr int kRate = 44100;
    const auto count = static_cast<std::size_t>(seconds * kRate);
    // 0.1 s gives 44.1, rounded to 44 cycles, which is 440 Hz.
    const float cycles = std::round(seconds * 441.0f);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * cycles * static_cast<float>(i) /
                                     static_cast<float>(count));
    return std::make_shared<engine::AudioClip>("tone", kRate, std::move(samples));
}
