/*
 * Drives the shop scene through its buttons in a headless world and checks what a player would see
 * against what the preference store keeps. The helper struct owns the world and offers both
 * actions and readings; the fixture inherits it, while the table test makes one per row. Tests
 * seed the preferences before opening the scene, because the saved outfit and score are expected
 * to be in place as soon as it is open. The advert tests hold the SDK's advert on screen and
 * decide themselves when it is watched, and the final test replays timed events from a script
 * instead.
 */
#include "ads/GoogleAdMobController.h"
#include "app/InputScript.h"
#include "app/StateDump.h"
#include "menus/PlayerInApp.h"
#include "platform/adsdk/AdvertSystem.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "tests/support/HeadlessWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace {

const char* kSkinKey = "WardrobeSkin";
const char* kShirtKey = "WardrobeShirt";
const char* kPantsKey = "WardrobePants";

// The game's own wardrobe scene on a fresh store.
struct Wardrobe {
    // A value inherited from the shell would otherwise carry over into every run. The body runs
    // after hw is constructed but before any scene is loaded.
    Wardrobe() { unsetenv("CORVALENTA_ADVERTS"); }

    // Loads the scene and runs one frame, so that callers can look up its objects at once. It is
    // also the way back in after another scene or a restart.
    void open() {
        hw.load("ShopScene");
        hw.step();
    }
    // A fatal assertion leaves only this helper, so the calling test carries on after a failed
    // press. Click's result is asserted too, so a refused click does not pass unnoticed.
    void press(const std::string& path) {
        engine::GameObject* o = hw.world().findByPath(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->GetComponent<engine::Button>()->Click()) << path;
    }
    // As a player does: the list's tab, then the item.
    void choose(const std::string& list, int index) {
        // The list name is singular, as both paths are made from it: "Pant" with 2 presses
        // Canvas/PantsTab and then Canvas/PantPanel/Item2.
        press("Canvas/" + list + "sTab");
        press("Canvas/" + list + "Panel/Item" + std::to_string(index));
    }
    // The texture on each of the three shared materials, as "skin_03 shirt_02 skin_03".
    std::string outfit() {
        // Reads the material assets rather than the saved indices, so a test can tell what is worn
        // apart from what is stored.
        std::string out;
        for (const char* m : {"bull_skin", "bull_shirt", "bull_pants"}) {
            const auto material = hw.world().assets().get<engine::Material>(m);
            out += (out.empty() ? "" : " ") + material->mainTexture->name;
        }
        return out;
    }
    std::string text(const std::string& path) {
        return hw.world().findByPath(path)->GetComponent<engine::Text>()->text;
    }
    bool shown(const std::string& path) { return hw.world().findByPath(path)->activeSelf(); }
    // Collects every marker that is on instead of stopping at the first, so a marker left over
    // from an earlier skin makes the comparison fail.
    std::vector<int> shownMarkers() {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            if (shown("Canvas/Tuning/Power" + std::to_string(i))) out.push_back(i);
        return out;
    }
    // Counts matching lines, not matches within a line, over all the log holds since it was last
    // cleared.
    std::size_t logged(const std::string& fragment) {
        const auto& lines = hw.world().log().lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const auto& l) { return l.text.find(fragment) != std::string::npos; });
    }
    // Searches the entries themselves, so a key saved with the value 0 counts as stored and a key
    // never written does not.
    bool stored(const std::string& key) {
        for (const auto& e : hw.prefs().entries())
            if (e.key == key) return true;
        return false;
    }
    void expectEverythingOwned() {
        // The first pair fixes the element type for the other two. The counts are also the limits
        // for an index: skins run from 0 to 7, shirts and pants from 0 to 5.
        for (const auto& [panel, count] : {std::pair{"SkinPanel", 8}, {"ShirtPanel", 6}, {"PantPanel", 6}})
            for (int i = 0; i < count; ++i) {
                const std::string item = std::string("Canvas/") + panel + "/Item" + std::to_string(i);
                EXPECT_EQ(text(item + "/Status"), "Owned") << item;
                EXPECT_FALSE(shown(item + "/Lock")) << item;
            }
    }
    void expectCostsZero() {
        for (const char* price : {"Canvas/SkinPanel/Price", "Canvas/ShirtPanel/Price",
                                  "Canvas/PantPanel/Price", "Canvas/Cost/Value"})
            EXPECT_EQ(text(price), "0") << price;
    }
    adsdk::AdSdk& sdk() { return hw.world().system<engine::AdvertSystem>()->sdk(); }
    // Leaves the advert on screen, so the caller chooses what happens before it pays.
    void watchOnceLoaded() {
        // The limit is ten seconds of the world's own time, which moves only with the steps below,
        // so a slow machine does not use it up.
        const double end = hw.world().time().unscaledTime + 10.0;
        // The order of the checks matters: the controller and its advert may not exist yet during
        // the first frames.
        while (!(GoogleAdMobController::ins && GoogleAdMobController::ins->rewardedAd &&
                 GoogleAdMobController::ins->rewardedAd->isLoaded())) {
            ASSERT_LT(hw.world().time().unscaledTime, end) << "no advert loaded";
            hw.step();
        }
        press("Canvas/WATCH");
        ASSERT_TRUE(sdk().shown());
    }

    test::HeadlessWorld hw;
};

