/*
 * Runs the game's main menu headlessly and checks its volumes, windows, rating links, locks and
 * controls table, along with the full-screen key and click sounds that other scenes share. Tests
 * act through button clicks, sliders or direct calls, then read scene objects, saved preferences
 * and what the world recorded, such as opened links and a quit request. The preferences carry
 * state between scenes, so tests that need a particular save write it first and then open the menu
 * again. The last part changes single fields of the menu's scene file and expects loading to
 * report them.
 */
#include "menus/MainMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "tests/support/HeadlessWorld.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Subject and body are already escaped: a space is %20 and the line end after the dot is %0d%0a,
// as MyEscapeURL writes them.
constexpr const char* kMail = "mailto:feedback@corvalenta.example?subject=Corvalenta%20Review&body=.%0d%0a";
constexpr const char* kStore = "https://corvalenta.example/store";

// The game's own main menu on a fresh save folder.
class MainMenuTest : public ::testing::Test {
protected:
    MainMenuTest() { open(); }
    // Tests call this again to enter the menu a second time in the same world, so preferences set
    // in between are there when it loads.
    void open() {
        hw.load("MainMenu");
        hw.step();
    }
    MainMenu& menu() { return *at("Menu").GetComponent<MainMenu>(); }
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = hw.world().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    engine::Button& button(const std::string& path) { return *at(path).GetComponent<engine::Button>(); }
    // The step after the click lets its effect reach the scene before the caller looks.
    void press(const std::string& path) {
        EXPECT_TRUE(button(path).Click()) << path << " is usable";
        hw.step();
    }
    engine::Slider& slider(const std::string& name) {
        return *at("Canvas/SettingsWindow/Sound/" + name).GetComponent<engine::Slider>();
    }
    engine::AudioSource& source(const std::string& path) {
        return *at(path).GetComponent<engine::AudioSource>();
    }
    // Searching the entries tells a key that was never written from one that merely reads as its
    // default.
    bool saved(const std::string& key) {
        for (const auto& e : hw.prefs().entries())
            if (e.key == key) return true;
        return false;
    }

    test::HeadlessWorld hw;
};

TEST_F(MainMenuTest, FirstStartShowsFullVolumesAndWritesNothing) {
    EXPECT_FLOAT_EQ(slider("Music").value(), 1.0f);
    EXPECT_FLOAT_EQ(slider("Effects").value(), 1.0f);
    EXPECT_FLOAT_EQ(source("Music Game").volume, 1.0f);
    EXPECT_FLOAT_EQ(source("ClickSound").volume, 1.0f) << "clicks are heard at the volume the slider shows";
    // Showing the default must not store it: setting a slider up at 1.0 may not count as the
    // player moving it.
    EXPECT_FALSE(saved("Click"));
    EXPECT_FALSE(saved("MusicVolume"));
    EXPECT_EQ(at("Canvas/ScoreBadge/Score").GetComponent<engine::Text>()->text, "0");
}

TEST_F(MainMenuTest, SavedVolumesAndScoreAreShownWithoutBeingWrittenAgain) {
    hw.prefs().SetFloat("MusicVolume", 0.4f);
    hw.prefs().SetFloat("Click", 0.7f);
    hw.prefs().SetInt("TotalScore", 800);
    // The constructor opened the menu before these values existed, so it has to load again to pick
    // them up.
    open();
    EXPECT_FLOAT_EQ(slider("Music").value(), 0.4f);
    EXPECT_FLOAT_EQ(source("Music Game").volume, 0.4f);
    EXPECT_FLOAT_EQ(slider("Effects").value(), 0.7f);
    EXPECT_FLOAT_EQ(source("ClickSound").volume, 0.7f);
    EXPECT_EQ(at("Canvas/ScoreBadge/Score").GetComponent<engine::Text>()->text, "800");
}

