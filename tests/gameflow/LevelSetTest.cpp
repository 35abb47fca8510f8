/*
 * Runs the level sets, the mode switch, the mode buttons, the loader and the set note against a
 * headless world. Progress lives in integer preferences, one per set key, so a test stores a
 * value, builds its objects, activates them and steps frames before it reads the result. The set
 * tests build a set with levelSet and start it with begin, or let the mode switch activate it. The
 * controller reaches the active set through myNextFunc, which a test wires by hand unless the
 * switch does it. Tests with a case table mostly load the scene anew for each case.
 */
#include "gameflow/GameLoaderC.h"
#include "gameflow/LevelActive.h"
#include "gameflow/Levels.h"
#include "gameflow/ModeSelection.h"
#include "gameflow/SetCompleteNote.h"
#include "tests/gameflow/PlaySceneFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

// A level set of `count` levels under a new object, as the play scene holds them.
class LevelSetTest : public PlaySceneTest {
protected:
    // The key names the objects and is also the preference that holds the set's progress, so it
    // must match the one a test stores. The set comes back inactive, which lets a test add
    // components or wire it up before it starts.
    LevelActive& levelSet(const std::string& key, int count) {
        engine::GameObject& set = hw.world().createObject(key + " Set");
        set.SetActive(false);
        auto& l = set.AddComponent<LevelActive>();
        l.strmyLevels = key;
        l._levelTxt = &hw.world().createObject(key + " Text").AddComponent<engine::Text>();
        for (int i = 0; i < count; ++i) {
            // Levels start inactive, so one found active later was activated by the set and not by
            // this setup.
            engine::GameObject& level =
                hw.world().createObject("Level " + std::to_string(i + 1), &set.transform());
            level.SetActive(false);
            l._levels.emplace_back(&level);
        }
        return l;
    }
    // Returns the zero-based index of the active level, or -1 when none is. With two active it
    // records a failure and goes on, returning the later one.
    int activeLevel(const LevelActive& l) {
        int found = -1;
        for (std::size_t i = 0; i < l._levels.size(); ++i)
            if (l._levels[i]->activeSelf()) {
                EXPECT_EQ(found, -1) << "only one level is active";
                found = static_cast<int>(i);
            }
        return found;
    }
    // One frame after activation the set has chosen its level and written its text. The saved
    // preference must be stored before this call.
    void begin(LevelActive& l) {
        l.gameObject().SetActive(true);
        hw.step();
    }
};

}

TEST_F(LevelSetTest, StartActivatesTheSavedLevelAndShowsItsPlace) {
    struct Case {
        int saved, levels, active;
        std::string text;
    };
    // The saved value is zero-based and the text counts from one: saved 2 of 5 activates index 2
    // and reads "3 / 5". Saved 5 of 5 is one past the last index, so the set falls back to index
    // 4.
    for (const Case& c :
         {Case{0, 5, 0, "Quest : 1 / 5"}, Case{2, 5, 2, "Quest : 3 / 5"}, Case{2, 10, 2, "Quest : 3 / 10"},
          Case{5, 5, 4, "Quest : 5 / 5"} /* a finished set replays its last level */}) {
        hw.load("MainScene");
        hw.step();
        hw.prefs().SetInt("Rampage", c.saved);
        LevelActive& l = levelSet("Rampage", c.levels);
        begin(l);
        EXPECT_EQ(activeLevel(l), c.active) << c.saved;
        EXPECT_EQ(l._levelTxt->text, c.text);
        // Despite its name, lastIndex holds the number of levels: 5 for a set whose last index is
        // 4.
        EXPECT_EQ(l.lastIndex, c.levels);
    }
}

TEST_F(LevelSetTest, NextAdvancesUpToTheNumberOfLevels) {
    hw.prefs().SetInt("BullFight", 1);
    LevelActive& l = levelSet("BullFight", 3);
    begin(l);
    l.onNext();
    EXPECT_EQ(hw.prefs().GetInt("BullFight"), 2);
    EXPECT_EQ(l.CurrentIndex, 2);
    l.onNext(); // winning the last level stores N
    EXPECT_EQ(hw.prefs().GetInt("BullFight"), 3);
    // The call that stores N stays silent. Only the next one, which finds N already stored, writes
    // the log line.
    EXPECT_FALSE(hw.world().log().contains("CompletedAll Quest"));
    l.onNext(); // an advance that finds N leaves it
    EXPECT_EQ(hw.prefs().GetInt("BullFight"), 3);
    EXPECT_TRUE(hw.world().log().contains("CompletedAll Quest"));
}

