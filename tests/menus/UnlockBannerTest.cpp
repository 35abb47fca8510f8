/*
 * Opens the main menu on saves with different progress and watches, frame by frame, which unlock
 * banners appear. Titles, fanfares, badges and the stored UnlocksShown value are then compared, so
 * a mode has to be announced once and remembered. The preferences must be set before open(), and
 * watch() must run before the banner results are read.
 */
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kBanner = "Canvas/UnlockBanner";

// The game's own main menu, opened on a save with the given progress.
class UnlockBannerTest : public ::testing::Test {
protected:
    void open() {
        hw.load("MainMenu");
        hw.step();
    }
    // The path goes into the failure message, so a renamed object is easy to find.
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = hw.world().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    std::string bannerText() {
        return at(std::string(kBanner) + "/Title").GetComponent<engine::Text>()->text;
    }
    int fanfares() { return at("Unlocks").GetComponent<engine::AudioSource>()->playCount(); }

    // Steps `seconds`, noting each banner as it appears and whether it came to rest inside the screen.
    std::vector<std::string> watch(double seconds) {
        // A title is added only when it differs from the last one, so a banner staying up for many
        // frames counts once. The same banner coming twice in a row would also count once here;
        // the number of fanfares covers that.
        std::vector<std::string> seen;
        // The layout has the same 1280x720 size as the bounds tested below.
        const engine::UiLayout layout(1280, 720);
        for (double t = 0; t < seconds; t += test::HeadlessWorld::kFrame) {
            hw.step();
            if (!shown(kBanner)) continue;
            if (seen.empty() || seen.back() != bannerText()) seen.push_back(bannerText());
            const engine::UiRect r = layout.windowRect(*at(kBanner).GetComponent<engine::Image>());
            // One frame with the whole banner inside the screen is enough. The flag is never
            // cleared, so it covers every watch() call of a test.
            if (r.y >= 0 && r.y + r.height <= 720 && r.x >= 0 && r.x + r.width <= 1280) restedInside = true;
        }
        return seen;
    }

    test::HeadlessWorld hw;
    bool restedInside = false;
};

// One save and what the menu must make of it; -1 in alreadyShown means the key is not written at
// all.
struct Progress {
    const char* name;
    int bullFight, streetRampage, alreadyShown;
    std::vector<std::string> banners; // in the order they appear
    bool racingNew, rampageNew;       // the "new" badges on the mode buttons
    int shownAfter;                   // what the save holds afterwards; -1: never written
};

// Joins the menu helpers with the parameter, so each save runs as a test of its own with a fresh
// world.
class UnlockMomentTest : public UnlockBannerTest, public ::testing::WithParamInterface<Progress> {};

TEST_P(UnlockMomentTest, AnnouncesEachNewlyOpenedModeOnce) {
    const Progress& c = GetParam();
    hw.prefs().SetInt("BullFight", c.bullFight);
    hw.prefs().SetInt("StreetRampage", c.streetRampage);
    // Leaving the key out differs from writing 0, because the last check tells a missing key from
    // a stored one.
    if (c.alreadyShown >= 0) hw.prefs().SetInt("UnlocksShown", c.alreadyShown);
    open();
    EXPECT_FALSE(shown(kBanner)) << "the menu is up before the banner comes";

    EXPECT_EQ(watch(10.0), c.banners);
    EXPECT_EQ(fanfares(), static_cast<int>(c.banners.size())) << "one fanfare per banner";
    // The flag must match both ways: true when a banner came, and still false when none did.
    EXPECT_EQ(restedInside, !c.banners.empty());
    EXPECT_FALSE(shown(kBanner)) << "the banner goes again";
    // activeSelf is used because the mode panel is closed at this point, which would make a check
    // through the parents false for a badge that is on.
    EXPECT_EQ(at("Canvas/ModePanel/RACINGBULL/New").activeSelf(), c.racingNew);
    EXPECT_EQ(at("Canvas/ModePanel/RAMPAGE/New").activeSelf(), c.rampageNew);
    // The default of -1 can only come back when nothing was stored.
    EXPECT_EQ(hw.prefs().GetInt("UnlocksShown", -1), c.shownAfter);
}

// Four wins open nothing and five open a mode. The stored value ends as 1 when only RACING BULL
// was announced and 3 once both were. Starting from 1, just RAMPAGE is announced and only its
// badge is lit.
INSTANTIATE_TEST_SUITE_P(
    Saves, UnlockMomentTest,
    ::testing::Values(Progress{"FirstStart", 0, 0, -1, {}, false, false, -1},
                      Progress{"FourLevelsAreNotEnough", 4, 4, -1, {}, false, false, -1},
                      Progress{"RacingBullOpens", 5, 0, -1, {"RACING BULL UNLOCKED!"}, true, false, 1},
                      Progress{"BothOpenOneAfterTheOther",
                               5,
                               9,
                               -1,
                               {"RACING BULL UNLOCKED!", "RAMPAGE UNLOCKED!"},
                               true,
                               true,
                               3},
                      Progress{"OnlyTheOneNotYetAnnounced", 5, 5, 1, {"RAMPAGE UNLOCKED!"}, false, true, 3},
                      Progress{"AllAnnouncedBefore", 10, 10, 3, {}, false, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnlockBannerTest, LeavingDuringTheMomentDoesNotBringItBack) {
    hw.prefs().SetInt("BullFight", 5);
    open();
    // One second is long enough for the banner to be up but too short for it to finish, so the
    // menu is left in the middle.
    watch(1.0);
    ASSERT_TRUE(shown(kBanner));
    open(); // back to the menu from anywhere, or a restart of the game
    // The announcement must have been stored by the time the menu was left, not at the banner's
    // end, or it would appear again here.
    EXPECT_TRUE(watch(6.0).empty());
    EXPECT_FALSE(at("Canvas/ModePanel/RACINGBULL/New").activeSelf());
}

TEST_F(UnlockBannerTest, TheOpenedModeIsUsableBesideItsBadge) {
    hw.prefs().SetInt("BullFight", 5);
    open();
    // Opening the mode panel first matters, since shown() also needs the badge's parents to be
    // active.
    at("Canvas/MainPanel/PLAY").GetComponent<engine::Button>()->Click();
    hw.step();
    EXPECT_TRUE(shown("Canvas/ModePanel/RACINGBULL/New"));
    EXPECT_TRUE(at("Canvas/ModePanel/RACINGBULL").GetComponent<engine::Button>()->usable());
    EXPECT_FALSE(shown("Canvas/ModePanel/RACINGBULL Lock"));
    EXPECT_FALSE(shown("Canvas/ModePanel/RAMPAGE/New"));
}

}
