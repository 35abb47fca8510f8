/*
 * Sends SDL key codes to WindowKeyboard and reads the outcome from the engine's input. Presses and
 * releases go by way of the world's PlayerInput, and the tests step a frame before they look. The
 * fixture's axis() does that step itself, so key checks that follow it see the same frame.
 */
#include "app/WindowKeyboard.h"

#include "platform/input/Input.h"
#include "platform/input/PlayerInput.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowKeyboardTest, NamesKeysTheWayGameCodeAsksForThem) {
    const std::pair<SDL_Keycode, const char*> cases[] = {
        {SDLK_SPACE, "space"},   {SDLK_RETURN, "return"},
        {SDLK_ESCAPE, "escape"}, {SDLK_F5, "f5"},
        {SDLK_F12, "f12"},       {SDLK_w, "w"},
        {SDLK_7, "7"},           {SDLK_LEFT, "left"},
        {SDLK_UP, "up"},         {SDLK_LSHIFT, "left shift"},
        {SDLK_KP_3, "[3]"},      {SDLK_COMMA, ","},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(WindowKeyboard::keyName(key), name);
    // A key without a name for game code gives an empty string.
    EXPECT_EQ(WindowKeyboard::keyName(SDLK_VOLUMEUP), "");
}

class KeyboardTest : public ::testing::Test {
protected:
    KeyboardTest() : keyboard(*hw.world().system<engine::PlayerInput>()) {}
    float axis(const char* name) {
        hw.step();
        return hw.input().GetAxis(name);
    }
    // Must stay declared before `keyboard`, whose constructor takes a system out of this world.
    test::HeadlessWorld hw;
    WindowKeyboard keyboard;
};

TEST_F(KeyboardTest, SteeringKeysArePlainKeysHere) {
    // Steering reaches the axes through the on-screen joystick, which only acts while the controls
    // canvas is enabled; the window's keyboard never writes the axes itself.
    keyboard.keyDown(SDLK_d);
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_TRUE(hw.input().GetKey("d"));
    // Lets go of the held key without any keyUp from the window; the step that follows makes the
    // release visible.
    hw.world().system<engine::PlayerInput>()->releaseAll();
    hw.step();
    EXPECT_FALSE(hw.input().GetKey("d"));
}

TEST_F(KeyboardTest, OtherKeysLeaveTheAxesToTheJoystick) {
    hw.input().setAxis("Vertical", 0.6f);
    keyboard.keyDown(SDLK_SPACE);
    EXPECT_FLOAT_EQ(axis("Vertical"), 0.6f);
    EXPECT_TRUE(hw.input().GetKey("space"));
    keyboard.keyUp(SDLK_SPACE);
    hw.step();
    EXPECT_FALSE(hw.input().GetKey("space"));
}

TEST_F(KeyboardTest, AQuickTapBetweenFramesStillCounts) {
    keyboard.keyDown(SDLK_RETURN);
    // Both events arrive before a frame is stepped, so the press has to be remembered although the
    // key is already up again.
    keyboard.keyUp(SDLK_RETURN);
    hw.step();
    EXPECT_TRUE(hw.input().GetKeyDown("return"));
}

}