TEST_F(LevelSetTest, ControllerNextAdvancesTheActiveSetAndReloads) {
    hw.prefs().SetInt("Rampage", 1);
    LevelActive& l = levelSet("Rampage", 5);
    begin(l);
    // BtnNext finds the set to advance through this reference.
    controller().myNextFunc = &l.gameObject();
    controller().BtnNext();
    // Read before any frame runs: the press itself stores the new value, and does not leave it to
    // the reload.
    EXPECT_EQ(hw.prefs().GetInt("Rampage"), 2);
    hw.step();
    EXPECT_EQ(hw.world().sceneName(), "MainScene");
}

// Whichever button leaves the success panel, the won level counts once: home and the wardrobe as
// "next" does. Restart plays it again uncounted, and nothing counts from the fail or pause panel.
TEST_F(LevelSetTest, LeavingTheSuccessPanelCountsTheWonLevelOnceWhicheverTheButton) {
    using Press = void (GameController::*)();
    enum class Panel { Success, Fail, Pause };
    struct Case {
        const char* name;
        Panel panel;
        std::vector<Press> presses; // in one frame
        int saved;
    };
    const Press next = &GameController::BtnNext, home = &GameController::BtnHome,
                shop = &GameController::BtnShop, restart = &GameController::BtnRestart;
    // Each case starts from saved 1, so 2 means counted once and 1 means not counted. "Next, then
    // home" must give 2; counting on both presses would give 3.
    for (const Case& c :
         {Case{"next", Panel::Success, {next}, 2}, Case{"home", Panel::Success, {home}, 2},
          Case{"wardrobe", Panel::Success, {shop}, 2}, Case{"home twice", Panel::Success, {home, home}, 2},
          Case{"next, then home", Panel::Success, {next, home}, 2},
          Case{"restart", Panel::Success, {restart}, 1}, Case{"home after a loss", Panel::Fail, {home}, 1},
          Case{"wardrobe after a loss", Panel::Fail, {shop}, 1},
          Case{"home from the pause panel", Panel::Pause, {home}, 1}}) {
        hw.load("MainScene");
        hw.step();
        hw.prefs().SetInt("Rampage", 1);
        LevelActive& l = levelSet("Rampage", 5);
        begin(l);
        controller().myNextFunc = &l.gameObject();
        startPlay();
        if (c.panel == Panel::Success) controller().Func_Success(true);
        if (c.panel == Panel::Fail) controller().Func_Fail(true);
        if (c.panel == Panel::Pause) controller().BtnPause(true);
        // The panels do not have to show at once, so the wait comes first and the assertion then
        // proves that the buttons are pressed from the intended panel.
        hw.stepSeconds(2.6);
        ASSERT_TRUE(active(c.panel == Panel::Success ? "Hud/Success"
                           : c.panel == Panel::Fail  ? "Hud/Fail"
                                                     : "Hud/Pause"))
            << c.name;
        // No frame runs between presses, so the second one arrives before the scene can change.
        // That is the moment when a win could be counted twice.
        for (Press press : c.presses)
            (controller().*press)();
        hw.step();
        EXPECT_EQ(hw.prefs().GetInt("Rampage"), c.saved) << c.name;
    }
}

