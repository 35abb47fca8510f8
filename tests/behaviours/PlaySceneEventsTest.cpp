/*
 * Plays the real MainScene in a chosen mode and level and drives it through keys, pad buttons,
 * pointer events and button clicks. The fixture writes the mode and level to the preferences,
 * loads the scene and offers helpers that find objects by path, press controls and gather the
 * prompts on the overlay. The tests then check how dialogue, panels, freezing and the device last
 * used decide what is shown and what a press does. Later steps often rest on earlier ones: a first
 * level's opening must be closed and Play pressed before the board can be read.
 */
#include "behaviours/PlayerActivateEvent.h"
#include "behaviours/ShowTip.h"
#include "gameflow/GameController.h"
#include "platform/core/World.h"
#include "platform/framework/GlobalConditions.h"
#include "platform/input/DeviceControls.h"
#include "platform/input/PlayerInput.h"
#include "platform/render/MinimapArea.h"
#include "platform/render/MinimapView.h"
#include "platform/ui/Button.h"
#include "platform/ui/OverlayGui.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiLayout.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The game's own play scene on a fresh store, in the mode and level asked for.
class PlaySceneEventsTest : public ::testing::Test {
protected:
    // freezeAll is static and outlives the world, so a test that stops with a notice open would
    // otherwise leave the next one frozen.
    ~PlaySceneEventsTest() override { engine::GlobalConditions::freezeAll = false; }
    void play(int mode, int level) {
        const char* sets[] = {"BullFight", "StreetRampage", "RacingBull", "Rampage"};
        // The preferences go in before the load so that the scene starts in this mode and level.
        // Both are counted from zero, and mode must be 0 to 3 because it indexes the names above.
        hw.prefs().SetInt("GameModesIndex", mode);
        hw.prefs().SetInt(sets[mode], level);
        hw.load("MainScene");
    }
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = hw.world().findByPath(path);
        // Throwing makes a wrong path fail the test with its name instead of crashing on a null.
        // Inactive objects are found too, which the checks for hidden panels need.
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    std::string text(const std::string& path) { return at(path).GetComponent<engine::Text>()->text; }
    void tap(const std::string& key) {
        hw.input().tapKey(key);
        hw.step();
    }
    void press(const std::string& path) {
        // A failed ASSERT returns from this helper alone, so the calling test carries on after it.
        // The half second lets the click take effect before the caller looks.
        ASSERT_TRUE(at(path).GetComponent<engine::Button>()->Click()) << path;
        hw.stepSeconds(0.5);
    }
    // The prompts the overlay draws this frame.
    std::vector<std::string> prompts() {
        // Filtering on the word keeps status bars and other overlay items out of the count.
        std::vector<std::string> texts;
        for (const auto& item : hw.world().system<engine::OverlayGui>()->items())
            if (item.text.find("Check") != std::string::npos) texts.push_back(item.text);
        return texts;
    }
    bool prompted() { return !prompts().empty(); }
    // The notice's three lines, each shown whole and then gone on from, as a keyboard player does.
    void readTheNotice() {
        // Two taps for each of three lines: one completes the typing and the next moves on, the
        // sixth closing the notice.
        for (int line = 0; line < 6; ++line)
            tap("e");
    }

    test::HeadlessWorld hw;
};

TEST_F(PlaySceneEventsTest, EachModesFirstLevelOpensWithATypedLineAndPlayWaitsForIt) {
    const char* goals[] = {"Knock down 3 runners", "knock down 4 runners", "finish line", "10 runners"};
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        play(mode, 0);
        hw.stepSeconds(1.0);
        EXPECT_TRUE(at("Hud/Dialogue").activeSelf());
        // After one second the line is still being typed; this copy is compared with the length
        // after the key press.
        const std::string partial = text("Hud/Dialogue/Line");
        EXPECT_FALSE(partial.empty());
        EXPECT_FALSE(at("Hud/StartPanel").activeSelf()) << "the start panel waits for the opening";
        tap("e");
        const std::string line = text("Hud/Dialogue/Line");
        EXPECT_GT(line.size(), partial.size()) << "the first press shows the whole line";
        EXPECT_NE(line.find(goals[mode]), std::string::npos) << line;
        // The second press closes the opening, so it holds a single line, and return serves as
        // well as e.
        tap("return");
        EXPECT_FALSE(at("Hud/Dialogue").activeSelf());
        hw.stepSeconds(0.2);
        EXPECT_TRUE(at("Hud/StartPanel").activeSelf()) << "then Play";
        // The controller is reached through the static ins on each pass, since play has loaded the
        // scene again and a kept pointer could be stale.
        EXPECT_TRUE(GameController::ins->t_timer.isStopTime) << "the countdown has not started";
    }
}

