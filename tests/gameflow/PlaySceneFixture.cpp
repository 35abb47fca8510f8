/*
 * Builds the small play scene on disk and brings it up for the tests that derive from
 * PlaySceneTest. The scenes are JSON strings written into a temporary content folder, on which the
 * headless world is then opened. The constructor leaves the world one step into MainScene, so the
 * fixture's helpers can look objects up by path straight away.
 */
#include "tests/gameflow/PlaySceneFixture.h"

namespace {

// The tests find objects by these names and this nesting, as in Hud/Fail/Score. The panels start
// inactive, so one found active was switched on later.
const char* kPlayScene = R"({"objects": [
  {"name": "Controller", "components": [{"type": "GameController",
     "t_timer": {"myTime": 30.5, "myMinutes": 0, "isStopTime": true, "txtmyTimer": "@Hud/Timer"},
     "c_canvases": {"canvasStart": "@Hud/Start", "canvasSuccess": "@Hud/Success",
                    "canvasFail": "@Hud/Fail", "canvasPause": "@Hud/Pause"},
     "sideCamera": "@SideCamera", "Ui_C": "@Controls", "scrStr": "TotalScore",
     "txtTotalScore": "@Hud/Success/Score", "txtmenuScore": "@Hud/MenuScore", "failScore": "@Hud/Fail/Score",
     "winSound": "@Win", "failSound": "@Fail"}]},
  {"name": "SideCamera", "active": true},
  {"name": "Win", "components": [{"type": "AudioSource", "clip": "asset:win_sting"}]},
  {"name": "Fail", "components": [{"type": "AudioSource", "clip": "asset:fail_sting"}]},
  {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
    {"name": "Timer", "components": [{"type": "Text", "text": "--"}]},
    {"name": "MenuScore", "components": [{"type": "Text"}]},
    {"name": "Start", "active": false},
    {"name": "Success", "active": false, "children": [{"name": "Score", "components": [{"type": "Text"}]}]},
    {"name": "Fail", "active": false, "children": [{"name": "Score", "components": [{"type": "Text"}]}]},
    {"name": "Pause", "active": false}]},
  {"name": "Controls", "components": [{"type": "Canvas"}]}
]})";

const char* kMenuScene = R"({"objects": [{"name": "Menu"}]})";

}

// content is declared before hw and so is built first, which lets the lambda write the files
// before the world receives the path.
PlaySceneTest::PlaySceneTest()
    : content(), hw([this] {
          content.write("scenes/MainScene.json", kPlayScene);
          content.write("scenes/MainMenu.json", kMenuScene);
          content.write("scenes/ShopScene.json", kMenuScene);
          return content.path();
      }()) {
    hw.load("MainScene");
    hw.step(); // the controller's Start publishes it
}
