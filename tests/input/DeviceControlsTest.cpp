/*
 * Checks that keys, pad buttons and the pad stick work the same on-screen controls as a pointer
 * does. The fixture builds a canvas with two bound buttons and a stick. Input goes into the
 * DeviceControls system as down, up and stick calls, and its effect is checked after stepping the
 * game. Button presses are read back from the probe's list of calls, and steering from the two
 * input axes. The closing test covers plain text substitution and needs no scene.
 */
#include "platform/input/DeviceControls.h"
#include "platform/input/Joystick.h"
#include "platform/input/KeyBinding.h"
#include "tests/ui/UiScene.h"

using engine::Vec2;

namespace {

// The controls canvas of the play scene in small: a jump and a pause button bound to keys and pad
// buttons, and the stick.
class DeviceControlsTest : public UiScene {
protected:
    using Calls = std::vector<std::string>;

    // Members are initialised in the order they are declared, so controls must stay ahead of the
    // buttons and the stick, which are attached to it.
    engine::GameObject& controls = canvas("Controls");
    engine::Button& jump = bound("Jump", {300.0f, 0.0f}, "space", "a");
    engine::Button& pause = bound("Pause", {-300.0f, 0.0f}, "escape", "start");
    engine::Joystick& stick =
        widget<engine::Joystick>(controls, "Joystick", {0.0f, -200.0f}, {200.0f, 200.0f});

    engine::Button& bound(const std::string& name, Vec2 offset, const std::string& key,
                          const std::string& pad) {
        engine::Button& b = button(controls, name, offset);
        auto& binding = b.gameObject().AddComponent<engine::KeyBinding>();
        binding.key = key;
        binding.padButton = pad;
        return b;
    }
    engine::DeviceControls& devices() { return *world().system<engine::DeviceControls>(); }
    Vec2 axes() { return {game.input().GetAxis("Horizontal"), game.input().GetAxis("Vertical")}; }
    // Down and up both arrive before the step, so a press shorter than a frame still has to count.
    void tap(const std::string& key) {
        devices().keyDown(key);
        devices().keyUp(key);
        game.step();
    }
};

TEST_F(DeviceControlsTest, KeysAndPadButtonsReachTheSameOperationsAsTheOnScreenButtons) {
    click(center({300.0f, 0.0f}));
    tap("space");
    devices().padButtonDown("start");
    game.step();
    // Held down, a key presses once; it presses again only after going up.
    game.step(3);
    devices().padButtonUp("start");
    tap("x");
    // The first Jump is the click and the second the space tap. Pause comes once, from a start
    // button held over four frames, and the unbound x adds nothing.
    EXPECT_EQ(probe.calls, (Calls{"Jump", "Jump", "Pause"}));
}

TEST_F(DeviceControlsTest, NothingActsWhileTheControlsCanvasIsDisabled) {
    controls.GetComponent<engine::Canvas>()->setEnabled(false);
    tap("space");
    // Both inputs stay down while the canvas comes back on below: the direction must then steer,
    // but the pad button must not turn into a late Jump.
    devices().padButtonDown("a");
    devices().keyDown("right");
    game.step(2);
    EXPECT_EQ(probe.calls, Calls{});
    EXPECT_EQ(axes(), (Vec2{0.0f, 0.0f}));

    // Back on, the held stick direction steers again; a key that was already down does not click.
    controls.GetComponent<engine::Canvas>()->setEnabled(true);
    game.step();
    EXPECT_EQ(axes(), (Vec2{1.0f, 0.0f}));
    EXPECT_EQ(probe.calls, Calls{});
}

TEST_F(DeviceControlsTest, AnUnusableButtonIgnoresItsKey) {
    jump.interactable = false;
    tap("space");
    EXPECT_EQ(probe.calls, Calls{});
}

TEST_F(DeviceControlsTest, KeysAndThePadSteerThroughTheStick) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        Vec2 stick;
        Vec2 axes;
    } cases[] = {
        {"arrow up", {"up"}, {}, {0.0f, 1.0f}},
        {"wasd down left", {"s", "a"}, {}, {-0.70710678f, -0.70710678f}},
        {"opposite keys cancel", {"left", "right"}, {}, {0.0f, 0.0f}},
        {"left stick", {}, {0.25f, -0.5f}, {0.25f, -0.5f}},
        {"stick and key add up, clamped", {"d"}, {0.5f, 0.0f}, {1.0f, 0.0f}},
        {"released", {}, {}, {0.0f, 0.0f}},
    };
    // Keys count as full deflection: s and a add up to (-1, -1), which is scaled to length 1,
    // hence 0.7071 on both axes. The d key plus a stick at 0.5 makes 1.5, cut back to 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys left down by the previous case would otherwise add to this one.
        devices().releaseAll();
        for (const std::string& key : c.keys)
            devices().keyDown(key);
        devices().padStick(c.stick);
        game.step();
        EXPECT_NEAR(axes().x, c.axes.x, 1e-5f);
        EXPECT_NEAR(axes().y, c.axes.y, 1e-5f);
    }
}

TEST_F(DeviceControlsTest, APointerOnTheStickWinsOverTheKeys) {
    devices().keyDown("left");
    // The stick is centred at (0, -200) and is 200 across, so this point lies 100 above its
    // centre, on the rim, which means full up.
    pointer().pointerDown(1, center({0.0f, -100.0f}));
    game.step();
    EXPECT_EQ(axes(), (Vec2{0.0f, 1.0f}));
    pointer().pointerUp(1, center({0.0f, -100.0f}));
    game.step();
    // The left key was down throughout, so it steers again once the pointer is gone.
    EXPECT_EQ(axes(), (Vec2{-1.0f, 0.0f}));
}

TEST_F(DeviceControlsTest, HeldKeysShowTheButtonPressed) {
    // held() is asked straight after the key event, with no step in between.
    devices().keyDown("space");
    EXPECT_TRUE(devices().held(jump));
    EXPECT_FALSE(devices().held(pause));
    devices().keyUp("space");
    EXPECT_FALSE(devices().held(jump));
}

}

// Hints name the control of the device in use: "{keyboard|gamepad|pointer}" marks the choice.
TEST(DeviceTextTest, AHintNamesTheControlOfTheDeviceInUse) {
    using Device = engine::DeviceControls::Device;
    // With no device known, the pointer's part is shown. Spaces belong to the parts, so the text
    // keeps a single space when the pointer has no part of its own. Two choices in one text are
    // resolved separately, and a brace that is not closed leaves the text as it was.
    const struct {
        const char* text;
        Device device;
        const char* shown;
    } cases[] = {
        {"HEAD{ (J)| (X)} at your horns", Device::Keyboard, "HEAD (J) at your horns"},
        {"HEAD{ (J)| (X)} at your horns", Device::Gamepad, "HEAD (X) at your horns"},
        {"HEAD{ (J)| (X)} at your horns", Device::Pointer, "HEAD at your horns"},
        {"{[e] / Return|A|Click} to go on", Device::Pointer, "Click to go on"},
        {"{[e] / Return|A|Click} to go on", Device::None, "Click to go on"},
        {"{J|X} then {K|B}", Device::Gamepad, "X then B"},
        {"no choice here", Device::Gamepad, "no choice here"},
        {"{||}", Device::Keyboard, ""},
        {"a brace left open {J|X", Device::Gamepad, "a brace left open {J|X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::DeviceControls::forDevice(c.text, c.device), c.shown) << c.text;
}
