/*
 * Checks how advert settings are merged from defaults, a JSON file and an environment text, and
 * how they survive being written out and read back. The first test runs a table of inputs through
 * one reader; the second turns changed settings into text and parses it again. Both pass in a list
 * of strings where the reader puts its complaints about bad values.
 */
#include "platform/adsdk/AdSettings.h"
#include "tests/prefs/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

TEST(AdSettingsTest, TheEnvironmentWinsOverTheFileAndBadValuesAreNamedAndIgnored) {
    struct Case {
        const char* name;
        const char* file; // null: no file
        const char* environment;
        double fillRate;
        int failRewardedLoads;
        std::optional<double> closeEarlyAfter;
        std::vector<const char*> problem; // fragments of the one problem, empty for none
    };
    // The sources merge setting by setting: with 0.5 and 3 in the file and 0.2 in the environment,
    // the result is 0.2 and still 3. A null in the environment clears what the file set. In the
    // rows with a problem, 0.9 and 0 are the defaults left standing.
    const Case cases[] = {
        {"nothing set", nullptr, "", 0.9, 0, {}, {}},
        {"the file", R"({"fillRate": 0.5, "failRewardedLoads": 3})", "", 0.5, 3, {}, {}},
        {"the environment over the file",
         R"({"fillRate": 0.5, "failRewardedLoads": 3})",
         R"({"fillRate": 0.2})",
         0.2,
         3,
         {},
         {}},
        {"an early close", nullptr, R"({"closeEarlyAfter": 2})", 0.9, 0, 2.0, {}},
        {"an early close taken back",
         R"({"closeEarlyAfter": 2})",
         R"({"closeEarlyAfter": null})",
         0.9,
         0,
         {},
         {}},
        {"a fill rate above 1", R"({"fillRate": 2})", "", 0.9, 0, {}, {"adverts.json", "fillRate", "0 to 1"}},
        {"a negative count",
         nullptr,
         R"({"failRewardedLoads": -1})",
         0.9,
         0,
         {},
         {"CORVALENTA_ADVERTS", "failRewardedLoads"}},
        {"loads that take no time", nullptr, R"({"minLoadSeconds": 0})", 0.9, 0, {}, {"minLoadSeconds"}},
        {"a range upside down", R"({"minLoadSeconds": 3, "maxLoadSeconds": 1})", "", 0.9, 0, {}, {"above"}},
        {"an unknown setting", nullptr, R"({"fill": 0.1})", 0.9, 0, {}, {"unknown", "\"fill\""}},
        {"not JSON", "fillRate=0.1", "", 0.9, 0, {}, {"adverts.json", "not valid JSON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        const auto file = data.path() / "adverts.json";
        // The stream is a temporary that closes at the end of this statement, so the text is
        // written before the reader opens the file.
        if (c.file) std::ofstream(file) << c.file;
        std::vector<std::string> problems;
        const adsdk::AdSettings s = adsdk::readAdSettings({}, file, c.environment, problems);
        EXPECT_DOUBLE_EQ(s.fillRate, c.fillRate);
        EXPECT_EQ(s.failRewardedLoads, c.failRewardedLoads);
        EXPECT_EQ(s.closeEarlyAfter, c.closeEarlyAfter);
        // The range stays usable even in the rows that ask for 0 seconds or for a minimum of 3
        // with a maximum of 1.
        EXPECT_GT(s.minLoadSeconds, 0.0);
        EXPECT_LE(s.minLoadSeconds, s.maxLoadSeconds);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        for (const char* fragment : c.problem)
            EXPECT_NE(problems[0].find(fragment), std::string::npos) << problems[0];
    }
}

TEST(AdSettingsTest, SettingsWrittenAsTextReadBackWhole) {
    adsdk::AdSettings changed;
    // Needs more than 32 bits; cut down to them it would come back as 0.
    changed.seed = 1ull << 60;
    changed.minLoadSeconds = 0.125;
    changed.maxLoadSeconds = 3.5;
    changed.initSeconds = 0.0;
    changed.fillRate = 0.3;
    changed.noFill = true;
    changed.failRewardedLoads = 4;
    changed.failInterstitialLoads = 2;
    changed.advertSeconds = 0.1;
    changed.closableAfter = 0.0;
    changed.closeWhenWatched = false;
    for (const std::optional<double> early : {std::optional<double>(), std::optional<double>(2.5)}) {
        changed.closeEarlyAfter = early;
        std::vector<std::string> problems;
        const adsdk::AdSettings back =
            adsdk::adSettingsFromText(adsdk::adSettingsText(changed), "kept", problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        // Equal texts cover what the writer puts out, but a setting missing from both would go
        // unnoticed, so two values are also compared directly.
        EXPECT_EQ(adsdk::adSettingsText(back), adsdk::adSettingsText(changed));
        EXPECT_EQ(back.seed, changed.seed);
        EXPECT_EQ(back.closeEarlyAfter, early);
    }
    std::vector<std::string> problems;
    adsdk::adSettingsFromText(R"({"fillRate": 2})", "kept", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("kept: \"fillRate\""), std::string::npos) << problems[0];
}
