/*
 * Gives each test its own headless world, whereas the journal belongs to Recorder and outlives the
 * fixture, so the constructor clears whatever an earlier test recorded.
 */
#pragma once

#include "tests/core/Recorder.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

// A world with the recording behaviour registered and an empty journal.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        hw.world().types().add<Recorder>();
        hw.world().types().add<EarlyRecorder>();
        Recorder::journal().clear();
    }

    Recorder& recorder(const std::string& label, engine::Transform* parent = nullptr) {
        auto& r = hw.world().createObject(label, parent).AddComponent<Recorder>();
        r.label = label;
        return r;
    }
    std::vector<std::string>& journal() { return Recorder::journal(); }
    // Empties the journal as it hands it over, so the next call returns only what was recorded
    // since.
    std::vector<std::string> takeJournal() { return std::exchange(Recorder::journal(), {}); }

    test::HeadlessWorld hw;
};
