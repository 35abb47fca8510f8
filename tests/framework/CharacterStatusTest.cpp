/*
 * Checks a character's health, death, experience and scene validation. Most tests make a character
 * in code, set its public fields, call one method and read the fields back; a frame is stepped
 * only where the removal of a dead character's object matters. Several cases sit at the limits of
 * int, where plain int arithmetic would overflow.
 */
#include "platform/framework/CharacterStatus.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "tests/support/HeadlessWorld.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

class CharacterStatusTest : public ::testing::Test {
protected:
    // Makes a new object on each call, so the cases of a loop do not inherit damage or experience
    // from one another.
    engine::CharacterStatus& character(int health, int def, int mdef) {
        auto& status = hw.world().createObject("Orc").AddComponent<engine::CharacterStatus>();
        status.maxHealth = health;
        status.health = health;
        status.def = def;
        status.mdef = mdef;
        return status;
    }

    test::HeadlessWorld hw;
};

struct DamageCase {
    int amount, element, health;
};

}

// Element 0 meets def, 25 - 10 = 15 lost, while element 2 meets mdef, 40 - 30 = 10 lost. A result
// of zero or less changes nothing, and health stops at 0.
TEST_F(CharacterStatusTest, DamageIsTheAmountLessTheDefenceThatMeetsItsElement) {
    // 100 health, physical defence 10, magic defence 30.
    const DamageCase cases[] = {
        {25, 0, 85},   // plain: physical defence
        {40, 2, 90},   // elemental: magic defence
        {10, 0, 100},  // no stronger than the defence: nothing
        {5, 0, 100},   // weaker: nothing, and no healing
        {-50, 0, 100}, // a negative hit heals nobody
        {150, 0, 0},   // more than enough
    };
    for (const DamageCase& c : cases) {
        engine::CharacterStatus& s = character(100, 10, 30);
        s.OnDamage(c.amount, c.element);
        EXPECT_EQ(s.health, c.health) << c.amount << " in element " << c.element;
    }
}

TEST_F(CharacterStatusTest, ExtremeValuesDoNotWrapAround) {
    engine::CharacterStatus& s = character(100, INT_MIN, 0);
    // INT_MAX less INT_MIN is 4294967295, beyond int; wrapped, it would be -1 and do no damage.
    // The second character has the opposite extreme, where a wrapped difference would turn into a
    // positive hit.
    s.OnDamage(INT_MAX, 0);
    EXPECT_EQ(s.health, 0);
    EXPECT_TRUE(s.isDead());
    engine::CharacterStatus& tough = character(100, INT_MAX, 0);
    tough.OnDamage(INT_MIN, 0);
    EXPECT_EQ(tough.health, 100);
}

TEST_F(CharacterStatusTest, ZeroHealthKillsOnceAndTheDeadTakeNoMoreDamage) {
    engine::CharacterStatus& s = character(30, 0, 0);
    // The reference turns false once the object is gone, which makes it usable after the step,
    // unlike s.
    engine::Ref<engine::GameObject> body = &s.gameObject();
    s.OnDamage(20, 0);
    EXPECT_FALSE(s.isDead());
    s.OnDamage(10, 0);
    EXPECT_TRUE(s.isDead());
    EXPECT_EQ(s.health, 0);
    hw.step();
    EXPECT_FALSE(body) << "a dead character's object goes";
}

TEST_F(CharacterStatusTest, ACharacterThatStaysKeepsItsObjectWhenItDies) {
    engine::CharacterStatus& s = character(30, 0, 0);
    s.destroyOnDeath = false;
    engine::Ref<engine::GameObject> body = &s.gameObject();
    s.OnDamage(40, 0);
    // Sets the health again by hand before a second hit; the character must stay dead and its
    // object must remain.
    s.health = 0;
    s.OnDamage(40, 0);
    hw.step();
    EXPECT_TRUE(body);
    EXPECT_TRUE(s.isDead());
}

TEST_F(CharacterStatusTest, DeathCanBeCalledByName) {
    engine::CharacterStatus& s = character(80, 0, 0);
    s.gameObject().SendMessage("Death");
    EXPECT_TRUE(s.isDead());
    EXPECT_EQ(s.health, 0);
}

TEST_F(CharacterStatusTest, SceneChecksNameTheBrokenField) {
    test::TempDir dir;
    // Four faults in one object: a maximum health of 0, health 5 above it, level 0, and mana 9
    // over a maximum of 4. The check must report them all and not stop at the first.
    const auto file = dir.write("orc.json", R"({"objects": [{"name": "Orc", "components": [
        {"type": "CharacterStatus", "maxHealth": 0, "health": 5, "level": 0, "mana": 9, "maxMana": 4}]}]})");
    const std::vector<std::string> problems = hw.world().loader().check(file);
    ASSERT_EQ(problems.size(), 4u);
    for (const char* field : {"CharacterStatus.maxHealth", "CharacterStatus.health", "CharacterStatus.level",
                              "CharacterStatus.mana"}) {
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(field) != std::string::npos && p.find("Orc") != std::string::npos;
        });
        EXPECT_TRUE(named) << field;
    }
}

namespace {
struct ExpCase {
    const char* what;
    int level, exp, maxExp, growth, gain;
    int wantLevel, wantExp, wantMaxExp;
};
}

TEST_F(CharacterStatusTest, ExperienceLevelsUpCarryingTheExcessOverEveryLevelItCrosses) {
    // In "several levels at once", 400 pays 100 for level 2 and 150 for level 3, and the 150 left
    // is short of 200. On the flat curve 50 + INT_MAX is 2147483697, already past int: 21474836
    // levels of 100 with 97 over, added to level 1.
    const ExpCase cases[] = {
        {"below the next level", 1, 0, 100, 50, 20, 1, 20, 100},
        {"exactly the amount needed", 1, 60, 100, 50, 40, 2, 0, 150},
        {"one level with excess", 1, 90, 100, 50, 20, 2, 10, 150},
        {"several levels at once", 1, 0, 100, 50, 400, 3, 150, 200},
        {"nothing for nothing", 4, 30, 100, 50, 0, 4, 30, 100},
        {"a negative gain takes nothing away", 4, 30, 100, 50, -500, 4, 30, 100},
        {"a flat curve takes every level at once", 1, 50, 100, 0, INT_MAX, 21474837, 97, 100},
        {"a huge gain on a steep curve does not wrap", 1, 0, 1000000000, 1000000000, INT_MAX, 2, 1147483647,
         2000000000},
    };
    for (const ExpCase& c : cases) {
        engine::CharacterStatus& s = character(100, 0, 0);
        s.level = c.level, s.exp = c.exp, s.maxExp = c.maxExp, s.maxExpGrowth = c.growth;
        s.gainEXP(c.gain);
        EXPECT_EQ(s.level, c.wantLevel) << c.what;
        EXPECT_EQ(s.exp, c.wantExp) << c.what;
        EXPECT_EQ(s.maxExp, c.wantMaxExp) << c.what;
    }
}

TEST_F(CharacterStatusTest, TheWholeMaximumHealthIsTheFloatRoundedDown) {
    engine::CharacterStatus& s = character(100, 0, 0);
    s.maxHealth = 249.9f;
    EXPECT_EQ(s.totalMaxHealth(), 249);
    // A float of 3.0e10 does not fit an int, and converting it directly is undefined in C++, so
    // the result must be held at INT_MAX.
    s.maxHealth = 3.0e10f;
    EXPECT_EQ(s.totalMaxHealth(), INT_MAX);
}
