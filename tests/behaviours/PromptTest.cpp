/*
 * Tests two overlay behaviours in small worlds built by hand: the prompt for an event ahead of the
 * player, and the help picture. The prompt's fixture puts a tagged box in front of the player and
 * moves it about, then compares the player's showUi flag, the overlay's items and whether the
 * event runs. Freezing and a covering panel are tried in turn, and they differ: freezing hides the
 * prompt but leaves showUi as it was, while a panel clears it.
 */
#include "behaviours/PlayerActivateEvent.h"
#include "behaviours/ShowTip.h"
#include "platform/core/World.h"
#include "platform/framework/EventTrigger.h"
#include "platform/framework/GlobalConditions.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OverlayGui.h"
#include "platform/ui/UiPanel.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

// The player at the origin facing +z, a notice board (a 1 x 2 x 0.2 box tagged "TriggerEvent"
// with a key-started sequence) somewhere ahead.
class PromptTest : public ::testing::Test {
protected:
    PromptTest() {
        engine::GlobalConditions::freezeAll = false;
        engine::World& w = hw.world();
        w.app().screenWidth = 1281; // odd: the half is rounded down
        w.app().screenHeight = 720;
        // The player is not moved from the origin, so the board's position alone decides what lies
        // ahead.
        player = &w.createObject("Bull").AddComponent<PlayerActivateEvent>();
        board = &w.createObject("Board");
        board->tag = "TriggerEvent";
        board->AddComponent<engine::BoxCollider>().size = Vec3(1.0f, 2.0f, 0.2f);
        event = &board->AddComponent<engine::SceneEvent>();
        engine::EventStep wait;
        wait.action = "Wait";
        // The wait is far longer than any test here, so an event once started is still running
        // when it is checked.
        wait.seconds = 100.0f;
        event->steps = {wait};
        board->AddComponent<engine::EventTrigger>().startOn = "Key";
    }
    // Puts back the static flag even when a test fails while the world is frozen.
    ~PromptTest() override { engine::GlobalConditions::freezeAll = false; }
    // The board's near face this far ahead of the player.
    void boardAt(float distance, float sideways = 0.0f) {
        // The box is 0.2 deep, so its centre goes 0.1 beyond the near face: for a distance of 1.45
        // the centre is at z 1.55.
        board->transform().setPosition(Vec3(sideways, 0.0f, distance + 0.1f));
        hw.step(2);
    }
    const std::vector<engine::OverlayGui::Item>& drawn() {
        return hw.world().system<engine::OverlayGui>()->items();
    }

    test::HeadlessWorld hw;
    PlayerActivateEvent* player = nullptr;
    engine::GameObject* board = nullptr;
    engine::SceneEvent* event = nullptr;
};

struct ReachCase {
    const char* name;
    float distance, sideways;
    const char* tag;
    bool prompt;
};

TEST_F(PromptTest, ThePromptShowsOnlyWhileATriggerEventLiesWithinReachStraightAhead) {
    // The first three cases put the limit of reach between 1.45 and 1.55. The board set 2 to the
    // side spans x 1.5 to 2.5, so a line straight ahead at x 0 misses it.
    const ReachCase cases[] = {
        {"close", 0.5f, 0.0f, "TriggerEvent", true},
        {"just in reach", 1.45f, 0.0f, "TriggerEvent", true},
        {"just out of reach", 1.55f, 0.0f, "TriggerEvent", false},
        {"beside", 1.0f, 2.0f, "TriggerEvent", false},
        {"behind", -1.5f, 0.0f, "TriggerEvent", false},
        {"another tag", 1.0f, 0.0f, "Wall", false},
    };
    for (const ReachCase& c : cases) {
        board->tag = c.tag;
        boardAt(c.distance, c.sideways);
        EXPECT_EQ(player->showUi, c.prompt) << c.name;
        EXPECT_EQ(drawn().size(), c.prompt ? 1u : 0u) << c.name;
    }
}