TEST_F(LevelSetTest, ModeSwitchPlacesTheBullAndActivatesTheChosenSet) {
    // The order matters: entry i belongs to mode value 10 + i, start position i and set i.
    const char* keys[] = {"BullFight", "StreetRampage", "RacingBull", "Rampage"};
    for (int mode = 0; mode < 4; ++mode) {
        hw.load("MainScene");
        hw.step();
        // Values 10 to 13 differ from the positions 0 to 3 in the lists, so the switch passes only
        // if it compares the saved value with its own mode fields and does not use it as an index.
        hw.prefs().SetInt("GameModesIndex", 10 + mode);
        engine::GameObject& bull = hw.world().createObject("Bull");
        engine::GameObject& holder = hw.world().createObject("Switch");
        // Held inactive until every reference below is set, since the switch acts once it is
        // activated.
        holder.SetActive(false);
        auto& levels = holder.AddComponent<Levels>();
        levels.isBullFighter = 10;
        levels.isStreetRampage = 11;
        levels.isRacingBull = 12;
        levels.isRampage = 13;
        levels.myPlayer = &bull.transform();
        LevelActive* sets[4];
        for (int i = 0; i < 4; ++i) {
            sets[i] = &levelSet(keys[i], 2);
            engine::GameObject& start = hw.world().createObject(std::string("Start ") + keys[i]);
            // Each start has its own place and a further quarter turn, so a wrong choice shows in
            // both checks: mode 2 expects x = 20 and 180 degrees.
            start.transform().localPosition = {static_cast<float>(i) * 10.0f, 0.0f, 1.0f};
            start.transform().localRotation =
                engine::eulerDegrees({0.0f, 90.0f * static_cast<float>(i), 0.0f});
            levels.p_Positions.emplace_back(&start.transform());
        }
        levels.levelsFighter = &sets[0]->gameObject();
        levels.levelsStRampage = &sets[1]->gameObject();
        levels.levelsRacing = &sets[2]->gameObject();
        levels.levelsRampage = &sets[3]->gameObject();
        holder.SetActive(true);
        // The switch has to start first and activate a set, which then starts in its turn, so more
        // than one frame is allowed.
        hw.step(3);
        EXPECT_EQ(levels.ModeIndex, 10 + mode);
        EXPECT_FLOAT_EQ(bull.transform().position().x, 10.0f * static_cast<float>(mode)) << keys[mode];
        // Angles are expected from 0 up to 360, so mode 3 must read 270 and not -90. The tolerance
        // covers rounding in the rotation.
        EXPECT_NEAR(bull.transform().eulerAngles().y, std::fmod(90.0f * static_cast<float>(mode), 360.0f),
                    1e-3f);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(sets[i]->gameObject().activeSelf(), i == mode) << keys[mode];
        // The switch itself hands the chosen set to the controller, so the Next button advances
        // the set being played.
        EXPECT_EQ(controller().myNextFunc.get(), &sets[mode]->gameObject());
        EXPECT_EQ(activeLevel(*sets[mode]), 0);
        EXPECT_EQ(sets[mode]->_levelTxt->text, "Quest : 1 / 2");
        EXPECT_EQ(levels.strStreetRampage, "StreetRampage");
    }
}

// The value 7 must match none of the default mode fields. No player or start positions are wired
// here, so the fallback has to work without them.
TEST_F(LevelSetTest, AnUnknownSavedModePlaysTheFirstModeWithOneLogLine) {
    hw.prefs().SetInt("GameModesIndex", 7);
    engine::GameObject& holder = hw.world().createObject("Switch");
    holder.SetActive(false);
    auto& levels = holder.AddComponent<Levels>();
    LevelActive& set = levelSet("BullFight", 2);
    levels.levelsFighter = &set.gameObject();
    holder.SetActive(true);
    hw.step(2);
    EXPECT_TRUE(set.gameObject().activeSelf());
    EXPECT_EQ(activeLevel(set), 0);
    EXPECT_EQ(controller().myNextFunc.get(), &set.gameObject());
    // The index is replaced by the first mode's value and does not keep the unknown 7.
    EXPECT_EQ(levels.ModeIndex, levels.isBullFighter);
    const auto& lines = hw.world().log().lines();
    // Counted after two frames, so a message repeated every frame would fail as well as a missing
    // one.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const auto& l) { return l.text.find("GameModesIndex 7") != std::string::npos; }),
        1);
}

TEST_F(PlaySceneTest, ModeButtonStoresTheModeAtOnceAndOpensTheWardrobeASecondLater) {
    auto& selection = hw.world().createObject("Modes").AddComponent<ModeSelection>();
    selection.BtnModeSet(3);
    EXPECT_EQ(hw.prefs().GetInt("GameModesIndex"), 3);
    hw.stepSeconds(0.95);
    // The two waits bracket the delay: nothing is requested at 0.95 s, and by 1.05 s the request
    // is made. The step after it lets the scene change happen.
    EXPECT_FALSE(hw.world().pendingScene());
    hw.stepSeconds(0.1);
    hw.step();
    EXPECT_EQ(hw.world().sceneName(), "ShopScene");
}

TEST_F(PlaySceneTest, ProgressUnlocksTheFirstTwoModeButtons) {
    struct Case {
        int bullFight, streetRampage;
        bool first, second;
    };
    // The threshold is five for both: 4 keeps a button locked and 5 unlocks it. The mixed cases
    // show that BullFight governs only the first button and StreetRampage only the second.
    for (const Case& c : {Case{4, 4, false, false}, Case{5, 4, true, false}, Case{0, 5, false, true},
                          Case{9, 12, true, true}}) {
        hw.prefs().SetInt("BullFight", c.bullFight);
        hw.prefs().SetInt("StreetRampage", c.streetRampage);
        engine::GameObject& panel = hw.world().createObject("Modes");
        panel.SetActive(false);
        auto& selection = panel.AddComponent<ModeSelection>();
        std::vector<engine::Button*> buttons;
        for (int i = 0; i < 3; ++i) {
            auto& b = hw.world().createObject("Mode " + std::to_string(i)).AddComponent<engine::Button>();
            b.interactable = i == 2; // the scene's starting states
            selection.modesButton.emplace_back(&b);
            buttons.push_back(&b);
        }
        panel.SetActive(true);
        hw.step();
        EXPECT_EQ(buttons[0]->interactable, c.first) << c.bullFight;
        EXPECT_EQ(buttons[1]->interactable, c.second) << c.streetRampage;
        EXPECT_TRUE(buttons[2]->interactable) << "the test never makes a button unusable";
        // Removes this case's selection, so it does not run on beside the next one, which stores
        // other progress.
        hw.world().Destroy(panel);
    }
}

