/*
 * Feeds keys, pad buttons and a bound on-screen button into the game, and reads back which of two
 * named buttons went down or are held. The device tests feed one change, step the game, then read,
 * because the probe describes the frame just run. The three sources share one reader, so each has
 * to produce the same one-frame press.
 */
#include "platform/core/Binding.h"
#include "platform/input/DeviceControls.h"
#include "platform/input/Input.h"
#include "platform/input/NamedButton.h"
#include "tests/ui/UiScene.h"

namespace {

// A pressed-this-frame probe for the named buttons, read after each frame.
class NamedButtonsTest : public UiScene {
protected:
    engine::Input& input() { return game.input(); }
    engine::DeviceControls& devices() { return *world().system<engine::DeviceControls>(); }
    // Which of "Fire1" and "Jump" went down in the frame just run, and which are held.
    std::string downs() {
        // Names are joined by a space in list order, so both going down together would read "Fire1
        // Jump", and an empty string means neither did.
        std::string s;
        for (const char* b : {"Fire1", "Jump"})
            if (input().GetButtonDown(b)) s += std::string(s.empty() ? "" : " ") + b;
        return s;
    }
};

TEST_F(NamedButtonsTest, KeysPressTheirNamedButtons) {
    // An empty button name marks a key that presses neither of the two.
    const std::pair<const char*, const char*> cases[] = {
        {"left ctrl", "Fire1"}, {"right ctrl", "Fire1"}, {"space", "Jump"}, {"e", ""}, {"j", ""}};
    for (const auto& [key, button] : cases) {
        input().pressKey(key);
        game.step();
        EXPECT_EQ(downs(), button) << key;
        game.step();
        EXPECT_EQ(downs(), "") << key << ": down only in the frame it went down";
        // The first character tells an empty name from a real one, so "e" and "j" expect a button
        // that is not held.
        EXPECT_EQ(input().GetButton(button), *button != '\0') << key << ": held while the key is";
        input().releaseKey(key);
        game.step();
        EXPECT_FALSE(input().GetButton("Fire1") || input().GetButton("Jump")) << key;
    }
}

TEST_F(NamedButtonsTest, ThePadPressesThemEvenWithTheControlsOff) {
    devices().padButtonDown("a");
    game.step();
    EXPECT_EQ(downs(), "Jump");
    devices().padButtonDown("x");
    game.step();
    // "a" is still down here, yet "Jump" is absent because it went down a frame earlier; GetButton
    // below still sees it held.
    EXPECT_EQ(downs(), "Fire1");
    EXPECT_TRUE(input().GetButton("Jump"));
    devices().padButtonUp("a");
    game.step();
    EXPECT_FALSE(input().GetButton("Jump"));
    EXPECT_TRUE(input().GetButton("Fire1"));
    devices().releaseAll();
    game.step();
    EXPECT_FALSE(input().GetButton("Fire1")) << "letting go of everything lets go of the named buttons";
    devices().padButtonDown("b");
    game.step();
    EXPECT_EQ(downs(), "");
}

TEST_F(NamedButtonsTest, AnOnScreenControlPressesItsButtonForOneFrame) {
    engine::GameObject& hud = canvas("Hud");
    engine::Button& skip = button(hud, "Skip", {0.0f, 0.0f});
    auto& named = skip.gameObject().AddComponent<engine::NamedButton>();
    named.button = "Jump";
    skip.onClick.push_back(engine::Binding{&named, "Press", {}, false});
    click(center());
    EXPECT_EQ(downs(), "Jump") << "the click is seen in its own frame";
    // This extra step ends the press, so the check on the click has to come before it.
    game.step();
    EXPECT_EQ(downs(), "");
    EXPECT_FALSE(input().GetButton("Jump"));
}

}
