/*
 * Checks how the preferences store behaves while another connection holds a lock on its SQLite
 * file. A helper reads the file over a separate connection, so the tests can tell what is on disk
 * from what the store answers. Short locks must be waited out; long ones must give one warning,
 * leave the store usable and let the values reach the file once the lock is gone.
 */
#include "platform/prefs/PrefsDatabase.h"
#include "tests/prefs/LockHolder.h"
#include "tests/prefs/StoreFixture.h"

#include <functional>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// What the file itself holds for `key`, read over a connection of its own; empty when it holds nothing.
std::optional<int> storedInt(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    // Opened read-only so that looking never creates the file. A file that cannot be read gives an
    // empty result, the same as a missing key.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    // Runs after a failed open too, since SQLite can hand back a handle even then; closing a null
    // one does nothing.
    sqlite3_close(db);
    return value;
}

// Polls every 50 ms until the limit, then asks one last time, so a condition met during the final
// sleep still counts.
bool eventually(const std::function<bool()>& done, std::chrono::seconds limit = 15s) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(50ms))
        if (done()) return true;
    return done();
}

using BusyStoreTest = StoreFixture;

TEST_F(BusyStoreTest, AWriteWaitsForAShortLockAndIsSaved) {
    auto prefs = open();
    prefs->SetInt("TotalScore", 800);
    {
        LockHolder other(file(), "BEGIN IMMEDIATE", 500ms);
        // Has to wait for the other connection's write lock. No warning may come of it, and the
        // value must be in the file as soon as the block ends.
        prefs->SetInt("TotalScore", 1000);
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(storedInt(file(), "TotalScore"), 1000);
}

TEST_F(BusyStoreTest, AWritePastTheBusyTimeoutWarnsOnceAndIsSavedInTheBackground) {
    auto prefs = open();
    prefs->SetInt("TotalScore", 800);
    LockHolder other(file(), "BEGIN IMMEDIATE", 60s);
    prefs->SetInt("TotalScore", 1000);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(mentions(warnings[0], file())) << warnings[0];
    EXPECT_NE(warnings[0].find("locked"), std::string::npos) << warnings[0];
    // The game goes on: later writes neither wait out the lock's timeout again nor warn again. The
    // bound is the timeout itself, not a speed: a write that waited would take at least that long.
    const auto before = std::chrono::steady_clock::now();
    prefs->SetInt("BullFight", 2);
    EXPECT_LT(std::chrono::steady_clock::now() - before,
              std::chrono::milliseconds(engine::PrefsDatabase::kBusyTimeoutMs));
    // The store answers with its newest value while the file still holds the old one. BEGIN
    // IMMEDIATE keeps out writers but lets the helper read.
    EXPECT_EQ(prefs->GetInt("TotalScore"), 1000);
    EXPECT_EQ(storedInt(file(), "TotalScore"), 800);

    other.finish();
    // Both values have to arrive: the write that timed out and the one made after it.
    EXPECT_TRUE(eventually(
        [&] { return storedInt(file(), "BullFight") == 2 && storedInt(file(), "TotalScore") == 1000; }));
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(BusyStoreTest, AStoreLockedAtTheFirstStartIsCreatedOnceTheLockIsFree) {
    // The lock is taken before the store is first opened, so its folder must already exist for the
    // file to be created in.
    std::filesystem::create_directories(dataDir());
    LockHolder other(file(), "BEGIN EXCLUSIVE", 60s);
    auto prefs = open();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(mentions(warnings[0], file())) << warnings[0];
    prefs->SetInt("TotalScore", 200);
    EXPECT_EQ(prefs->GetInt("TotalScore"), 200);

    other.finish();
    EXPECT_TRUE(eventually([&] { return storedInt(file(), "TotalScore") == 200; }));
    // Closes the store first, so that the value read next comes from the file and not from its
    // memory.
    prefs.reset();
    EXPECT_EQ(open()->GetInt("TotalScore"), 200);
    EXPECT_EQ(warnings.size(), 1u) << warnings.back();
}

}
