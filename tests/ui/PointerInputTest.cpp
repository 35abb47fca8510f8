/*
 * Drives buttons and sliders with pointer events at window positions and checks which bindings
 * ran, as recorded by `probe`. Positions come from center(), with an offset from the middle of the
 * window. A test may send several events before it steps a frame, and they count in the order
 * sent.
 */
#include "tests/ui/UiScene.h"

using engine::Vec2;

namespace {

class PointerTest : public UiScene {
protected:
    // Initialised before `play`, which is placed on this canvas.
    engine::GameObject& hud = canvas("Hud");
    engine::Button& play = button(hud, "Play", {0.0f, 0.0f}, {200.0f, 60.0f});
    using Calls = std::vector<std::string>;
};

// The button is 200 by 60 around the centre, so it reaches 100 sideways and 30 up and down. An
// offset of (100, 30) is its very corner and still counts, while 101 misses.
TEST_F(PointerTest, AClickInsideRunsTheBindingAndOneOutsideDoesNot) {
    struct Case {
        const char* name;
        Vec2 down, up;
        Calls expected;
    } cases[] = {
        {"centre", center(), center(), {"Play"}},
        {"on the edge", center({100.0f, 30.0f}), center({100.0f, 30.0f}), {"Play"}},
        {"beside", center({101.0f, 0.0f}), center({101.0f, 0.0f}), {}},
        {"pressed inside, released outside", center(), center({0.0f, 200.0f}), {}},
        {"pressed outside, released inside", center({0.0f, 200.0f}), center(), {}},
        {"dragged out and back in", center(), center({50.0f, 0.0f}), {"Play"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe.calls.clear();
        pointer().pointerDown(7, c.down);
        // Each case strays well off the button before the release, so leaving it does not lose the
        // press. What decides is where the pointer went down and where it came up.
        pointer().pointerMove(7, center({0.0f, 300.0f}));
        pointer().pointerUp(7, c.up);
        game.step();
        EXPECT_EQ(probe.calls, c.expected);
    }
}

TEST_F(PointerTest, AnUnusableButtonAndADisabledCanvasIgnoreClicks) {
    play.interactable = false;
    click(center());
    // Made usable again before the canvas is disabled, so that each of the two clicks is blocked
    // for one reason alone. The last click shows that the button does work.
    play.interactable = true;
    hud.GetComponent<engine::Canvas>()->setEnabled(false);
    click(center());
    EXPECT_EQ(probe.calls, Calls{});

    hud.GetComponent<engine::Canvas>()->setEnabled(true);
    click(center());
    EXPECT_EQ(probe.calls, Calls{"Play"});
}

TEST_F(PointerTest, TheTopmostControlTakesTheClick) {
    // A later sibling draws over an earlier one; a higher sorting order over both, whatever the
    // creation order.
    button(hud, "Sibling", {50.0f, 0.0f});
    click(center({50.0f, 0.0f}));
    // This one is 60 wide around -50 and covers -80 to -20. The click at -50 lands on it, and the
    // one at -95 passes beside it and reaches Play, which extends to -100.
    button(canvas("Dialog", 3), "Dialog", {-50.0f, 0.0f}, {60.0f, 50.0f});
    click(center({-50.0f, 0.0f}));
    click(center({-95.0f, 0.0f}));
    EXPECT_EQ(probe.calls, (Calls{"Sibling", "Dialog", "Play"}));
}

TEST_F(PointerTest, AGreyedOutControlOnTopShieldsTheOneBelow) {
    // The click neither runs this button's binding nor falls through to Play beneath it.
    button(canvas("Dialog", 3), "Dialog", {}).interactable = false;
    click(center());
    EXPECT_EQ(probe.calls, Calls{});
}

TEST_F(PointerTest, APressLostWhenTheCanvasCloses) {
    pointer().pointerDown(1, center());
    game.step();
    EXPECT_TRUE(pointer().pressed(play));
    hud.GetComponent<engine::Canvas>()->setEnabled(false);
    // This frame, stepped while the canvas is disabled, is where the press is dropped. Enabling
    // the canvas again before the release must not bring it back.
    game.step();
    hud.GetComponent<engine::Canvas>()->setEnabled(true);
    pointer().pointerUp(1, center());
    game.step();
    EXPECT_EQ(probe.calls, Calls{});
}

TEST_F(PointerTest, ButtonsShowHoverAndPressedLooks) {
    play.highlightedColor = {0.9f, 0.9f, 0.9f, 1.0f};
    play.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    play.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    pointer().pointerMove(0, center());
    game.step();
    EXPECT_TRUE(pointer().hovered(play));
    EXPECT_FALSE(pointer().pressed(play));
    EXPECT_EQ(play.tint(pointer().hovered(play), pointer().pressed(play)), play.highlightedColor);

    pointer().pointerDown(0, center());
    game.step();
    EXPECT_TRUE(pointer().pressed(play));
    // The pressed colour does not depend on the hover flag.
    EXPECT_EQ(play.tint(false, true), play.pressedColor);

    // The pointer is still down here, but away from the button it shows neither look.
    pointer().pointerMove(0, center({0.0f, 200.0f}));
    game.step();
    EXPECT_FALSE(pointer().pressed(play));
    EXPECT_FALSE(pointer().hovered(play));

    play.interactable = false;
    // The disabled colour wins over both flags.
    EXPECT_EQ(play.tint(true, true), play.disabledColor);
}

TEST_F(PointerTest, PointersAreTrackedApart) {
    button(hud, "Left", {-400.0f, 0.0f});
    pointer().pointerDown(1, center());
    pointer().pointerDown(2, center({-400.0f, 0.0f}));
    // Pointer 2 went down last but comes up first, so Left is called before Play: calls follow the
    // releases, not the presses.
    pointer().pointerUp(2, center({-400.0f, 0.0f}));
    pointer().pointerUp(1, center());
    game.step();
    EXPECT_EQ(probe.calls, (Calls{"Left", "Play"}));
}

TEST_F(PointerTest, CancellingLetsGoWithoutClicking) {
    pointer().pointerDown(1, center());
    pointer().cancelAll();
    // The release finds no press left for this pointer, so it makes no click.
    pointer().pointerUp(1, center());
    game.step();
    EXPECT_EQ(probe.calls, Calls{});
}

class SliderTest : public UiScene {
protected:
    // The range and the binding are set while the member is initialised, so they are in place
    // before a test body runs. `probe` belongs to the base class and already exists by then.
    engine::Slider& volume = [this]() -> engine::Slider& {
        auto& s = widget<engine::Slider>(canvas("Menu"), "Volume", {}, {400.0f, 40.0f});
        s.minValue = 0.0f;
        s.maxValue = 10.0f;
        s.onValueChanged.push_back({&probe, "Changed", {}, true});
        return s;
    }();
};

// The value is the share of the 400 wide track times the range of 10. The press at x 540 gives 100
// / 400 * 10 = 2.5, and the move to 740 gives 7.5. Only the horizontal position matters.
TEST_F(SliderTest, PressingAndDraggingSetTheValueAndCallTheBinding) {
    // The slider spans x 440..840 in the window.
    pointer().pointerDown(1, center({-100.0f, 0.0f}));
    pointer().pointerMove(1, center({100.0f, 10.0f}));
    // Dragging past the end holds the value at the top of the range; the pointer may leave the slider.
    pointer().pointerMove(1, center({300.0f, 100.0f}));
    // Held at 10 again, so the value does not change and the binding is not called a second time.
    // The release adds no call either.
    pointer().pointerMove(1, center({350.0f, 100.0f}));
    pointer().pointerUp(1, center({350.0f, 100.0f}));
    game.step();
    EXPECT_EQ(probe.values, (std::vector<float>{2.5f, 7.5f, 10.0f}));
    EXPECT_FLOAT_EQ(volume.value(), 10.0f);
}

TEST_F(SliderTest, WholeNumbersAndANonInteractableSlider) {
    volume.wholeNumbers = true;
    // x 610 is 170 along the track, and whole numbers round its 4.25 to 4.
    click(center({-30.0f, 0.0f})); // 4.25
    volume.interactable = false;
    // This would give 8.75, rounded to 9, if the slider still took input.
    click(center({150.0f, 0.0f}));
    EXPECT_EQ(probe.values, (std::vector<float>{4.0f}));
}

}