// Googletest makes a new fixture object for each test, so each one starts with its own world and
// store.
class WardrobeTest : public ::testing::Test, protected Wardrobe {};

}

TEST_F(WardrobeTest, AFirstStartWearsSkinZeroEverywhereShowsItsTuningAndSavesThreeZeros) {
    open();
    EXPECT_EQ(outfit(), "skin_00 skin_00 skin_00");
    EXPECT_EQ(shownMarkers(), std::vector<int>{0});
    for (const char* key : {kSkinKey, kShirtKey, kPantsKey}) {
        EXPECT_TRUE(stored(key)) << key;
        // The default of -1 tells a saved 0 from a missing key.
        EXPECT_EQ(hw.prefs().GetInt(key, -1), 0) << key;
    }
    EXPECT_EQ(text("Canvas/Points/Value"), "0");
    EXPECT_FLOAT_EQ(hw.prefs().GetFloat("maxSpeed"), 10.0f);
    EXPECT_FLOAT_EQ(hw.prefs().GetFloat("f_Force"), 350.0f);
    expectEverythingOwned();
    expectCostsZero();
    EXPECT_TRUE(shown("Canvas/SkinPanel")) << "the skins tab opens first";
    EXPECT_FALSE(shown("Canvas/ShirtPanel"));
    EXPECT_EQ(logged("is not one of the"), 0u);

    // The bull turns slowly on its turntable, about a turn every half minute.
    engine::Transform& turntable = hw.world().findByPath("Turntable")->transform();
    // A copy, so it keeps the starting direction while the turntable moves on.
    const engine::Vec3 facing = turntable.forward();
    hw.stepSeconds(2.0);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. At 12 degrees a second, two seconds make 24 degrees and a full turn takes
    // 30 seconds.
    const float degrees =
        glm::degrees(std::acos(std::clamp(glm::dot(facing, turntable.forward()), -1.0f, 1.0f)));
    EXPECT_NEAR(degrees, 24.0f, 2.0f);
}