TEST_F(PlaySceneTest, LoaderRequestsThePlaySceneOnceInThe167thFrame) {
    content.write("scenes/GameLoader.json",
                  R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "Bar", "components": [{"type": "Image", "fillMethod": "horizontal", "fillAmount": 0}]},
                     {"name": "Loader", "components": [{"type": "GameLoaderC", "loaderImage": "@Canvas/Bar"}]}]}]})");
    hw.load("GameLoader");
    auto* loader = hw.world().findByPath("Canvas/Loader")->GetComponent<GameLoaderC>();
    // Checks every frame up to the 166th, so an early request is reported with its frame number.
    for (int frame = 1; frame <= 166; ++frame) {
        hw.world().step(test::HeadlessWorld::kFrame);
        ASSERT_FALSE(hw.world().pendingScene()) << "frame " << frame;
    }
    hw.world().step(test::HeadlessWorld::kFrame);
    ASSERT_TRUE(hw.world().pendingScene());
    EXPECT_EQ(*hw.world().pendingScene(), "MainScene");
    EXPECT_TRUE(loader->isCompletedLoading);
    // The latch: a later frame of the same scene would not ask again.
    hw.world().LoadScene("GameLoader");
    // The line above replaced the pending name, so a second request from this call would show as
    // MainScene.
    loader->Update();
    EXPECT_EQ(*hw.world().pendingScene(), "GameLoader");
}

TEST_F(LevelSetTest, TheSuccessPanelSaysWhenASetIsCompleteAndWhatItUnlocked) {
    struct Case {
        std::string key, title, unlocks;
        int saved, levels;
        std::string note;
    };
    // The saved value is the level being won, so the win brings progress to saved + 1. A mode
    // unlocks when that reaches 5: saved 4 announces it, while 3 is too early and 5 too late. The
    // set is complete when saved + 1 reaches the number of levels, so 4 of 5 in StreetRampage
    // gives both messages.
    for (const Case& c : {
             Case{"BullFight", "Bull Fight", "Racing Bull", 0, 8, ""},
             Case{"BullFight", "Bull Fight", "Racing Bull", 3, 8, ""},
             Case{"BullFight", "Bull Fight", "Racing Bull", 4, 8, "Racing Bull unlocked!"},
             Case{"BullFight", "Bull Fight", "Racing Bull", 5, 8, "" /* unlocked a level before */},
             Case{"BullFight", "Bull Fight", "Racing Bull", 7, 8, "Bull Fight complete!"},
             Case{"BullFight", "Bull Fight", "Racing Bull", 8, 8, "Bull Fight complete!" /* replayed */},
             Case{"StreetRampage", "Street Rampage", "Rampage", 4, 5,
                  "Street Rampage complete! Rampage unlocked!"},
             Case{"Rampage", "Rampage", "", 4, 5, "Rampage complete!"},
             Case{"Rampage", "Rampage", "", 3, 5, "" /* no unlock without a mode to unlock */},
             Case{"RacingBull", "Racing Bull", "", 0, 1, "Racing Bull complete!"},
         }) {
        hw.load("MainScene");
        hw.step();
        hw.prefs().SetInt(c.key, c.saved);
        LevelActive& set = levelSet(c.key, c.levels);
        auto& note = set.gameObject().AddComponent<SetCompleteNote>();
        note.modeTitle = c.title;
        note.unlocks = c.unlocks;
        note.note =
            &hw.world().createObject("Note", &object("Hud/Success").transform()).AddComponent<engine::Text>();
        // Old text makes the empty cases meaningful: the note has to clear it, not merely leave it
        // alone.
        note.note->text = "left from an earlier level";
        begin(set);
        startPlay();
        controller().Func_Success(true);
        hw.stepSeconds(3.0);
        EXPECT_TRUE(active("Hud/Success")) << c.key << " " << c.saved;
        EXPECT_EQ(note.note->text, c.note) << c.key << " " << c.saved << " of " << c.levels;
    }
}
