#include "platform/input/Joystick.h"
#include "tests/ui/UiScene.h"

using engine::Vec2;

namespace {

// A stick of radius 100 with its centre at the reference point (160, 160), on the controls canvas.
class JoystickTest : public UiScene {
protected:
    engine::GameObject& controls = canvas("Controls");
    engine::Joystick& stick = [this]() -> engine::Joystick& {
        auto& j = widget<engine::Joystick>(controls, "Joystick", {160.0f, 160.0f}, {200.0f, 200.0f});
        j.anchor = {0.0f, 0.0f};
        return j;
    }();

    static Vec2 onStick(Vec2 fromCentre) { return pixel(Vec2{160.0f, 160.0f} + fromCentre); }
    Vec2 axes() { return {game.input().GetAxis("Horizontal"), game.input().GetAxis("Vertical")}; }
    void expectAxes(Vec2 expected) {
        EXPECT_NEAR(axes().x, expected.x, 1e-5f);
        EXPECT_NEAR(axes().y, expected.y, 1e-5f);
    }
};

TEST_F(JoystickTest, DraggingSetsTheAxesWithinTheCircle) {
    struct Case {
        const char* name;
        Vec2 drag; // from the centre, reference pixels, y up
        Vec2 axes;
    } cases[] = {
        {"right", {100.0f, 0.0f}, {1.0f, 0.0f}},
        {"half up", {0.0f, 50.0f}, {0.0f, 0.5f}},
        {"down left", {-30.0f, -40.0f}, {-0.3f, -0.4f}},
        {"past the rim", {0.0f, -250.0f}, {0.0f, -1.0f}},
        {"diagonal past the rim", {300.0f, 300.0f}, {0.70710678f, 0.70710678f}},
        {"dead centre", {2.0f, 3.0f}, {0.0f, 0.0f}},
    };
    pointer().pointerDown(4, onStick({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pointer().pointerMove(4, onStick(c.drag));
        game.step();
        expectAxes(c.axes);
    }
}

TEST_F(JoystickTest, ReleasingSpringsBackToRest) {
    pointer().pointerDown(1, onStick({60.0f, 0.0f}));
    game.step();
    expectAxes({0.6f, 0.0f});
    pointer().pointerUp(1, onStick({60.0f, 0.0f}));
    game.step();
    expectAxes({0.0f, 0.0f});
    EXPECT_FALSE(stick.held());
}

TEST_F(JoystickTest, ItActsOnlyWhileItsCanvasIsEnabled) {
    pointer().pointerDown(1, onStick({0.0f, 80.0f}));
    game.step();
    expectAxes({0.0f, 0.8f});
    // The game takes the controls away mid-drag: the stick lets go at once.
    controls.GetComponent<engine::Canvas>()->setEnabled(false);
    game.step();
    game.step();
    expectAxes({0.0f, 0.0f});
    pointer().pointerMove(1, onStick({80.0f, 0.0f}));
    pointer().pointerDown(2, onStick({80.0f, 0.0f}));
    game.step();
    game.step();
    expectAxes({0.0f, 0.0f});
}

TEST_F(JoystickTest, AtRestItLeavesTheAxesToOthers) {
    // A script steering directly is not overwritten by a stick nobody touches.
    game.input().setAxis("Vertical", 1.0f);
    game.step(3);
    expectAxes({0.0f, 1.0f});
}

TEST_F(JoystickTest, PressingOutsideTheStickDoesNotSteer) {
    pointer().pointerDown(1, onStick({150.0f, 0.0f}));
    pointer().pointerMove(1, onStick({50.0f, 0.0f}));
    game.step();
    expectAxes({0.0f, 0.0f});
}

}

namespace {

// A mouse-only player clicks the ring to keep the stick pushed while it clicks the attack buttons.
TEST_F(JoystickTest, AClickOnTheRingLatchesItsDirectionUntilTheNextClick) {
    const auto clickAt = [&](Vec2 fromCentre) {
        pointer().pointerDown(1, onStick(fromCentre));
        pointer().pointerUp(1, onStick(fromCentre));
        game.step();
    };
    struct Step {
        const char* name;
        Vec2 click;
        Vec2 axes;
    };
    for (const Step& s : {Step{"ring, up", {0.0f, 90.0f}, {0.0f, 1.0f}},
                          Step{"ring, right: the new direction", {80.0f, 0.0f}, {1.0f, 0.0f}},
                          Step{"middle: lets go", {10.0f, 10.0f}, {0.0f, 0.0f}},
                          Step{"inside the ring: springs back", {0.0f, 50.0f}, {0.0f, 0.0f}},
                          Step{"ring, down left", {-60.0f, -60.0f}, {-0.70710678f, -0.70710678f}}}) {
        SCOPED_TRACE(s.name);
        clickAt(s.click);
        game.step(10);
        expectAxes(s.axes);
    }
    EXPECT_TRUE(stick.latched());
    // Dragging is steering, not a click: it springs back on release.
    clickAt({});
    pointer().pointerDown(1, onStick({0.0f, 90.0f}));
    pointer().pointerMove(1, onStick({90.0f, 0.0f}));
    pointer().pointerUp(1, onStick({90.0f, 0.0f}));
    game.step();
    expectAxes({0.0f, 0.0f});
    // A latched stick lets go when its canvas goes off (pause, the end of the level).
    clickAt({0.0f, 90.0f});
    controls.GetComponent<engine::Canvas>()->setEnabled(false);
    game.step();
    controls.GetComponent<engine::Canvas>()->setEnabled(true);
    game.step();
    expectAxes({0.0f, 0.0f});
    EXPECT_FALSE(stick.latched());
}

}
