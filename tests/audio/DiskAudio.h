#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>
#include <memory>

// The audio backend opened on SDL's disk driver, which writes everything it mixes to a file, so
// a test can listen to what was played. The driver writes faster than real time; waits are on the
// amount written, never on the clock.
class DiskAudioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whole frames in the file so far.
    std::size_t framesWritten() const;
    // Waits until the file holds at least `frames` frames.
    void waitUntilWritten(std::size_t frames) const;
    // Waits until `frames` more than now have been mixed, plus enough that what was mixed before
    // this call has surely reached the file; returns where the new frames start.
    std::size_t skipAhead(std::size_t frames) const;
    // The loudest sample in frames [from, to), 0..1.
    float loudest(std::size_t from, std::size_t to) const;

    // A sine of `seconds` at half scale, a whole number of cycles so that it loops cleanly.
    static std::shared_ptr<engine::AudioClip> tone(float seconds);

    // What the mixer may hold before it reaches the file: its own buffer and the file's.
    static constexpr std::size_t kInFlight = 4096;

    test::TempDir dir;
    engine::Log log;
    std::unique_ptr<engine::AudioBackend> backend;
};