TEST_F(PlaySceneEventsTest, LaterLevelsHaveNoOpening) {
    play(0, 1);
    hw.stepSeconds(0.6);
    EXPECT_FALSE(at("Hud/Dialogue").activeSelf());
    EXPECT_TRUE(at("Hud/StartPanel").activeSelf());
}

TEST_F(PlaySceneEventsTest, TheNoticeBoardInTheStreetsPromptsAndExplainsTheBullfighters) {
    play(1, 0);
    hw.skipOpeningDialogue();
    hw.stepSeconds(0.6);
    press("Hud/StartPanel/Play");
    // The pointer stays good for the whole test because the scene is not loaded again.
    auto* reach = at("Bull/Reach").GetComponent<PlayerActivateEvent>();
    ASSERT_TRUE(reach->showUi) << "the bull starts facing the board";
    EXPECT_TRUE(prompted());
    tap("e");
    EXPECT_TRUE(at("Hud/Dialogue").activeSelf());
    EXPECT_EQ(text("Hud/Dialogue/Speaker"), "Notice");
    EXPECT_FALSE(prompted()) << "no prompt while the notice is read";
    std::string all;
    for (int line = 0; line < 3; ++line) {
        // The first tap completes the line, so the text added below is whole; reading it earlier
        // could catch half a sentence. The second tap goes on to the next line or, after the
        // third, closes the notice.
        tap("e");
        EXPECT_FALSE(at("Hud/Check").activeSelf()) << "nor its button";
        all += text("Hud/Dialogue/Line") + " ";
        tap("e");
    }
    EXPECT_NE(all.find("dodge your head attack"), std::string::npos) << all;
    EXPECT_NE(all.find("leap tosses them"), std::string::npos) << all;
    EXPECT_FALSE(at("Hud/Dialogue").activeSelf());
    EXPECT_FALSE(engine::GlobalConditions::freezeAll);
}

TEST_F(PlaySceneEventsTest, UnderThePanelsTheBoardOffersNothing) {
    play(1, 0);
    hw.skipOpeningDialogue();
    hw.stepSeconds(0.6);
    ASSERT_TRUE(at("Hud/StartPanel").activeSelf());
    // The board is already in front of the bull, as the prompt straight after Play shows, so the
    // panel alone holds it back here.
    EXPECT_FALSE(at("Bull/Reach").GetComponent<PlayerActivateEvent>()->showUi);
    EXPECT_FALSE(prompted()) << "the start panel covers the play";
    EXPECT_FALSE(at("Hud/Check").activeSelf());
    tap("e");
    EXPECT_FALSE(at("Hud/Dialogue").activeSelf()) << "nor does the key read the board under it";

    press("Hud/StartPanel/Play");
    EXPECT_TRUE(prompted());
    // The pause is set on the controller directly, which leaves the panel's effect on the prompt
    // as the one thing under test. Unpausing must bring the prompt back without the bull moving.
    GameController::ins->BtnPause(true);
    hw.step(2);
    EXPECT_FALSE(prompted()) << "nor under the pause panel";
    EXPECT_FALSE(at("Hud/Check").activeSelf());
    GameController::ins->BtnPause(false);
    hw.step(2);
    EXPECT_TRUE(prompted());
}

