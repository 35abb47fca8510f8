/*
 * Feeds keys, pad buttons, stick positions and clicks into a headless scene and checks where the
 * UI focus lands and which buttons fire. Input is queued on the input systems and takes effect in
 * the next game step, so each check follows a step. Results are read in two ways: the name of the
 * focused object, and the names or slider values that the controls report to the shared probe,
 * which pile up in order through a test.
 */
#include "platform/ui/UiFocus.h"
#include "platform/input/KeyBinding.h"
#include "platform/input/PlayerInput.h"
#include "platform/ui/UiPanel.h"
#include "tests/ui/UiScene.h"

using engine::Vec2;

namespace {

// A menu panel of three buttons in a column and one to the right, a window that can open over it,
// and a play canvas with a key-bound button outside any panel.
class UiFocusTest : public UiScene {
protected:
    using Calls = std::vector<std::string>;

    // The buttons and panels exist before this body runs, as member initialisers. The window is
    // hidden before the first step, so that step sees the menu alone and the focus starts on Play.
    UiFocusTest() {
        menu.AddComponent<engine::UiPanel>();
        panel(menu, play, &quit);
        panel(window, ok, &cancel);
        window.SetActive(false);
        auto& binding = jump.gameObject().AddComponent<engine::KeyBinding>();
        binding.key = "space";
        binding.padButton = "a";
        game.step();
    }
    // Reuses a panel already on the object, so a second call just points it at other buttons; the
    // slider test relies on this.
    void panel(engine::GameObject& object, engine::Widget& main, engine::Button* back) {
        auto* p = object.GetComponent<engine::UiPanel>();
        if (!p) p = &object.AddComponent<engine::UiPanel>();
        p->mainButton = &main;
        p->backButton = back;
    }
    engine::PlayerInput& player() { return *world().system<engine::PlayerInput>(); }
    engine::UiFocus& focus() { return *world().system<engine::UiFocus>(); }
    std::string focused() {
        return focus().focused() ? focus().focused()->gameObject().name : std::string("none");
    }
    void key(const std::string& name) {
        player().keyTap(name);
        game.step();
    }
    void pad(const std::string& name) {
        player().padButtonDown(name);
        player().padButtonUp(name);
        game.step();
    }

