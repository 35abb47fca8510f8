#pragma once

#include "gameflow/GameController.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

// A small play scene: the controller, its panels, score texts, countdown text and controls canvas,
// plus menu scenes to leave to. Written to a temporary content folder.
class PlaySceneTest : public ::testing::Test {
protected:
    PlaySceneTest();

    GameController& controller() { return *GameController::ins; }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* o = hw.world().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    std::string text(const std::string& path) { return object(path).GetComponent<engine::Text>()->text; }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    // Hands control to the player as the start panel's button does.
    void startPlay() {
        controller().func_SideCamera(false);
        controller().Func_SetControll(true);
    }
    void setCountdown(int minutes, float seconds) {
        controller().t_timer.myMinutes = minutes;
        controller().t_timer.myTime = seconds;
    }

    test::TempDir content;
    test::HeadlessWorld hw;
};
