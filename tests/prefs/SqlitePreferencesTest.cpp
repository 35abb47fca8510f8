/*
 * Checks the store against real files: what is read back, under which keys and types, and what
 * happens when saving fails. Many tests write through one store, close it and read through
 * another, so that the result comes from the file and not from memory. The failure tests block
 * writes for the length of a scope and then look at the warnings. All stores opened in a test add
 * to the same list, so the expected counts are running totals and not counts per store.
 */
#include "tests/prefs/StoreFixture.h"

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

namespace {

using SqlitePreferencesTest = StoreFixture;

// Edge values for both types. The negative zero only means something because holds() compares
// bits, and 0.1f would show up rounding on the way to the file and back. NaN is absent because it
// has a test of its own.
const std::vector<std::pair<std::string, StoreFixture::Value>> kValues = {
    {"zero", 0},
    {"one", 1},
    {"minusOne", -1},
    {"intMax", std::numeric_limits<int>::max()},
    {"intMin", std::numeric_limits<int>::min()},
    {"floatZero", 0.0f},
    {"negativeZero", -0.0f},
    {"fraction", 0.1f},
    {"negativeFraction", -3.75f},
    {"large", 1.0e30f},
    {"tiny", -1.0e-30f},
    {"floatMax", std::numeric_limits<float>::max()},
    {"floatLowest", std::numeric_limits<float>::lowest()},
    {"denormal", std::numeric_limits<float>::denorm_min()},
    {"infinity", std::numeric_limits<float>::infinity()},
};

TEST_F(SqlitePreferencesTest, ValuesAreWrittenAtOnceAndSurviveReopening) {
    auto prefs = open();
    for (const auto& [key, value] : kValues)
        set(*prefs, key, value);
    for (const auto& [key, value] : kValues)
        EXPECT_TRUE(holds(*prefs, key, value));

    // A second store on the same file sees every value while the first is still open: nothing waits for
    // a flush at close.
    auto concurrent = open();
    for (const auto& [key, value] : kValues)
        EXPECT_TRUE(holds(*concurrent, key, value));
    // Both stores must be closed before the reopening below, so that the file has to stand on its
    // own.
    concurrent.reset();
    prefs.reset();

    auto reopened = open();
    for (const auto& [key, value] : kValues)
        EXPECT_TRUE(holds(*reopened, key, value));
    EXPECT_TRUE(std::filesystem::is_regular_file(file()));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SqlitePreferencesTest, LaterWritesReplaceEarlierOnes) {
    auto prefs = open();
    prefs->SetInt("TotalScore", 200);
    // Reads 200 and writes 300, so the later check also proves that the read saw the earlier
    // write.
    prefs->SetInt("TotalScore", prefs->GetInt("TotalScore") + 100);
    prefs->SetFloat("Click", 0.25f);
    prefs->SetFloat("Click", 0.75f);
    prefs.reset();

    auto reopened = open();
    EXPECT_EQ(reopened->GetInt("TotalScore"), 300);
    EXPECT_EQ(reopened->GetFloat("Click"), 0.75f);
    // Four writes to two keys must leave two entries.
    EXPECT_EQ(reopened->entries().size(), 2u);
}

TEST_F(SqlitePreferencesTest, MissingKeysReadAsTheDefaultAndAreNotCreated) {
    auto prefs = open();
    EXPECT_EQ(prefs->GetInt("TotalScore"), 0);
    EXPECT_EQ(prefs->GetInt("TotalScore", 7), 7);
    EXPECT_EQ(prefs->GetFloat("Click"), 0.0f);
    EXPECT_EQ(prefs->GetFloat("Click", 1.0f), 1.0f);
    EXPECT_TRUE(prefs->entries().empty());
}

TEST_F(SqlitePreferencesTest, KeysAreStoredExactlyAsGiven) {
    // Includes keys that would break SQL built by pasting text together, keys that differ only in
    // case or padding, and keys outside ASCII. The key with the embedded NUL needs its explicit
    // length of 10 (3 + 1 + 6), as a plain literal would stop at "nul" and coincide with the last
    // key.
    const std::vector<std::string> keys = {
        "",
        "plain",
        "Plain",
        " padded ",
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "?1",
        "%_*",
        "ключ",
        "鍵",
        "🐂 run",
        std::string("nul\0inside", 10),
        std::string("nul"),
    };
    auto prefs = open();
    // Values start at 1, so the first key stores 1 and no expected value equals the default of 0
    // or the -1 used when reading back.
    for (std::size_t i = 0; i < keys.size(); ++i)
        prefs->SetInt(keys[i], static_cast<int>(i) + 1);
    prefs.reset();

    auto reopened = open();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(reopened->GetInt(keys[i], -1), static_cast<int>(i) + 1) << "key #" << i;
    }
    EXPECT_EQ(reopened->entries().size(), keys.size());
}

TEST_F(SqlitePreferencesTest, ReadingAKeyAsTheOtherTypeGivesTheDefault) {
    auto prefs = open();
    prefs->SetFloat("maxSpeed", 12.5f);
    prefs->SetInt("GameModesIndex", 3);
    // A conversion would give 12 here and 3.0 on the next line, so the unusual defaults show that
    // none took place.
    EXPECT_EQ(prefs->GetInt("maxSpeed", -4), -4);
    EXPECT_EQ(prefs->GetFloat("GameModesIndex", 2.5f), 2.5f);

    // Writing the other type replaces the entry, type and all.
    prefs->SetInt("maxSpeed", 9);
    prefs.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->GetInt("maxSpeed"), 9);
    EXPECT_EQ(reopened->GetFloat("maxSpeed", -1.0f), -1.0f);
}