    // Initialised in declaration order: a parent must stay above its children, or they would be
    // built from an unbound reference.
    engine::GameObject& canvasObject = canvas("Menu Canvas", 1);
    engine::GameObject& menu = world().createObject("Menu", &canvasObject.transform());
    engine::Button& play = button(menu, "Play", {0.0f, 100.0f});
    engine::Button& locked = button(menu, "Locked", {0.0f, 0.0f});
    engine::Button& quit = button(menu, "Quit", {0.0f, -100.0f});
    // Level with no other button: 90 below Play and 110 above Quit, so sideways moves have to cope
    // with a difference in height.
    engine::Button& side = button(menu, "Side", {300.0f, 10.0f});
    engine::GameObject& window = world().createObject("Window", &canvasObject.transform());
    engine::Button& ok = button(window, "Ok", {-100.0f, 0.0f});
    engine::Button& cancel = button(window, "Cancel", {100.0f, 0.0f});
    engine::GameObject& controls = canvas("Controls");
    engine::Button& jump = button(controls, "Jump", {-400.0f, -250.0f});
};

TEST_F(UiFocusTest, TheArrowsMoveBetweenUsableButtonsAndReturnPressesTheFocusedOne) {
    locked.interactable = false;
    EXPECT_EQ(focused(), "Play") << "the panel takes the focus on its main button";
    struct Step {
        const char* key;
        const char* focus;
    };
    // Each step starts where the one before it ended, so the order matters.
    for (const Step s : {Step{"down", "Quit"} /* over the unusable one */,
                         Step{"down", "Quit"} /* nothing below */, Step{"up", "Play"}, Step{"right", "Side"},
                         Step{"left", "Play"}, Step{"s", "Quit"}, Step{"d", "Side"}}) {
        key(s.key);
        EXPECT_EQ(focused(), s.focus) << s.key;
    }
    key("return");
    key("left");
    pad("a");
    EXPECT_EQ(probe.calls, (Calls{"Side", "Play"})) << "and the pad's A presses too";
}

TEST_F(UiFocusTest, AWindowTakesTheFocusAndClosingItGivesItBack) {
    // Moves off the main button first, so that getting the focus back can be told from starting
    // anew on Play.
    key("down");
    EXPECT_EQ(focused(), "Locked");
    window.SetActive(true);
    game.step();
    EXPECT_EQ(focused(), "Ok");
    key("down"); // nothing of the panel under the window is reachable
    EXPECT_EQ(focused(), "Ok");
    key("escape"); // back presses the window's back button
    // Cancel only reports to the probe, so the window is still open for this second press.
    pad("b");
    EXPECT_EQ(probe.calls, (Calls{"Cancel", "Cancel"}));
    window.SetActive(false);
    game.step();
    EXPECT_EQ(focused(), "Locked") << "the uncovered panel has its focus back";
    // A panel that appears anew starts from its main button again.
    menu.SetActive(false);
    // Without this step the hiding and showing would fall between two frames, and no frame would
    // run with the menu gone.
    game.step();
    menu.SetActive(true);
    game.step();
    EXPECT_EQ(focused(), "Play");
}

TEST_F(UiFocusTest, AWindowTakesTheClicksMeantForWhatLiesBelowIt) {
    window.SetActive(true);
    game.step();
    // Quit's centre is reference point (640, 260), which is window pixel (640, 460).
    click(center({0.0f, -100.0f}));    // the menu's Quit, outside the window
    click(center({-400.0f, -250.0f})); // the play's Jump, on a canvas of its own
    click(center({-100.0f, 0.0f}));
    EXPECT_EQ(probe.calls, Calls{"Ok"});
    window.SetActive(false);
    game.step();
    click(center({0.0f, -100.0f}));
    EXPECT_EQ(probe.calls, (Calls{"Ok", "Quit"})) << "the menu's own again once the window closes";
}

TEST_F(UiFocusTest, WithNoPanelShownTheKeysActAsBound) {
    menu.SetActive(false);
    key("space");
    EXPECT_EQ(focused(), "none");
    EXPECT_EQ(probe.calls, Calls{"Jump"});
    // With a panel up the same key is the panel's.
    menu.SetActive(true);
    // Lets the menu take the focus before space arrives; Jump must not be called a second time.
    game.step();
    key("space");
    EXPECT_EQ(probe.calls, (Calls{"Jump", "Play"}));
}

TEST_F(UiFocusTest, TheStickMovesOneStepEachTimeItIsPushed) {
    // From Play: -0.3 is too slight, -0.8 moves to Locked, -1.0 is still the same push, the centre
    // ends it, and -0.9 moves on to Quit.
    for (const Vec2 stick :
         {Vec2{0.0f, -0.3f}, Vec2{0.0f, -0.8f}, Vec2{0.1f, -1.0f}, Vec2{0.0f, 0.0f}, Vec2{0.0f, -0.9f}}) {
        player().padStick(stick);
        game.step();
    }
    EXPECT_EQ(focused(), "Quit") << "two pushes past half way: two steps down";
}

TEST_F(UiFocusTest, LeftAndRightChangeAFocusedSlider) {
    auto& volume = widget<engine::Slider>(window, "Volume", {0.0f, 100.0f}, {300.0f, 30.0f});
    // Set silently, so the probe's values count the key steps alone.
    volume.SetValueWithoutNotify(0.5f);
    volume.onValueChanged.push_back({&probe, "Changed", {}, true});
    // Replaces Ok as the main button while the window is still hidden, so it opens with the slider
    // focused.
    panel(window, volume, &cancel);
    window.SetActive(true);
    game.step();
    ASSERT_EQ(focused(), "Volume");
    key("right");
    key("right");
    key("left");
    // Two steps up and one down: 0.5 + 0.1 + 0.1 - 0.1.
    EXPECT_NEAR(volume.value(), 0.6f, 1e-5f);
    EXPECT_EQ(probe.values.size(), 3u) << "each step is a change the menu hears";
    // Up and down still leave the slider. Ok and Cancel lie equally far to either side of it, and
    // Ok is the one expected.
    key("down");
    EXPECT_EQ(focused(), "Ok");
}

}