TEST_F(MainMenuTest, SlidersKeepTheirVolumeUnderTheirOwnKeys) {
    press("Canvas/MainPanel/SETTINGS");
    // The two sliders get different values, so a mix-up of their keys or sound sources would show.
    slider("Effects").SetValue(0.25f);
    slider("Music").SetValue(0.6f);
    EXPECT_FLOAT_EQ(hw.prefs().GetFloat("Click"), 0.25f);
    EXPECT_FLOAT_EQ(hw.prefs().GetFloat("MusicVolume"), 0.6f);
    EXPECT_FLOAT_EQ(source("ClickSound").volume, 0.25f);
    EXPECT_FLOAT_EQ(source("Music Game").volume, 0.6f);

    // A click sound that starts later, in any scene, plays at the stored effects volume.
    hw.load("MainScene");
    hw.step();
    EXPECT_FLOAT_EQ(source("ClickSound").volume, 0.25f);
    // Opening the menu after a restart shows that the volumes come from the save and not from
    // objects still in memory.
    hw.restart();
    open();
    EXPECT_FLOAT_EQ(slider("Effects").value(), 0.25f);
    EXPECT_FLOAT_EQ(slider("Music").value(), 0.6f);
}

TEST_F(MainMenuTest, BackFromTheWardrobeTheMusicSliderTurnsTheMusicStillPlaying) {
    // The reference is kept across scene loads, and its address is compared later to prove that
    // the very same object is still playing.
    engine::GameObject& playing = at("Music Game");
    hw.load("ShopScene");
    hw.step();
    ASSERT_EQ(hw.world().Find("Music Game"), &playing) << "the menu music plays on in the wardrobe";
    open();
    hw.step();
    ASSERT_EQ(hw.world().Find("Music Game"), &playing) << "entering the menu again keeps the one playing";
    press("Canvas/MainPanel/SETTINGS");
    slider("Music").SetValue(0.3f);
    // Read through the first reference: a slider tied to a newly loaded source would leave the
    // audible one at its old volume.
    EXPECT_FLOAT_EQ(playing.GetComponent<engine::AudioSource>()->volume, 0.3f);
}

TEST_F(MainMenuTest, PanelsAndWindowsOpenAndClose) {
    EXPECT_TRUE(shown("Canvas/MainPanel"));
    EXPECT_FALSE(shown("Canvas/ModePanel"));
    press("Canvas/MainPanel/PLAY");
    EXPECT_FALSE(shown("Canvas/MainPanel"));
    EXPECT_TRUE(shown("Canvas/ModePanel"));
    press("Canvas/ModePanel/BACK");
    EXPECT_TRUE(shown("Canvas/MainPanel"));
    EXPECT_FALSE(shown("Canvas/ModePanel"));
    struct Case {
        const char* open;
        const char* window;
        const char* close;
    };
    // The windows are opened and closed in turn from the main panel, which must therefore be
    // usable again after each is closed.
    for (const Case c : {Case{"SETTINGS", "Canvas/SettingsWindow", "Canvas/SettingsWindow/CLOSE"},
                         Case{"RATE", "Canvas/RateWindow", "Canvas/RateWindow/CLOSE"},
                         Case{"EXIT", "Canvas/ExitWindow", "Canvas/ExitWindow/NO"}}) {
        press(std::string("Canvas/MainPanel/") + c.open);
        EXPECT_TRUE(shown(c.window)) << c.open;
        press(c.close);
        EXPECT_FALSE(shown(c.window)) << c.open;
    }
    // Opening the exit window and answering NO in the loop must not have asked to quit; only YES
    // below does.
    EXPECT_FALSE(hw.world().quitRequested());
    press("Canvas/MainPanel/EXIT");
    press("Canvas/ExitWindow/YES");
    EXPECT_TRUE(hw.world().quitRequested());
}