TEST_F(PromptTest, ThePromptIsTheKeyInBracketsInItsExactRectangle) {
    player->triggerKey = "f";
    player->textStyle.fontSize = 30;
    boardAt(1.0f);
    ASSERT_EQ(drawn().size(), 1u);
    const auto& label = drawn()[0];
    EXPECT_EQ(label.text, "[f] Check");
    // Half of 1281 rounded down is 640, and less half the width of 100 gives 590; without the
    // rounding it would be 590.5.
    EXPECT_EQ(label.rect, (engine::UiRect{590.0f, 655.0f, 100.0f, 50.0f}));
    EXPECT_EQ(label.style.fontSize, 30);
}

TEST_F(PromptTest, TheKeyStartsTheFacedEventOnlyInReach) {
    // The first tap, made out of reach, must be lost: the event starts from the second tap and not
    // from a remembered one.
    boardAt(3.0f);
    hw.input().tapKey("e");
    hw.step();
    EXPECT_FALSE(event->running());
    boardAt(1.0f);
    hw.input().tapKey("e");
    hw.step();
    EXPECT_TRUE(event->running());
}

TEST_F(PromptTest, WhileTheWorldIsFrozenThereIsNoPromptAndTheKeyDoesNothing) {
    boardAt(1.0f);
    ASSERT_TRUE(player->showUi);
    // The freeze comes after the prompt is up, so the test can tell a flag that is kept from one
    // that was never set.
    engine::GlobalConditions::freezeAll = true;
    hw.input().tapKey("e");
    hw.step();
    EXPECT_FALSE(event->running());
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(player->showUi) << "the prompt keeps its last state";
    engine::GlobalConditions::freezeAll = false;
    hw.step();
    EXPECT_EQ(drawn().size(), 1u);
}

TEST_F(PromptTest, UnderAShownPanelThereIsNoPromptAndTheKeyDoesNothing) {
    engine::GameObject& canvas = hw.world().createObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = hw.world().createObject("Panel", &canvas.transform());
    panel.AddComponent<engine::UiPanel>();
    // The panel is given a button and a Canvas above it, making it a real panel of the interface
    // and not a bare object.
    hw.world().createObject("Resume", &panel.transform()).AddComponent<engine::Button>();
    boardAt(1.0f);
    EXPECT_FALSE(player->showUi);
    EXPECT_TRUE(drawn().empty());
    hw.input().tapKey("e");
    hw.step();
    EXPECT_FALSE(event->running());
    panel.SetActive(false);
    hw.step(2);
    EXPECT_EQ(drawn().size(), 1u) << "back once the panel is gone";
}

TEST(ShowTipTest, ThePictureShowsFromTheStartAndHTogglesIt) {
    test::HeadlessWorld hw;
    hw.world().app().screenWidth = 1280;
    hw.world().app().screenHeight = 720;
    auto& tip = hw.world().createObject("Help").AddComponent<ShowTip>();
    tip.tip = std::make_shared<engine::Texture>("controls", 4, 4);
    // This refers to the overlay's own list, so the checks after later frames see the new contents
    // without fetching it again.
    const auto& items = hw.world().system<engine::OverlayGui>()->items();
    hw.step();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].texture, tip.tip);
    EXPECT_EQ(items[0].rect, (engine::UiRect{965.0f, 285.0f, 320.0f, 282.0f}));
    // The picture starts shown, so three presses hide it, show it and hide it again.
    const bool shown[] = {false, true, false};
    for (bool expected : shown) {
        hw.input().tapKey("h");
        hw.step();
        EXPECT_EQ(items.size(), expected ? 1u : 0u);
        // A frame without a new press must leave show alone, which catches a toggle that repeats
        // after the tap.
        hw.step();
        EXPECT_EQ(tip.show, expected) << "one press, one flip";
    }
}

}