TEST(WardrobeChoices, NoShirtAndNoPantsWearTheChosenSkinsHide) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> presses;
        const char* outfit;
        std::vector<int> saved; // skin, shirt, pants
        float maxSpeed;
    };
    // Item 0 of shirts or pants means that the material takes the skin's texture. In the second
    // row shirt 2 stays while the pants follow the skin from 3 to 5, giving "skin_05 shirt_02
    // skin_05". The speed depends on the last skin only.
    const Case cases[] = {
        {"skin 3 with no shirt", {{"Skin", 3}}, "skin_03 skin_03 skin_03", {3, 0, 0}, 12.0f},
        {"a shirt stays on when the skin changes",
         {{"Skin", 3}, {"Shirt", 2}, {"Skin", 5}},
         "skin_05 shirt_02 skin_05",
         {5, 2, 0},
         13.0f},
        {"pants 0 takes skin 4 at once",
         {{"Skin", 4}, {"Pant", 2}, {"Pant", 0}},
         "skin_04 skin_04 skin_04",
         {4, 0, 0},
         8.5f},
        {"a full outfit, then skin 0",
         {{"Skin", 4}, {"Shirt", 1}, {"Pant", 3}, {"Skin", 0}},
         "skin_00 shirt_01 pants_03",
         {0, 1, 3},
         10.0f},
        {"the same skin twice", {{"Skin", 6}, {"Skin", 6}}, "skin_06 skin_06 skin_06", {6, 0, 0}, 11.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so an outfit saved by one row cannot be the starting point of
        // the next.
        Wardrobe t;
        t.open();
        for (const auto& [list, index] : c.presses)
            t.choose(list, index);
        EXPECT_EQ(t.outfit(), c.outfit);
        EXPECT_EQ(t.hw.prefs().GetInt(kSkinKey), c.saved[0]);
        EXPECT_EQ(t.hw.prefs().GetInt(kShirtKey), c.saved[1]);
        EXPECT_EQ(t.hw.prefs().GetInt(kPantsKey), c.saved[2]);
        EXPECT_EQ(t.shownMarkers(), std::vector<int>{c.saved[0]});
        EXPECT_FLOAT_EQ(t.hw.prefs().GetFloat("maxSpeed"), c.maxSpeed);
        t.expectCostsZero();
    }
}

TEST_F(WardrobeTest, ComingBackShowsTheLastOutfitAndOnlyItsSkinsMarker) {
    open();
    choose("Skin", 6);
    choose("Shirt", 4);
    choose("Pant", 2);
    // Nothing is chosen between the passes, so the second one also shows that reopening the scene
    // kept the saved outfit.
    for (const char* leave : {"GameLoader", "restart"}) {
        SCOPED_TRACE(leave);
        if (std::string(leave) == "restart")
            hw.restart(); // a new run: the materials start from their defaults, the store remembers
        else
            hw.load(leave);
        open();
        EXPECT_EQ(outfit(), "skin_06 shirt_04 pants_02");
        EXPECT_EQ(shownMarkers(), std::vector<int>{6});
        EXPECT_FLOAT_EQ(hw.prefs().GetFloat("maxSpeed"), 11.5f);
        expectEverythingOwned();
        expectCostsZero();
    }
}

TEST_F(WardrobeTest, SavedIndicesOutsideTheirListsWearItemZeroWithOneLineEach) {
    // With eight skins and six shirts, 99 lies past the end and -1 before the start, while pants 3
    // is valid and must survive its neighbours' correction.
    hw.prefs().SetInt(kSkinKey, 99);
    hw.prefs().SetInt(kShirtKey, -1);
    hw.prefs().SetInt(kPantsKey, 3);
    open();
    EXPECT_EQ(outfit(), "skin_00 skin_00 pants_03");
    EXPECT_EQ(logged("\"WardrobeSkin\""), 1u);
    EXPECT_EQ(logged("\"WardrobeShirt\""), 1u);
    EXPECT_EQ(logged("\"WardrobePants\""), 0u);
    // The store is corrected as well as the outfit, so the bad index does not come back at the
    // next start.
    EXPECT_EQ(hw.prefs().GetInt(kSkinKey), 0);
    EXPECT_EQ(hw.prefs().GetInt(kShirtKey), 0);
    EXPECT_EQ(shownMarkers(), std::vector<int>{0});
}

