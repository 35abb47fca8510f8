/*
 * Checks how a projectile works out its damage, which side it harms, and how that harm is dealt by
 * explosion or by touch. The fixture builds characters and shots in code and calls Explosion
 * directly, so no frame has to run. The touch test instead loads a scene file and lets physics
 * deliver the contacts. In both, the harm shows as health lost from a starting 100.
 */
#include "platform/framework/ProjectileStatus.h"
#include "platform/core/World.h"
#include "platform/framework/CharacterStatus.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

class ProjectileStatusTest : public ::testing::Test {
protected:
    // The tag decides the side the character is on. With destroyOnDeath off, the returned
    // reference would stay usable even if the character died.
    engine::CharacterStatus& character(const std::string& name, const std::string& tag, engine::Vec3 at) {
        engine::GameObject& o = hw.world().createObject(name);
        o.tag = tag;
        o.transform().localPosition = at;
        auto& status = o.AddComponent<engine::CharacterStatus>();
        status.destroyOnDeath = false;
        return status;
    }
    // Setup gets 30 attack and no magic attack, and the shot keeps its default attack type and
    // multiplier, so a hit on a character without defence takes 100 health to 70.
    engine::ProjectileStatus& projectile(const std::string& side, engine::Vec3 at) {
        engine::GameObject& o = hw.world().createObject("Shot");
        o.transform().localPosition = at;
        auto& p = o.AddComponent<engine::ProjectileStatus>();
        p.Setup(30, 0, side, shooter);
        return p;
    }
    // Instantiated copies carry the suffix \"(Clone)\", so the original effect object is not
    // counted. Each comparison adds 0 or 1.
    int copiesOf(const std::string& name) {
        int n = 0;
        for (engine::GameObject* o : hw.world().roots())
            n += o->name == name + " (Clone)";
        return n;
    }

    // The world must be declared before the shooter, whose initializer creates an object in it.
    test::HeadlessWorld hw;
    engine::GameObject& shooter = hw.world().createObject("Shooter");
};

struct SetupCase {
    const char* attackType;
    float multiplier;
    int atk, matk, totalDamage;
};

}

TEST_F(ProjectileStatusTest, SetupRecordsSideAndShooterAndTakesTheValueOfItsAttackType) {
    // The type picks which of the two attack values counts, and the multiplier is applied to that
    // one: 15 times 1.5 is 22.5, kept as 22. In the last row the magic value 90 is wiped out by a
    // multiplier of 0.
    const SetupCase cases[] = {
        {"physical", 1.0f, 40, 7, 40},
        {"magic", 1.0f, 40, 7, 7},
        {"physical", 1.5f, 15, 0, 22}, // rounded down
        {"magic", 0.0f, 0, 90, 0},
    };
    for (const SetupCase& c : cases) {
        // A new object per case keeps type and multiplier from carrying over. Both are set before
        // Setup, which computes the total from them.
        auto& p = hw.world().createObject("Shot").AddComponent<engine::ProjectileStatus>();
        p.attackType = c.attackType;
        p.damageMultiplier = c.multiplier;
        p.Setup(c.atk, c.matk, "Player", shooter);
        EXPECT_EQ(p.totalDamage, c.totalDamage) << c.attackType << " x" << c.multiplier;
        EXPECT_EQ(p.sideTag, "Player");
        EXPECT_EQ(p.shooter.get(), &shooter);
    }
}

TEST_F(ProjectileStatusTest, PlayerAndEnemyOpposeEachOtherAndNoOtherSideHarmsAnyone) {
    EXPECT_EQ(engine::ProjectileStatus::opposingTag("Player"), "Enemy");
    EXPECT_EQ(engine::ProjectileStatus::opposingTag("Enemy"), "Player");
    // An unknown side gets an empty tag instead of a default opponent.
    EXPECT_EQ(engine::ProjectileStatus::opposingTag("Untagged"), "");
    EXPECT_EQ(engine::ProjectileStatus::opposingTag("player"), "") << "tags compare exactly";
}

