#include "behaviours/PlayerActivateEvent.h"
#include "gameflow/GameController.h"
#include "platform/core/World.h"
#include "platform/framework/GlobalConditions.h"
#include "platform/render/MinimapArea.h"
#include "platform/render/MinimapView.h"
#include "platform/ui/OverlayGui.h"
#include "platform/ui/Text.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

// The game's own play scene on a fresh store, in the mode and level asked for.
class PlaySceneEventsTest : public ::testing::Test {
protected:
    ~PlaySceneEventsTest() override { engine::GlobalConditions::freezeAll = false; }
    void play(int mode, int level) {
        const char* sets[] = {"BullFight", "StreetRampage", "RacingBull", "Rampage"};
        hw.prefs().SetInt("GameModesIndex", mode);
        hw.prefs().SetInt(sets[mode], level);
        hw.load("MainScene");
    }
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = hw.world().findByPath(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    std::string text(const std::string& path) { return at(path).GetComponent<engine::Text>()->text; }
    void tap(const std::string& key) {
        hw.input().tapKey(key);
        hw.step();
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
        const std::string partial = text("Hud/Dialogue/Line");
        EXPECT_FALSE(partial.empty());
        EXPECT_FALSE(at("Hud/StartPanel").activeSelf()) << "the start panel waits for the opening";
        tap("e");
        const std::string line = text("Hud/Dialogue/Line");
        EXPECT_GT(line.size(), partial.size()) << "the first press shows the whole line";
        EXPECT_NE(line.find(goals[mode]), std::string::npos) << line;
        tap("return");
        EXPECT_FALSE(at("Hud/Dialogue").activeSelf());
        hw.stepSeconds(0.2);
        EXPECT_TRUE(at("Hud/StartPanel").activeSelf()) << "then Play";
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
    auto* reach = at("Bull/Reach").GetComponent<PlayerActivateEvent>();
    ASSERT_TRUE(reach->showUi) << "the bull starts facing the board";
    const auto& drawn = hw.world().system<engine::OverlayGui>()->items();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const auto& i) { return i.text == "[e] Check"; }));
    tap("e");
    EXPECT_TRUE(at("Hud/Dialogue").activeSelf());
    EXPECT_EQ(text("Hud/Dialogue/Speaker"), "Notice");
    EXPECT_TRUE(std::none_of(drawn.begin(), drawn.end(), [](const auto& i) { return i.text == "[e] Check"; }))
        << "no prompt while the notice is read";
    std::string all;
    for (int line = 0; line < 3; ++line) {
        tap("e");
        all += text("Hud/Dialogue/Line") + " ";
        tap("e");
    }
    EXPECT_NE(all.find("dodge your head attack"), std::string::npos) << all;
    EXPECT_NE(all.find("leap tosses them"), std::string::npos) << all;
    EXPECT_FALSE(at("Hud/Dialogue").activeSelf());
    EXPECT_FALSE(engine::GlobalConditions::freezeAll);
}

TEST_F(PlaySceneEventsTest, MTogglesTheMinimapOverEachPlace) {
    const char* areas[] = {"Bullring", "Streets", "RaceTrack"};
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(areas[mode]);
        play(mode, 1);
        hw.stepSeconds(0.1);
        engine::GameObject& map = at("MinimapCamera");
        EXPECT_FALSE(map.activeSelf());
        tap("m");
        EXPECT_TRUE(map.activeSelf());
        EXPECT_EQ(map.GetComponent<engine::MinimapView>()->currentArea()->gameObject().name, areas[mode]);
        tap("m");
        EXPECT_FALSE(map.activeSelf());
    }
}

TEST_F(PlaySceneEventsTest, HalfwayThroughTheFourthStreetLevelTheGateOpensOnASecondWave) {
    play(1, 3);
    hw.stepSeconds(0.6);
    engine::Ref<engine::GameObject> gate = &at("Levels/StreetRampage/Level 4/Gate");
    engine::GameObject& wave = at("Levels/StreetRampage/Level 4/Second Wave");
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