TEST_F(WardrobeTest, AnItemIndexOutsideItsListChangesNothing) {
    open();
    choose("Skin", 2);
    PlayerInApp& wardrobe = *PlayerInApp::ins;
    // Cleared so that the three lines counted below can come only from the three calls.
    hw.world().log().clear();
    // The handlers are called directly, with 8 and 6 as the first indices past their lists and -1
    // just before one.
    wardrobe.ButtonSkins(8);
    wardrobe.ButtonShirt(-1);
    wardrobe.ButtonPant(6);
    EXPECT_EQ(outfit(), "skin_02 skin_02 skin_02");
    EXPECT_EQ(hw.prefs().GetInt(kSkinKey), 2);
    EXPECT_EQ(shownMarkers(), std::vector<int>{2});
    EXPECT_EQ(logged("there is no"), 3u);
}

TEST_F(WardrobeTest, TwoWatchedAdvertsAddTwoHundredPointsShownAfterEach) {
    hw.prefs().SetInt("TotalScore", 600);
    open();
    EXPECT_EQ(text("Canvas/Points/Value"), "600");
    for (int view = 1; view <= 2; ++view) {
        SCOPED_TRACE(view);
        watchOnceLoaded();
        ASSERT_TRUE(sdk().watchShown());
        hw.step(2);
        // The total is 700 after the first view and 800 after the second; the log count shows that
        // each view paid once.
        EXPECT_EQ(hw.prefs().GetInt("TotalScore"), 600 + 100 * view);
        EXPECT_EQ(text("Canvas/Points/Value"), std::to_string(600 + 100 * view));
        EXPECT_EQ(logged("give score"), static_cast<std::size_t>(view));
    }
}

TEST_F(WardrobeTest, AnAdvertThatPaysAfterTheWardrobeIsGoneStillAddsThePoints) {
    open();
    watchOnceLoaded();
    hw.load("GameLoader"); // the wardrobe goes while the advert is on screen
    // Without this the test could pass with the wardrobe still there to take the reward.
    ASSERT_FALSE(PlayerInApp::ins);
    ASSERT_TRUE(sdk().watchShown());
    hw.step(2);
    EXPECT_EQ(hw.prefs().GetInt("TotalScore"), 100);
    EXPECT_EQ(logged("give score"), 1u);
}

TEST_F(WardrobeTest, PlayOpensTheLoader) {
    open();
    press("Canvas/PLAY");
    hw.step();
    EXPECT_EQ(hw.world().sceneName(), "GameLoader");
}

TEST_F(WardrobeTest, AScriptWatchesTwoAdvertsAndTheDumpShowsTwoHundredMorePoints) {
    test::TempDir scripts;
    // Adverts opened at 3 and 11 are watched and pay, the one opened at 7 is closed and does not,
    // and the watch at 13 finds none. From 400 points that makes 600.
    const auto file = scripts.write("two.json", R"({"events": [
        {"at": 3.0, "press": "Canvas/WATCH"}, {"at": 4.0, "advert": "watch"},
        {"at": 7.0, "press": "Canvas/WATCH"}, {"at": 8.0, "advert": "close"},
        {"at": 11.0, "press": "Canvas/WATCH"}, {"at": 12.0, "advert": "watch"},
        {"at": 13.0, "advert": "watch"}]})");
    InputScript script = InputScript::read(file);
    hw.prefs().SetInt("TotalScore", 400);
    open();
    // Runs one second past the last event. The script is fed before each step, so an event acts
    // ahead of that frame.
    while (hw.world().time().unscaledTime < 14.0) {
        script.feed(hw.world());
        hw.step();
    }
    const engine::Json dump = dumpState(hw.world());
    EXPECT_EQ(dump["prefs"]["TotalScore"], 600) << "the closed advert paid nothing";
    std::size_t paid = 0;
    for (const auto& line : dump["log"])
        paid += line["text"] == "give score";
    EXPECT_EQ(paid, 2u);
    ASSERT_EQ(script.errors().size(), 1u) << "the last watch found nothing on screen";
    EXPECT_NE(script.errors()[0].find("no advert on screen to watch"), std::string::npos);
}