// "Left Shift" and "left shift", "Right shoulder" and "rightshoulder": one name.
std::string plain(const std::string& name) {
    std::string out;
    // The cast matters because tolower is undefined for a negative char. "Right shoulder" and
    // "rightshoulder" both end as "rightshoulder".
    for (const char c : name)
        if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

TEST_F(MainMenuTest, TheSettingsControlsTableListsEveryKeyAndPadButtonOfThePlayControls) {
    // Each row's keyboard and gamepad cells, as the table shows them.
    press("Canvas/MainPanel/SETTINGS");
    press("Canvas/SettingsWindow/CONTROLS");
    std::set<std::pair<std::string, std::string>> rows;
    // Laid out at the world's own screen size, so the text and button rectangles can be compared
    // directly.
    const engine::UiLayout layout(hw.world().app().screenWidth, hw.world().app().screenHeight);
    const engine::UiRect close =
        layout.windowRect(*at("Canvas/SettingsWindow/CLOSE").GetComponent<engine::Button>());
    // Rows are numbered from 0 and the loop ends at the first number that has no cell 1. Cell 1
    // holds the key and cell 2 the pad button; the pair goes into the set as plain text, so it
    // outlives the menu scene.
    for (int line = 0;; ++line) {
        const std::string row = "Canvas/SettingsWindow/ControlList/Line " + std::to_string(line);
        if (!hw.world().findByPath(row + " 1")) break;
        ASSERT_TRUE(shown(row + " 1"));
        rows.emplace(plain(at(row + " 1").GetComponent<engine::Text>()->text),
                     plain(at(row + " 2").GetComponent<engine::Text>()->text));
        for (int cell = 0; cell < 3; ++cell) {
            const engine::UiRect r =
                layout.windowRect(*at(row + " " + std::to_string(cell)).GetComponent<engine::Text>());
            // A row's lower edge, y plus height, may touch the top of CLOSE but not pass it.
            EXPECT_TRUE(r.y + r.height <= close.y) << row << " runs into CLOSE";
        }
    }
    // What the play's on-screen controls are bound to.
    hw.load("MainScene");
    hw.step();
    std::set<std::pair<std::string, std::string>> bound;
    for (engine::Transform* child : at("Controls").transform().children())
        if (auto* binding = child->gameObject().GetComponent<engine::KeyBinding>())
            bound.emplace(plain(binding->key), plain(binding->padButton));
    // With no bindings found, the loop below would pass without checking anything.
    ASSERT_FALSE(bound.empty());
    // The check goes one way: each bound pair must be in the table, while the table may hold
    // further rows.
    for (const auto& [key, pad] : bound)
        EXPECT_TRUE(rows.count({key, pad})) << key << " / " << pad << " is missing from the settings' table";
}

TEST_F(MainMenuTest, StarsLightUpToTheChosenOne) {
    struct Case {
        int star;
        std::string lit; // one letter per star: x lit, . unlit
    };
    // Star indexes count from 0, so 2 lights stars 0 to 2, "xxx..". An index of 7 lights all five
    // and -1 lights none, without reaching outside the list.
    for (const Case& c :
         {Case{2, "xxx.."}, Case{0, "x...."}, Case{4, "xxxxx"}, Case{7, "xxxxx"}, Case{-1, "....."}}) {
        menu().BtnRate(c.star);
        std::string lit;
        for (const auto& star : menu().myStarButtons)
            lit += star->targetGraphic->sprite == menu()._selectedStar ? 'x' : '.';
        EXPECT_EQ(lit, c.lit) << c.star;
        // The index is kept as it was given, even 7 or -1; it is not clamped to the stars there
        // are.
        EXPECT_EQ(menu().LastStarIndex, c.star);
    }
}

TEST_F(MainMenuTest, LowRatingsOpenTheFeedbackMailAndHighOnesTheStorePage) {
    struct Case {
        int star; // -1: none chosen, the scene's value stands
        const char* link;
    };
    // The cases sit on both sides of the border: index 2 still goes to the mail and 3 is the first
    // to reach the store.
    for (const Case c :
         {Case{0, kMail}, Case{2, kMail}, Case{3, kStore}, Case{4, kStore}, Case{-1, kStore}}) {
        // Loading again restores the scene's own star value. Without it the last case, which
        // presses no star, would still use the 4 chosen just before.
        open();
        press("Canvas/MainPanel/RATE");
        // The star objects are named from 1, so index 2 is pressed as "Star 3".
        if (c.star >= 0) press("Canvas/RateWindow/Star " + std::to_string(c.star + 1));
        press("Canvas/RateWindow/SUBMIT");
        ASSERT_FALSE(hw.world().openedLinks().empty()) << c.star;
        // The newest link is compared, as earlier rounds may have left theirs in the list.
        EXPECT_EQ(hw.world().openedLinks().back(), c.link) << c.star;
        EXPECT_FALSE(shown("Canvas/RateWindow")) << "submitting closes the window";
    }
}

TEST_F(MainMenuTest, OnlyMailAndWebLinksAreOpened) {
    for (const char* link :
         {"file:///etc/passwd", "javascript:alert(1)", "http://corvalenta.example", "-x"}) {
        menu().rateLink = link;
        // A high rating makes submitting use rateLink, the field changed above, instead of the
        // mail.
        menu().LastStarIndex = 4;
        menu().BtnSubmitNow();
        // The list must stay empty through all rounds, since they share one world; even plain
        // http: is refused.
        EXPECT_TRUE(hw.world().openedLinks().empty()) << link;
        EXPECT_TRUE(hw.world().log().contains(std::string("open link: refused \"") + link +
                                              "\": only mailto: and https: links are opened"))
            << link;
    }
}

TEST(MyEscapeURLTest, EscapesForAMailLink) {
    // Escapes are two lower-case hex digits per byte, so é gives two of them. A space becomes %20
    // and never "+", and a real "+" becomes %2b, which keeps the two apart. Letters, digits and
    // ()*-._~ pass unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Corvalenta Review", "Corvalenta%20Review"},
        {".\r\n", ".%0d%0a"},
        {"a+b c", "a%2bb%20c"},
        {"()*-._~AZaz09", "()*-._~AZaz09"},
        {"/?&=#@", "%2f%3f%26%3d%23%40"},
        {"\xc3\xa9", "%c3%a9"}, // é, as its UTF-8 bytes
        {"", ""},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(MainMenu::MyEscapeURL(text), escaped) << text;
}

TEST_F(MainMenuTest, LockedModesSayWhatUnlocksThemUntilTheyAreUnlocked) {
    press("Canvas/MainPanel/PLAY");
    EXPECT_FALSE(button("Canvas/ModePanel/RACINGBULL").usable());
    EXPECT_TRUE(shown("Canvas/ModePanel/RACINGBULL Lock"));
    EXPECT_EQ(at("Canvas/ModePanel/RACINGBULL Lock/Note").GetComponent<engine::Text>()->text,
              "Win 5 Bull Fight levels");
    // Five wins is exactly the number the note asks for, so this tests the border itself.
    hw.prefs().SetInt("BullFight", 5);
    // The locks are checked again after a fresh load with the new progress; the other mode,
    // without progress of its own, must stay locked.
    open();
    press("Canvas/MainPanel/PLAY");
    EXPECT_TRUE(button("Canvas/ModePanel/RACINGBULL").usable());
    EXPECT_FALSE(shown("Canvas/ModePanel/RACINGBULL Lock"));
    EXPECT_TRUE(shown("Canvas/ModePanel/RAMPAGE Lock"));
}

// F5 in every scene, both ways: full screen at the display's resolution, then a 1280x720 window.
TEST(FullScreenTest, F5SwitchesBothWaysInEveryScene) {
    for (const char* scene : {"MainMenu", "ShopScene", "GameLoader", "MainScene"}) {
        test::HeadlessWorld hw;
        hw.load(scene);
        hw.step();
        // The display gets a size unlike the 1280x720 window, so the two kinds of request cannot
        // be confused.
        hw.world().app().displayWidth = 2560;
        hw.world().app().displayHeight = 1440;
        // The first press must go to full screen and the second back, so the order of these two
        // values matters.
        for (bool full : {true, false}) {
            hw.input().tapKey("f5");
            hw.step();
            ASSERT_FALSE(hw.world().app().screenRequests.empty()) << scene;
            const auto r = hw.world().app().screenRequests.back();
            EXPECT_EQ(r.fullScreen, full) << scene;
            EXPECT_EQ(r.width, full ? 2560 : 1280) << scene;
            EXPECT_EQ(r.height, full ? 1440 : 720) << scene;
            EXPECT_EQ(hw.world().app().fullScreen, full) << scene;
        }
        // Comparing the last request alone would miss a press that sent several, hence the count
        // at the end.
        EXPECT_EQ(hw.world().app().screenRequests.size(), 2u) << "one request per press";
    }
}

// Every menu button clicks, at the saved effects volume; the play controls stay silent.
TEST(ClickSoundTest, MenuButtonsClickInEveryScene) {
    struct Case {
        const char* scene;
        const char* button;
    };
    for (const Case c : {Case{"MainMenu", "Canvas/MainPanel/SETTINGS"}, Case{"ShopScene", "Canvas/HOME"},
                         Case{"MainScene", "Hud/PausePanel/Resume"}}) {
        test::HeadlessWorld hw;
        // Stored before the scene loads, so the click sound starts at 0.3 instead of full volume.
        hw.prefs().SetFloat("Click", 0.3f);
        hw.load(c.scene);
        hw.step();
        engine::GameObject* click = hw.world().findByPath("ClickSound");
        ASSERT_NE(click, nullptr) << c.scene;
        auto& sound = *click->GetComponent<engine::AudioSource>();
        EXPECT_FLOAT_EQ(sound.volume, 0.3f) << c.scene;
        // The play scene needs its opening dialogue and start panel dealt with before the controls
        // can be tried.
        if (std::string(c.scene) == "MainScene") {
            hw.skipOpeningDialogue();
            hw.world().findByPath("Hud/StartPanel/Play")->GetComponent<engine::Button>()->Click();
            hw.step();
            for (const char* control : {"Controls/Jump", "Controls/Pause"}) {
                hw.world().findByPath(control)->GetComponent<engine::Button>()->Click();
                hw.step();
            }
            // The single sound is the one from Play; Jump and Pause were clicked after it and must
            // have added none.
            EXPECT_EQ(sound.playCount(), 1) << "the start panel clicks, the play controls do not";
        }
        // Clicks made on the way here are already in the count, so the button is judged by the
        // difference of one.
        const int before = sound.playCount();
        engine::GameObject* b = hw.world().findByPath(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        EXPECT_TRUE(b->GetComponent<engine::Button>()->Click()) << c.button;
        EXPECT_EQ(sound.playCount(), before + 1) << c.scene;
    }
}

// The menu scene as the game has it, without the backdrop's templates, with one field changed.
std::string menuSceneWith(const std::string& field, const nlohmann::json& value) {
    std::ifstream in(std::string(CORVALENTA_SOURCE_DIR) + "/content/scenes/MainMenu.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    // Wanted objects are copied to a new array, which avoids erasing from the one being walked.
    nlohmann::json kept = nlohmann::json::array();
    for (auto& o : scene["objects"]) {
        // value() with a default copes with objects that have no name. The camera is left out
        // together with the templates.
        if (o.contains("template") || o.value("name", "") == "Camera") continue;
        // The menu's component has to be the first on its object, since the field is set by
        // position.
        if (o.value("name", "") == "Menu") o["components"][0][field] = value;
        kept.push_back(o);
    }
    scene["objects"] = kept;
    return scene.dump();
}

TEST(MainMenuSceneTest, TheVolumeKeysAreSceneFaultsWhenWrong) {
    struct Case {
        const char* field;
        const char* value;
    };
    // Each value breaks one rule: an unexpected effects key, a music key that is already used for
    // the effects volume or the score, and a link that is not https.
    for (const Case c : {Case{"strVolume", "Volume"}, Case{"strMusic", "Click"},
                         Case{"strMusic", "TotalScore"}, Case{"rateLink", "http://corvalenta.example"}}) {
        test::TempDir content;
        test::HeadlessWorld hw(content.path());
        const auto problems = hw.problemsLoading(content, "MainMenu", menuSceneWith(c.field, c.value));
        test::expectOneProblemNaming(problems, "MainMenu.json", {"Menu", c.field});
    }
    // The same trimmed scene with the right key loads without a problem, so the reports above come
    // from the changed value and not from the trimming.
    test::TempDir content;
    test::HeadlessWorld hw(content.path());
    EXPECT_EQ(hw.problemsLoading(content, "MainMenu", menuSceneWith("strVolume", "Click")),
              std::vector<std::string>{});
}

}
