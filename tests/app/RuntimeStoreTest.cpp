/*
 * Holds a write lock on the preferences database from a second connection while a running game
 * saves, and checks that this costs one log warning, not the session.
 */
#include "app/Runtime.h"
#include "tests/prefs/LockHolder.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Adds a bool per line, so a line counts once however often it holds the text.
int warningsAbout(const engine::Log& log, const std::string& text) {
    int count = 0;
    for (const auto& line : log.lines())
        count += line.level == engine::Log::Level::Warning && line.text.find(text) != std::string::npos;
    return count;
}

TEST(RuntimeStoreTest, AWriteThatFailsAfterStartIsOneWarningInTheLogAndTheGameGoesOn) {
    test::TempDir dir;
    RuntimeOptions options;
    options.dataDir = dir.path() / "data";
    Runtime runtime(options);
    runtime.prefs().SetInt("TotalScore", 200);
    {
        // A second copy of the game writes while this one saves two wins.
        LockHolder other(options.dataDir / "prefs.sqlite3", "BEGIN IMMEDIATE", 3s);
        // Both saves meet the lock, yet one warning is expected for the two.
        runtime.prefs().SetInt("TotalScore", 400);
        runtime.prefs().SetInt("TotalScore", 600);
    }
    EXPECT_EQ(warningsAbout(runtime.world().log(), "prefs.sqlite3"), 1);
    EXPECT_EQ(runtime.prefs().GetInt("TotalScore"), 600);
    runtime.world().step(1.0f / 60.0f);
}

}
