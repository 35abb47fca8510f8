#include "gameflow/GameController.h"
#include "gameflow/RaceCheckC.h"
#include "platform/core/World.h"
#include "platform/input/DeviceControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/support/HeadlessWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The play scene's own panels, on the first bullring level of a fresh save.
class PlayPanelsTest : public ::testing::Test {
protected:
    PlayPanelsTest() { hw.prefs().SetInt("GameModesIndex", 0); }
    // A fresh play, as far as the start panel.
    void toStartPanel() {
        hw.load("MainScene");
        hw.step();
        hw.skipOpeningDialogue();
        hw.stepSeconds(0.6);
    }
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = hw.world().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool controlsShown() { return at("Controls").GetComponent<engine::Canvas>()->enabled(); }

    test::HeadlessWorld hw;
};

TEST_F(PlayPanelsTest, TheReadyPanelLeadsBackToTheMenu) {
    const std::pair<const char*, std::function<void(test::HeadlessWorld&)>> ways[] = {
        {"its MENU button",
         [](test::HeadlessWorld& w) {
             if (engine::GameObject* home = w.world().findByPath("Hud/StartPanel/Home"))
                 home->GetComponent<engine::Button>()->Click();
         }},
        {"Escape", [](test::HeadlessWorld& w) {
             auto& keyboard = *w.world().system<engine::DeviceControls>();
             keyboard.keyDown("escape");
             w.step();
             keyboard.keyUp("escape");
         }}};
    for (const auto& [name, way] : ways) {
        toStartPanel();
        ASSERT_TRUE(at("Hud/StartPanel").activeInHierarchy()) << name;
        way(hw);
        hw.step(3);
        EXPECT_EQ(hw.world().sceneName(), "MainMenu") << name;
    }
}

TEST_F(PlayPanelsTest, WonAndLostLevelsPutTheControlsAwayAlike) {
    for (const char* outcome : {"Func_Success", "Func_Fail"}) {
        toStartPanel();
        ASSERT_TRUE(at("Hud/StartPanel/Play").GetComponent<engine::Button>()->Click());
        hw.step();
        ASSERT_TRUE(controlsShown()) << outcome;
        GameController& game = *at("Controller").GetComponent<GameController>();
        if (std::string(outcome) == "Func_Success")
            game.Func_Success(true);
        else
            game.Func_Fail(true);
        hw.stepSeconds(3.0);
        EXPECT_TRUE(at(std::string("Func_Success") == outcome ? "Hud/SuccessPanel" : "Hud/FailPanel")
                        .activeInHierarchy());
        EXPECT_FALSE(controlsShown()) << outcome << ": the stick and buttons go with the panel";
        EXPECT_FALSE(game.isStartGame) << outcome;
    }
}

// The fail panel's title says how the level was lost: a race can be lost to a rival with time left.
TEST_F(PlayPanelsTest, TheFailPanelSaysHowTheLevelWasLost) {
    struct Case {
        const char* what;
        int mode;
        bool rivalFirst;
        const char* title;
    };
    for (const Case& c : {Case{"the clock ran out on a crowd level", 0, false, "Time is up"},
                          Case{"the clock ran out in a race", 2, false, "Time is up"},
                          Case{"a rival crossed first", 2, true, "Beaten to the line!"}}) {
        hw.prefs().SetInt("GameModesIndex", c.mode);
        toStartPanel();
        ASSERT_TRUE(at("Hud/StartPanel/Play").GetComponent<engine::Button>()->Click()) << c.what;
        hw.step();
        GameController& game = *at("Controller").GetComponent<GameController>();
        if (c.rivalFirst) {
            for (RaceCheckC* line : hw.world().componentsOfType<RaceCheckC>())
                if (line->gameObject().activeInHierarchy()) ++line->myIndex; // as a rival's crossing counts
            game.Func_Fail(true); // as the bull's crossing reports it
        } else {
            game.t_timer.myMinutes = 0;
            game.t_timer.myTime = 1.5f;
        }
        hw.stepSeconds(3.5);
        ASSERT_TRUE(at("Hud/FailPanel").activeInHierarchy()) << c.what;
        EXPECT_EQ(at("Hud/FailPanel/Title").GetComponent<engine::Text>()->text, c.title) << c.what;
    }
}

// The race's place and way read on a dark backing, as the rivals and the stands run behind them;
// a crowd level, whose lines are empty, shows no empty backing.
TEST_F(PlayPanelsTest, TheRaceLinesHaveABackingOnlyInARace) {
    for (const auto& [mode, race] : {std::pair{2, true}, std::pair{0, false}}) {
        hw.prefs().SetInt("GameModesIndex", mode);
        toStartPanel();
        ASSERT_TRUE(at("Hud/StartPanel/Play").GetComponent<engine::Button>()->Click());
        hw.step(2);
        EXPECT_EQ(at("Hud/RaceBacking").activeInHierarchy(), race) << "mode " << mode;
        EXPECT_EQ(at("Hud/Race/Position").GetComponent<engine::Text>()->text.empty(), !race)
            << "mode " << mode;
    }
}

// The minimap's frames and the fail panel's title are parts of the scene: a scene without them is
// told where, not left with a map that never moves or a title that never changes.
TEST(PlayHudSceneTest, MissingFramesAndTitleAreSceneFaults) {
    const nlohmann::json map = {{"type", "MinimapFrame"},
                                {"minimapCam", "@Map#Camera"},
                                {"playFrame", "@Frame#Image"},
                                {"panelFrame", "@Frame#Image"}};
    const nlohmann::json title = {{"type", "FailTitle"}, {"txtTitle", "@Title#Text"}};
    for (const auto& [whole, field] : {std::pair{map, "minimapCam"}, std::pair{map, "playFrame"},
                                       std::pair{map, "panelFrame"}, std::pair{title, "txtTitle"}}) {
        nlohmann::json component = whole;
        component.erase(field);
        const std::string scene = std::string(R"({"objects": [
            {"name": "Map", "components": [{"type": "Camera"}]},
            {"name": "Frame", "components": [{"type": "Image"}]},
            {"name": "Title", "components": [{"type": "Text"}]},
            {"name": "Holder", "components": [)") +
                                  component.dump() + "]}]}";
        test::TempDir content;
        test::HeadlessWorld hw(content.path());
        test::expectOneProblemNaming(hw.problemsLoading(content, "Broken", scene), "Broken.json",
                                     {"Holder", field});
    }
}

}