TEST_F(PlaySceneEventsTest, EveryDeviceReadsTheBoardAndThePromptNamesItsControl) {
    play(1, 0);
    hw.skipOpeningDialogue();
    hw.stepSeconds(0.6);
    press("Hud/StartPanel/Play");
    auto& devices = *hw.world().system<engine::DeviceControls>();
    auto& player = *hw.world().system<engine::PlayerInput>();
    auto& pointer = *hw.world().system<engine::PointerInput>();
    // The layout turns the button's rectangle into window coordinates at the current screen size,
    // which the pointer events are given in.
    const engine::UiLayout layout(hw.world().app().screenWidth, hw.world().app().screenHeight);
    struct Case {
        const char* device;
        std::function<void()> use; // a touch of the device that plays nothing
        const char* prompt;
        std::function<void()> check;
    };
    // Each case first uses its device in a way that plays nothing, so the prompt is settled before
    // the press that reads the board and does not depend on the previous case.
    const Case cases[] = {
        {"keyboard", [&] { devices.keyDown("f9"), devices.keyUp("f9"); }, "[e] Check", [&] { tap("e"); }},
        {"gamepad", [&] { devices.padButtonDown("guide"), devices.padButtonUp("guide"); }, "[R3] Check",
         [&] {
             // The stick is held for one frame and released for another, so the press is seen as
             // down and then up.
             player.padButtonDown("rightstick");
             hw.step();
             player.padButtonUp("rightstick");
             hw.step();
         }},
        {"pointer", [&] { devices.pointerUsed(); }, "Check",
         [&] {
             // The middle is worked out when the check runs, not when the table is built, so it is
             // taken while the button is on screen. Down and up at the same point make a click.
             const engine::Vec2 middle =
                 layout.windowRect(*at("Hud/Check").GetComponent<engine::Button>()).center();
             pointer.pointerDown(-1, middle);
             hw.step();
             pointer.pointerUp(-1, middle);
             hw.step();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        c.use();
        hw.step(2);
        // Comparing the whole list also proves that there is exactly one prompt. The pointer's has
        // no brackets, as there is no key to name.
        EXPECT_EQ(prompts(), std::vector<std::string>{c.prompt});
        ASSERT_TRUE(at("Hud/Check").activeInHierarchy()) << "the prompt is a button too";
        c.check();
        EXPECT_TRUE(at("Hud/Dialogue").activeSelf());
        EXPECT_EQ(text("Hud/Dialogue/Speaker"), "Notice");
        readTheNotice();
        ASSERT_FALSE(at("Hud/Dialogue").activeSelf());
        // A further frame lets the closing settle before the next device is used.
        hw.step();
    }
}

TEST_F(PlaySceneEventsTest, MTogglesTheMinimapOverEachPlace) {
    const char* areas[] = {"Bullring", "Streets", "RaceTrack"};
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(areas[mode]);
        // The second level is used because it has no opening dialogue to close first. The map key
        // works here without Play being pressed.
        play(mode, 1);
        hw.stepSeconds(0.1);
        engine::GameObject& map = at("MinimapCamera");
        EXPECT_FALSE(map.activeSelf());
        tap("m");
        EXPECT_TRUE(map.activeSelf());
        // currentArea is read while the map is active, and its object's name shows which of the
        // places the view has picked for this mode.
        EXPECT_EQ(map.GetComponent<engine::MinimapView>()->currentArea()->gameObject().name, areas[mode]);
        tap("m");
        EXPECT_FALSE(map.activeSelf());
    }
}

// A pad or mouse player asking for the controls picture is shown their own controls, not the keys.
TEST_F(PlaySceneEventsTest, TheControlsPictureNamesTheControlsOfWhatThePlayerLastUsed) {
    play(0, 1);
    hw.stepSeconds(0.6);
    press("Hud/StartPanel/Play");
    auto& devices = *hw.world().system<engine::DeviceControls>();
    const auto* tip = at("HelpTip").GetComponent<ShowTip>();
    ASSERT_TRUE(tip->picture());
    EXPECT_EQ(tip->picture()->name, "controls_tip_pointer") << "before any input the on-screen controls show";
    // The key goes to DeviceControls itself, as that is what tells which device was used last, and
    // is held over one frame.
    const auto key = [&](const char* k) {
        devices.keyDown(k);
        hw.step();
        devices.keyUp(k);
    };
    const auto pad = [&](const char* button) {
        devices.padButtonDown(button);
        hw.step();
        devices.padButtonUp(button);
    };
    struct Use {
        const char* name;
        std::function<void()> use;
        const char* picture;
    };
    // Each use expects a different picture from the one before, so a picture that failed to change
    // would be caught. The last goes from pointer back to keyboard by the help key itself.
    const Use uses[] = {
        {"a key", [&] { key("w"); }, "controls_tip"},
        {"a pad button", [&] { pad("a"); }, "controls_tip_gamepad"},
        {"a click", [&] { devices.pointerUsed(); }, "controls_tip_pointer"},
        {"the help key", [&] { key("h"); }, "controls_tip"},
    };
    for (const Use& u : uses) {
        u.use();
        hw.step();
        ASSERT_TRUE(tip->picture()) << u.name;
        EXPECT_EQ(tip->picture()->name, u.picture) << "after " << u.name;
    }
}

// The on-screen buttons sit where the picture goes: a mouse player sees it while paused, and in play
// the buttons it names, not the picture over them.
TEST_F(PlaySceneEventsTest, TheOnScreenControlsPictureLeavesTheButtonsSeenInPlay) {
    play(0, 1);
    hw.stepSeconds(0.6);
    press("Hud/StartPanel/Play");
    hw.world().system<engine::DeviceControls>()->pointerUsed();
    const auto* tip = at("HelpTip").GetComponent<ShowTip>();
    // Looks for the tip's present picture among the drawn items by texture identity. The null test
    // matters: without it an untextured item would match a tip that had no picture.
    const auto drawn = [&] {
        for (const auto& item : hw.world().system<engine::OverlayGui>()->items())
            if (item.texture && item.texture == tip->picture()) return true;
        return false;
    };
    press("Controls/Pause");
    press("Hud/PausePanel/Help");
    // show must stay true through the whole sequence; what changes below is whether the picture is
    // drawn, not whether the player has asked for it.
    ASSERT_TRUE(tip->show);
    ASSERT_EQ(tip->picture()->name, "controls_tip_pointer");
    EXPECT_TRUE(drawn()) << "beside the pause panel";
    press("Hud/PausePanel/Resume");
    ASSERT_TRUE(tip->show);
    EXPECT_FALSE(drawn()) << "in play, over the action buttons";
    press("Controls/Pause");
    EXPECT_TRUE(drawn()) << "paused again";
}

TEST_F(PlaySceneEventsTest, ThePausePanelTurnsTheControlsPictureAndTheMinimapOnAndOffForThePad) {
    play(0, 1);
    hw.stepSeconds(0.6);
    press("Hud/StartPanel/Play");
    auto& devices = *hw.world().system<engine::DeviceControls>();
    // A frame follows the press and another the release, so repeated presses of one button count
    // separately.
    const auto padPress = [&](const std::string& button) {
        devices.padButtonDown(button);
        hw.step();
        devices.padButtonUp(button);
        hw.step();
    };
    padPress("start");
    ASSERT_TRUE(at("Hud/PausePanel").activeSelf());
    auto* tip = at("HelpTip").GetComponent<ShowTip>();
    // The starting state is remembered because the buttons toggle: one press must flip it and a
    // second must restore it.
    const bool tipShown = tip->show;
    // From RESUME down past RESTART and HOME to the row under them; A presses the ringed one.
    for (int step = 0; step < 3; ++step)
        padPress("dpdown");
    // Either button of the row may be the one reached, so the test accepts both and relies on the
    // moves below to visit the pair.
    const std::string ringed = hw.world().system<engine::UiFocus>()->focused()->gameObject().name;
    ASSERT_TRUE(ringed == "Help" || ringed == "Map") << ringed;
    // Right and left with A after each is meant to press both buttons once. The two checks after
    // it see one effect from each, so missing either button would fail.
    padPress("dpright");
    padPress("a");
    padPress("dpleft");
    padPress("a");
    EXPECT_NE(tip->show, tipShown);
    EXPECT_TRUE(at("MinimapCamera").activeSelf());
    // The mouse: the same buttons clicked, back as they were.
    press("Hud/PausePanel/Help");
    press("Hud/PausePanel/Map");
    EXPECT_EQ(tip->show, tipShown);
    EXPECT_FALSE(at("MinimapCamera").activeSelf());
    EXPECT_TRUE(at("Hud/PausePanel").activeSelf()) << "the play stays paused";
}

TEST_F(PlaySceneEventsTest, HalfwayThroughTheFourthStreetLevelTheGateOpensOnASecondWave) {
    play(1, 3);
    hw.stepSeconds(0.6);
    // The gate is held in a Ref because it is destroyed, and the Ref then tests false where a
    // plain reference would dangle. The wave is merely switched on, so a reference will do. Level
    // index 3 is the object named Level 4.
    engine::Ref<engine::GameObject> gate = &at("Levels/StreetRampage/Level 4/Gate");
    engine::GameObject& wave = at("Levels/StreetRampage/Level 4/Second Wave");
    // Three is one short of the count that opens the gate. The controller's counter is set
    // directly, and five frames give a premature opening time to show.
    GameController::ins->_runninCounter = 3;
    hw.step(5);
    EXPECT_TRUE(gate);
    EXPECT_FALSE(wave.activeSelf());
    GameController::ins->_runninCounter = 4;
    hw.step(2);
    EXPECT_FALSE(gate);
    EXPECT_TRUE(wave.activeSelf());
}

}