TEST_F(SqlitePreferencesTest, EntriesAreSortedByKeyWithTheirTypes) {
    auto prefs = open();
    prefs->SetInt("b", 2);
    prefs->SetFloat("ä", 0.5f);
    prefs->SetInt("B", 1);
    prefs->SetFloat("a", 1.5f);
    prefs.reset();

    auto entries = open()->entries();
    ASSERT_EQ(entries.size(), 4u);
    // Plain byte order of the UTF-8 text: "B" is 0x42, "a" 0x61, "b" 0x62, and "ä" starts with
    // 0xC3. A locale's order would differ.
    const std::vector<std::string> sorted = {"B", "a", "b", "ä"};
    for (std::size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(entries[i].key, sorted[i]);
    // Comparing variants also compares which type they hold, so these lines check the types as
    // well as the numbers.
    EXPECT_EQ(entries[0].value, Value(1));
    EXPECT_EQ(entries[1].value, Value(1.5f));
    EXPECT_EQ(entries[2].value, Value(2));
    EXPECT_EQ(entries[3].value, Value(0.5f));
}

// Makes every write to a regular file fail (EFBIG), as a full disk would, for as long as it lives.
class WritesFail {
public:
    WritesFail() {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. It must be
        // ignored before the limit drops, so that the write returns an error instead.
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit none = previous_;
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the
        // destructor raise the soft one again without special rights.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~WritesFail() {
        // Undone in reverse order, so the signal is still ignored for as long as the low limit
        // applies.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    rlimit previous_{};
    void (*previousSignal_)(int);
};

TEST_F(SqlitePreferencesTest, FailedWritesAreKeptWarnedOnceAndSavedByTheNextWrite) {
    auto prefs = open();
    prefs->SetInt("BullFight", 1);
    {
        WritesFail full;
        // Three writes fail in a row, but only the first is reported, which is why the warning
        // must name "BullFight". Memory still has to hold the latest values, 3 and 0.3.
        prefs->SetInt("BullFight", 2);
        prefs->SetFloat("Click", 0.3f);
        prefs->SetInt("BullFight", 3);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"BullFight\""), std::string::npos) << warnings[0];
    EXPECT_TRUE(mentions(warnings[0], file())) << warnings[0];
    EXPECT_EQ(prefs->GetInt("BullFight"), 3);
    EXPECT_EQ(prefs->GetFloat("Click"), 0.3f);

    // One write that succeeds must carry the two waiting values to the file along with its own.
    prefs->SetInt("TotalScore", 200);
    {
        // Only the file tells what was saved: this store is still open while a second one reads.
        auto reader = open();
        EXPECT_EQ(reader->GetInt("BullFight"), 3);
        EXPECT_EQ(reader->GetFloat("Click"), 0.3f);
        EXPECT_EQ(reader->GetInt("TotalScore"), 200);
    }

    // Once writes succeed again, a new failure is news and is reported again.
    {
        WritesFail full;
        prefs->SetInt("Rampage", 1);
    }
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(SqlitePreferencesTest, NaNIsKeptForTheRunButNeverWritten) {
    auto prefs = open();
    prefs->SetFloat("Click", 0.5f);
    // SQLite turns a NaN into NULL, so it cannot be stored as a number. The file keeps the earlier
    // 0.5 while this store returns the NaN.
    prefs->SetFloat("Click", std::nanf(""));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Click\""), std::string::npos) << warnings[0];
    EXPECT_TRUE(std::isnan(prefs->GetFloat("Click")));

    // The value that can never be saved neither hides a later failure nor holds back the values that
    // wait to be saved ("Click" sorts before "TotalScore").
    prefs->SetInt("BullFight", 1);
    {
        WritesFail full;
        prefs->SetInt("TotalScore", 100);
    }
    // One warning for the NaN and one for the failed write of "TotalScore".
    EXPECT_EQ(warnings.size(), 2u);
    // This write succeeds and must take the waiting 100 for "TotalScore" with it, although the NaN
    // is still unsaved.
    prefs->SetInt("Rampage", 2);
    prefs.reset();

    auto reopened = open();
    EXPECT_EQ(reopened->GetFloat("Click"), 0.5f);
    EXPECT_EQ(reopened->GetInt("TotalScore"), 100);
    EXPECT_EQ(reopened->GetInt("Rampage"), 2);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(SqlitePreferencesTest, ValuesLeftUnsavedAreSavedWhenTheStoreCloses) {
    auto prefs = open();
    {
        WritesFail full;
        prefs->SetInt("StreetRampage", 4);
    }
    // The limit was lifted at the end of the scope above, so the save made on closing can succeed.
    // No other write comes first that could have saved the value.
    prefs.reset();
    EXPECT_EQ(open()->GetInt("StreetRampage"), 4);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SqlitePreferencesTest, AFolderThatCannotBeCreatedKeepsValuesForTheRun) {
    // Only the parent is created. A regular file then takes the data folder's own name, so no
    // folder can be made there.
    std::filesystem::create_directories(dataDir().parent_path());
    std::ofstream(dataDir()) << "a file where the folder should be";

    auto prefs = open();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(mentions(warnings[0], dataDir())) << warnings[0];
    prefs->SetInt("TotalScore", 200);
    prefs->SetFloat("Click", 0.5f);
    EXPECT_EQ(prefs->GetInt("TotalScore"), 200);
    EXPECT_EQ(prefs->GetFloat("Click"), 0.5f);
    // The failure was reported on opening, so the writes since then must add no further warnings.
    EXPECT_EQ(warnings.size(), 1u);

    // The file in the way must come through unchanged.
    std::ifstream in(dataDir());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a file where the folder should be");
}

}
