/*
 * Checks the player's status bars by reading the list of items the overlay holds after a frame,
 * rather than any pixels. Each test loads a scene with a player and a bar object, steps the world
 * so that the bars are drawn from the player's status, and compares rectangles, texts and styles
 * by their position in the list. That makes the drawing order part of what is checked: frame,
 * health, mana, experience, level, then the two number labels.
 */
#include "behaviours/HealthBarC.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/ui/OverlayGui.h"
#include "tests/behaviours/BehaviourFixture.h"

#include <climits>
#include <cmath>

namespace {

class HealthBarTest : public BehaviourTest {
protected:
    // A player and a bar with the defaults, after one frame.
    void load(bool withPlayer = true) {
        scene(std::string("[") +
              (withPlayer ? R"({"name": "Hero", "tag": "Player", "components": [
                  {"type": "CharacterStatus"}]},)"
                          : "") +
              R"({"name": "Bars", "components": [{"type": "HealthBarC"}]}])");
        hw.step();
    }
    // Looks the component up on each call, since loading another scene replaces the player; it
    // throws if there is none.
    engine::CharacterStatus& status() { return get<engine::CharacterStatus>("Hero"); }
    const std::vector<engine::OverlayGui::Item>& items() {
        return hw.world().system<engine::OverlayGui>()->items();
    }
};

// One row holds the status values to set, then the bar widths and label texts they must give. A
// full bar is 160 wide by default, 100 percent times 1.6.
struct BarCase {
    const char* what;
    int level, health;
    float maxHealth;
    int mana, maxMana, exp, maxExp;
    float hpWidth, mpWidth, expWidth;
    const char* levelText;
    const char* hpText;
    const char* mpText;
};

// Widths come out of a division, such as 1/3 of 160, and so get a wider tolerance than the fixed
// positions and heights.
void expectRect(const engine::UiRect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_FLOAT_EQ(r.x, x) << what;
    EXPECT_FLOAT_EQ(r.y, y) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_FLOAT_EQ(r.height, h) << what;
}

}

TEST_F(HealthBarTest, DrawsTheFrameThreeBarsAndThreeLabelsInOrder) {
    // Health of 75 out of 120 is 62.5 percent, and 62.5 x 1.6 gives 100, so the percentage must
    // not be cut to a whole number. A maximum of 120.9 counts as 120 for the bar too: 60 of it
    // gives 80, where 120.9 would give about 79.4. In the last row 30000000 x 100 is 3000000000,
    // more than a 32-bit int holds.
    const BarCase cases[] = {
        {"full", 1, 100, 100.0f, 50, 50, 0, 100, 160.0f, 160.0f, 0.0f, "1", "100/100", "50/50"},
        {"the worked numbers", 3, 75, 120.0f, 30, 60, 49, 100, 100.0f, 80.0f, 78.4f, "3", "75/120", "30/60"},
        {"a fractional maximum shows whole", 2, 60, 120.9f, 0, 40, 1, 3, 80.0f, 0.0f, 53.3333f, "2", "60/120",
         "0/40"},
        {"no mana at all", 1, 10, 100.0f, 0, 0, 0, 100, 16.0f, 0.0f, 0.0f, "1", "10/100", "0/0"},
        {"products past 32 bits", 99, 30000000, 40000000.0f, 1, 1, 2000000000, 2100000000, 120.0f, 160.0f,
         152.381f, "99", "30000000/40000000", "1/1"},
    };
    load();
    for (const BarCase& c : cases) {
        engine::CharacterStatus& s = status();
        s.level = c.level, s.health = c.health, s.maxHealth = c.maxHealth, s.mana = c.mana,
        s.maxMana = c.maxMana;
        s.exp = c.exp, s.maxExp = c.maxExp;
        // The new values show only after another frame has drawn the bars again.
        hw.step();
        const auto& drawn = items();
        // Stops the test if items are missing, because the lines below index the list up to 6.
        ASSERT_EQ(drawn.size(), 7u) << c.what;
        expectRect(drawn[0].rect, 20, 20, 310, 115, std::string(c.what) + ": frame");
        expectRect(drawn[1].rect, 152, 48, c.hpWidth, 19, std::string(c.what) + ": health");
        expectRect(drawn[2].rect, 152, 71, c.mpWidth, 19, std::string(c.what) + ": mana");
        expectRect(drawn[3].rect, 152, 94, c.expWidth, 8, std::string(c.what) + ": experience");
        expectRect(drawn[4].rect, 24, 86, 50, 50, std::string(c.what) + ": level");
        expectRect(drawn[5].rect, 152, 48, 160, 19, std::string(c.what) + ": health numbers");
        expectRect(drawn[6].rect, 152, 71, 160, 19, std::string(c.what) + ": mana numbers");
        EXPECT_EQ(drawn[4].text, c.levelText) << c.what;
        EXPECT_EQ(drawn[5].text, c.hpText) << c.what;
        EXPECT_EQ(drawn[6].text, c.mpText) << c.what;
    }
}

