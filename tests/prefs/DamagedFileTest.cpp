/*
 * Plants a broken or foreign file where the store expects its database, opens the store on it and
 * checks what became of both. The file has to turn up under a new name with its bytes unchanged,
 * one warning has to name the old and the new path, and a fresh store has to work in the old
 * place. A damage case runs before the store is opened and needs the data folder to exist already.
 * The bytes are read between those two steps, as the reference for the later comparison. Two
 * further tests cover repeated damage and the empty file, which does not count as damage.
 */
#include "tests/prefs/StoreFixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace {

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Repeatable noise: the same size and seed give the same bytes on each run. The unsigned
// arithmetic wraps by definition, and the byte is taken from bit 16 upwards because the low bits
// of such a generator repeat quickly. Seed 1 becomes 1103527590, whose first byte is 0xC6.
std::string garbage(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// Runs `sql` on `file`; with keepLog the changes stay in the write-ahead log, as after a crash.
void execute(const std::filesystem::path& file, const char* sql, bool keepLog = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SQLite normally copies the log into the database and deletes it when the last connection
    // closes. This switch leaves the log behind, so it has to be set before the close below.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keepLog ? 1 : 0, nullptr);
    char* error = nullptr;
    // A failed statement must not return early here, or the message and the connection would leak;
    // hence EXPECT and not ASSERT.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Leaves a healthy store with `count` entries in the folder of `file`.
void storeEntries(const std::filesystem::path& file, int count) {
    // The store picks the file name itself, so only the folder is passed. It closes when this
    // function returns, so a caller can then damage the file without a live connection on it.
    auto prefs = engine::SqlitePreferences::open(file.parent_path(),
                                                 [](const std::string& message) { FAIL() << message; });
    for (int i = 0; i < count; ++i)
        prefs->SetInt("key-" + std::to_string(i), i);
}

struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
};

// GoogleTest finds this by argument lookup and uses it to show the parameter by name.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedFileTest : public StoreFixture, public testing::WithParamInterface<DamageCase> {
protected:
    // Names in the data folder that a damaged file was moved to, companions left out.
    std::vector<std::filesystem::path> movedFiles() const {
        std::vector<std::filesystem::path> moved;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
            std::string name = entry.path().filename().string();
            // SQLite's companion files share the main file's name plus a suffix. Leaving them out
            // keeps the count at one for each damaged database, even when its log moved with it.
            bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.starts_with("prefs.sqlite3.damaged-") && !companion) moved.push_back(entry.path());
        }
        // Directory iteration has no defined order.
        std::sort(moved.begin(), moved.end());
        return moved;
    }
};