TEST_F(ProjectileStatusTest, ExplosionHarmsEachOpposingCharacterInItsRadiusOnceAndThenIsOff) {
    // The blast has radius 3 about the origin: Near is 1 unit away, Edge exactly 3 and Far 4. Ally
    // is well inside and is spared only for its tag.
    engine::CharacterStatus& near = character("Near", "Enemy", {1, 0, 0});
    engine::CharacterStatus& edge = character("Edge", "Enemy", {0, 0, 3});
    engine::CharacterStatus& far = character("Far", "Enemy", {4, 0, 0});
    engine::CharacterStatus& ally = character("Ally", "Player", {0, 1, 0});
    engine::GameObject& boom = hw.world().createObject("Boom");
    engine::ProjectileStatus& p = projectile("Player", {0, 0, 0});
    p.bombHit = {true, 3.0f, &boom};

    p.Explosion();
    EXPECT_EQ(near.health, 70);
    EXPECT_EQ(edge.health, 70) << "the radius is inclusive";
    EXPECT_EQ(far.health, 100);
    EXPECT_EQ(ally.health, 100) << "its own side is spared";
    EXPECT_FALSE(p.bombHit.enabled);
    EXPECT_EQ(copiesOf("Boom"), 1);

    // The first blast switched bombHit off. Were it still on, Near would drop to 40 and a second
    // effect would appear.
    p.Explosion();
    EXPECT_EQ(near.health, 70) << "a projectile explodes at most once";
    EXPECT_EQ(copiesOf("Boom"), 1);
}

TEST_F(ProjectileStatusTest, ExplosionOfAnEnemyShotHarmsThePlayer) {
    // Both stand on the same spot, so only their tags can explain the different results.
    engine::CharacterStatus& bull = character("Bull", "Player", {0, 0, 1});
    engine::CharacterStatus& other = character("Other", "Enemy", {0, 0, 1});
    engine::ProjectileStatus& p = projectile("Enemy", {0, 0, 0});
    p.bombHit.enabled = true;
    p.Explosion();
    EXPECT_EQ(bull.health, 70);
    EXPECT_EQ(other.health, 100);
}

TEST_F(ProjectileStatusTest, ExplosionDoesNothingWhileBombHitIsOff) {
    engine::CharacterStatus& near = character("Near", "Enemy", {0, 0, 0});
    engine::GameObject& boom = hw.world().createObject("Boom");
    engine::ProjectileStatus& p = projectile("Player", {0, 0, 0});
    // An effect is set but the blast is not enabled, so neither harm nor effect may follow, even
    // with an enemy at the very centre.
    p.bombHit.effect = &boom;
    p.Explosion();
    EXPECT_EQ(near.health, 100);
    EXPECT_EQ(copiesOf("Boom"), 0);
}

TEST(ProjectileTouchTest, AShotHarmsTheOpposingCharactersWhoseCollidersItTouches) {
    // The shot's box is 6 wide and spans x from -3 to 3, so it overlaps Orc, Bull and Troll but
    // not Distant at 9. Its damage of 30 comes straight from the scene, without Setup. Troll's
    // defence of 10 cuts that to 20, which leaves 80.
    test::TempDir content;
    content.write("scenes/Yard.json", R"({"objects": [
      {"name": "Shot", "components": [{"type": "Rigidbody", "isKinematic": true},
        {"type": "BoxCollider", "isTrigger": true, "size": [6, 2, 2]},
        {"type": "ProjectileStatus", "sideTag": "Player", "totalDamage": 30}]},
      {"name": "Orc", "tag": "Enemy", "position": [-2, 0, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}, {"type": "CharacterStatus"}]},
      {"name": "Bull", "tag": "Player", "position": [0, 0, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}, {"type": "CharacterStatus"}]},
      {"name": "Troll", "tag": "Enemy", "position": [2, 0, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"},
        {"type": "CharacterStatus", "def": 10}]},
      {"name": "Distant", "tag": "Enemy", "position": [9, 0, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}, {"type": "CharacterStatus"}]}]})");
    test::HeadlessWorld hw(content.path());
    hw.load("Yard");
    hw.stepSeconds(0.5); // touching for many physics steps: harmed on entry only
    auto health = [&](const char* name) {
        return hw.world().findByPath(name)->GetComponent<engine::CharacterStatus>()->health;
    };
    EXPECT_EQ(health("Orc"), 70);
    EXPECT_EQ(health("Troll"), 80);
    EXPECT_EQ(health("Bull"), 100) << "its own side";
    EXPECT_EQ(health("Distant"), 100) << "not touched";
}