TEST_F(HealthBarTest, BarsAndLabelsUseTheSceneTexturesAndStyles) {
    // The textures are made before the scene loads, so that its "asset:" names have something to
    // refer to.
    hw.world().assets().make<engine::Texture>("frame", 2, 2);
    hw.world().assets().make<engine::Texture>("red", 2, 2);
    scene(R"([{"name": "Hero", "tag": "Player", "components": [{"type": "CharacterStatus"}]},
              {"name": "Bars", "components": [{"type": "HealthBarC", "maxHpBar": "asset:frame", "hpBar": "asset:red",
                 "barMultiply": 2, "textStyle": {"fontSize": 30}, "hpTextStyle": {"fontSize": 12}}]}])");
    hw.step();
    EXPECT_FLOAT_EQ(get<HealthBarC>("Bars").hptext, 200.0f) << "the labels are as wide as a full bar";
    const auto& drawn = items();
    ASSERT_EQ(drawn.size(), 7u);
    EXPECT_EQ(drawn[0].texture->name, "frame");
    EXPECT_EQ(drawn[1].texture->name, "red");
    // With a multiplier of 2 a full bar is 100 x 2 = 200 wide, and the number labels follow it.
    EXPECT_FLOAT_EQ(drawn[1].rect.width, 200.0f);
    EXPECT_EQ(drawn[4].style.fontSize, 30);
    EXPECT_EQ(drawn[5].style.fontSize, 12);
    EXPECT_FLOAT_EQ(drawn[5].rect.width, 200.0f);
}

// Laid out for 1280x720, the bars grow with the HUD on a larger screen and shrink on a smaller one,
// texts included, so they keep their place under the HUD's counters.
TEST_F(HealthBarTest, BarsScaleWithTheHud) {
    struct Case {
        int width, height;
        float scale;
    };
    // The scale is the smaller of width / 1280 and height / 720. For 1024x768 that is 0.8 rather
    // than about 1.07, and for 2560x1080 it is 1.5 rather than 2, so a very wide screen does not
    // enlarge the bars further.
    for (const Case& c : {Case{1920, 1080, 1.5f}, Case{1024, 768, 0.8f}, Case{2560, 1080, 1.5f}}) {
        hw.world().app().screenWidth = c.width;
        hw.world().app().screenHeight = c.height;
        scene(R"([{"name": "Hero", "tag": "Player", "components": [{"type": "CharacterStatus"}]},
                  {"name": "Bars", "components": [{"type": "HealthBarC", "hpTextStyle": {"fontSize": 20}}]}])");
        hw.step();
        const auto& drawn = items();
        ASSERT_EQ(drawn.size(), 7u);
        const std::string screen = std::to_string(c.width) + "x" + std::to_string(c.height);
        expectRect(drawn[0].rect, 20 * c.scale, 20 * c.scale, 310 * c.scale, 115 * c.scale,
                   screen + ": frame");
        expectRect(drawn[5].rect, 152 * c.scale, 48 * c.scale, 160 * c.scale, 19 * c.scale,
                   screen + ": numbers");
        // Font sizes are whole numbers, so the scaled size is rounded: 20 becomes 30 at 1.5 and 16
        // at 0.8.
        EXPECT_EQ(drawn[5].style.fontSize, static_cast<int>(std::lround(20 * c.scale))) << screen;
        const engine::UiRect frame = get<HealthBarC>("Bars").frameRect();
        expectRect(frame, 20 * c.scale, 20 * c.scale, 310 * c.scale, 115 * c.scale, screen + ": frameRect");
    }
}

TEST_F(HealthBarTest, NothingIsDrawnWithoutAPlayerOrItsStatus) {
    load(false);
    EXPECT_TRUE(items().empty());
    scene(R"([{"name": "Hero", "tag": "Player"}, {"name": "Bars", "components": [{"type": "HealthBarC"}]}])");
    hw.step();
    EXPECT_TRUE(items().empty()) << "a player without a status";
    load();
    // Here the player disappears while the bars stay in the scene, so they must cope with a player
    // they had already found.
    hw.world().Destroy(*object("Hero"));
    hw.step(2);
    EXPECT_TRUE(items().empty()) << "the player went";
}

TEST_F(HealthBarTest, AMaximumOfZeroDrawsAnEmptyBar) {
    EXPECT_FLOAT_EQ(HealthBarC::fillWidth(1.6f, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(HealthBarC::fillWidth(1.6f, 5, 0), 0.0f);
    // A negative maximum also counts as empty; dividing by it would give a negative width.
    EXPECT_FLOAT_EQ(HealthBarC::fillWidth(1.6f, 5, -3), 0.0f);
    EXPECT_FLOAT_EQ(HealthBarC::fillWidth(1.6f, INT_MAX, INT_MAX), 160.0f);
}