TEST_P(DamagedFileTest, IsMovedAsideUntouchedAndAFreshStoreWorks) {
    std::filesystem::create_directories(dataDir());
    GetParam().make(file());
    // Both files have to be read before the store is opened, since opening is what moves them.
    const std::string damaged = contents(file());
    const std::filesystem::path wal = file().string() + "-wal";
    const std::optional<std::string> damagedWal =
        std::filesystem::exists(wal) ? std::optional(contents(wal)) : std::nullopt;

    auto prefs = open();
    // ASSERT, because the lines below index the first warning and the first moved file.
    ASSERT_EQ(warnings.size(), 1u);
    auto moved = movedFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(contents(moved[0]), damaged);
    if (damagedWal) {
        // SQLite looks for a log under the database's name plus "-wal", so the log must follow the
        // new name to stay paired with its database.
        EXPECT_EQ(contents(moved[0].string() + "-wal"), *damagedWal);
    }
    EXPECT_TRUE(mentions(warnings[0], file())) << warnings[0];
    EXPECT_TRUE(mentions(warnings[0], moved[0])) << warnings[0];

    EXPECT_TRUE(prefs->entries().empty());
    prefs->SetInt("TotalScore", 200);
    // Closing first makes the next read come from the file and not from this store's memory.
    prefs.reset();
    EXPECT_EQ(open()->GetInt("TotalScore"), 200);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(contents(moved[0]), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFileTest,
    testing::Values(
        DamageCase{"Garbage", [](const auto& file) { writeFile(file, garbage(4096, 1)); }},
        DamageCase{"GarbageWithItsLog",
                   [](const auto& file) {
                       writeFile(file, garbage(4096, 2));
                       writeFile(file.string() + "-wal", garbage(5000, 7));
                   }},
        DamageCase{"Text", [](const auto& file) { writeFile(file, "TotalScore=800\n"); }},
        DamageCase{"TruncatedDatabase",
                   [](const auto& file) {
                       storeEntries(file, 400);
                       // Half the file keeps the header at the front but loses pages that the
                       // database still refers to.
                       std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
                   }},
        DamageCase{"TruncatedHeader",
                   [](const auto& file) {
                       storeEntries(file, 3);
                       // An SQLite header takes 100 bytes, so 60 cut it short.
                       std::filesystem::resize_file(file, 60);
                   }},
        DamageCase{"ForeignDatabase",
                   [](const auto& file) {
                       execute(file, "CREATE TABLE scores (name TEXT, points INTEGER);"
                                     "INSERT INTO scores VALUES ('TotalScore', 800)");
                   }},
        DamageCase{"ForeignDatabaseWithItsLog",
                   [](const auto& file) {
                       execute(file,
                               "PRAGMA journal_mode = WAL; CREATE TABLE scores (name TEXT, points INTEGER);"
                               "INSERT INTO scores VALUES ('TotalScore', 800)",
                               true);
                   }},
        DamageCase{"OtherTableLayout",
                   [](const auto& file) {
                       // The table has the expected name but two columns, while the store's own
                       // table takes three values, as the inserts below show.
                       execute(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT);"
                                     "INSERT INTO prefs VALUES ('TotalScore', '800')");
                   }},
        DamageCase{"MalformedEntry",
                   [](const auto& file) {
                       storeEntries(file, 3);
                       execute(file, "PRAGMA ignore_check_constraints = ON;"
                                     "INSERT INTO prefs VALUES ('TotalScore', 'int', 'eight hundred')");
                   }},
        DamageCase{"IntOutOfRange",
                   [](const auto& file) {
                       storeEntries(file, 3);
                       // 4294967296 is 2^32. Cut down to 32 bits it would read as a plausible 0.
                       execute(file, "PRAGMA ignore_check_constraints = ON;"
                                     "INSERT INTO prefs VALUES ('TotalScore', 'int', 4294967296)");
                   }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

using DamagedFileHistoryTest = DamagedFileTest;

// The tests under this alias use the fixture's helpers but must not call GetParam(), which has no
// value in a TEST_F.
TEST_F(DamagedFileHistoryTest, EachDamagedFileKeepsItsOwnName) {
    std::filesystem::create_directories(dataDir());
    const std::vector<std::string> damaged = {garbage(2048, 3), garbage(2048, 4), garbage(2048, 5)};
    for (const std::string& bytes : damaged) {
        writeFile(file(), bytes);
        // The returned store is destroyed at the end of this statement, so it is closed before the
        // next round writes its garbage to the same path.
        open();
    }
    auto moved = movedFiles();
    ASSERT_EQ(moved.size(), damaged.size());
    std::vector<std::string> kept;
    for (const auto& path : moved)
        kept.push_back(contents(path));
    // Both lists are sorted, so the test does not depend on names following the order of the
    // damage.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = damaged;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(warnings.size(), damaged.size());
}

TEST_F(DamagedFileHistoryTest, AnEmptyFileIsAFreshStore) {
    std::filesystem::create_directories(dataDir());
    // SQLite takes a file of zero bytes for a new database.
    writeFile(file(), "");
    auto prefs = open();
    prefs->SetFloat("Click", 0.5f);
    prefs.reset();
    EXPECT_EQ(open()->GetFloat("Click"), 0.5f);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(movedFiles().empty());
}

}
