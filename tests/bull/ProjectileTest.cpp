/*
 * Tests what projectiles and related components do in small scenes built from JSON text: straight,
 * delayed and riding shots, damage passed to a child shot, a single push and a damage area. The
 * helpers shot(), wall() and list() write the scene, scene() loads it, and the tests step the
 * clock and look at positions, health and the "Spark" and "Boom" copies left behind. Many checks
 * are timed against `started`, which is set one frame back because loading has already run the
 * first frame.
 */
#include "bull/BulletSetParentC.h"
#include "bull/BulletShotC.h"
#include "bull/DelayBulletMove.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/ProjectileStatus.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/bull/SceneFixture.h"

namespace {

// A projectile object facing +X, with what every projectile carries and the given behaviour.
std::string shot(const std::string& at, const std::string& behaviour, const std::string& status = "{}") {
    // The status is parsed so that its type, and a hit effect if the caller gave none, can be
    // added to the caller's fields. The behaviour is pasted in as text, so it has to be a complete
    // component object.
    nlohmann::json s = nlohmann::json::parse(status);
    s["type"] = "ProjectileStatus";
    if (!s.contains("hitEffect")) s["hitEffect"] = "template:Spark";
    return R"({"name": "Shot", "tag": "Action", "position": )" + at +
           R"(, "rotation": [0, 90, 0], "components": [
        {"type": "Rigidbody", "useGravity": false},
        {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
        )" +
           s.dump() + ",\n" + behaviour + "]}";
}

// The box is 1 thick along X, the way the shots fly, so a wall centred on x = 10 has its near face
// at 9.5. Tests pass another tag to get an obstacle that should not stop a shot.
std::string wall(const std::string& name, const std::string& at, const std::string& tag = "Wall") {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + at +
           R"(, "components": [{"type": "BoxCollider", "size": [1, 4, 4]}]})";
}

std::string list(std::initializer_list<std::string> objects) {
    std::string text = "[";
    // The text starts out as "[", so a length of 1 means that nothing has been added yet and no
    // comma is due.
    for (const std::string& o : objects)
        text += (text.size() > 1 ? ",\n" : "") + o;
    return text + "]";
}

using ProjectileTest = SceneTest;

}

TEST_F(ProjectileTest, AStraightShotTravelsTwentyUnitsAndGoesAfterASecond) {
    scene(list({shot("[0, 1, 0]", R"({"type": "BulletShotC"})")}));
    // The reference turns false once its object has been removed, which lets the test watch for
    // the end of the shot.
    engine::Ref<engine::GameObject> s = object("Shot");
    const double started = now() - hw.world().time().deltaTime; // it started in the frame just run
    EXPECT_TRUE(s->GetComponent<engine::Rigidbody>()->isKinematic);
    stepUntil(started, 0.5);
    EXPECT_NEAR(s->transform().position().x, 20.0f * float(now() - started), 0.01f)
        << "along its own forward";
    EXPECT_NEAR(s->transform().position().z, 0.0f, 1e-4f);
    stepUntil(started, 0.98);
    ASSERT_TRUE(s);
    // At 20 units a second, 0.98 s of flight gives 19.6; the tolerance of 0.4 is what the shot
    // covers in 0.02 s.
    EXPECT_NEAR(s->transform().position().x, 19.6f, 0.4f);
    stepUntil(started, 1.02);
    EXPECT_FALSE(s);
    EXPECT_TRUE(copies("Spark").empty()) << "no wall, no hit effect";
}

TEST_F(ProjectileTest, AStraightShotPassesOtherCollidersAndStopsAtAWallWithItsHitEffect) {
    scene(list({shot("[0, 1, 0]", R"({"type": "BulletShotC"})"), wall("Crate", "[4, 1, 0]", "Untagged"),
                wall("Wall", "[10, 1, 0]")}));
    engine::Ref<engine::GameObject> s = object("Shot");
    // By now the shot is near x = 20 * 0.35 = 7. That is beyond the crate, which ends at 4.5, and
    // short of the wall, which begins at 9.5.
    hw.stepSeconds(0.35);
    ASSERT_TRUE(s) << "the crate let it through";
    hw.stepSeconds(0.25);
    EXPECT_FALSE(s);
    ASSERT_EQ(copies("Spark").size(), 1u);
    const float x = copies("Spark").front()->transform().position().x;
    // The shot's front is half a unit ahead of its centre, so it meets the wall with the centre at
    // 9.5 - 0.5 = 9. The band around 9 leaves room for the distance flown before the contact is
    // noticed.
    EXPECT_GT(x, 8.5f);
    EXPECT_LT(x, 10.0f);
    EXPECT_LT(glm::distance(copies("Spark").front()->transform().forward(), engine::kRight), 1e-4f);
}

TEST_F(ProjectileTest, ABombShotExplodesOnceAtAWall) {
    const std::string bomb = R"({"bombHit": {"enabled": true, "radius": 3, "effect": "template:Boom"},
                                 "sideTag": "Player", "totalDamage": 25})";
    // Both walls have their near face at x = 5.5, so the shot reaches them together, with its
    // centre near x = 5. From there the guard is 2 units away along X and 2 along Z, about 2.8 in
    // all and inside the radius of 3. One explosion takes 25 and leaves 75; a second would leave
    // 50.
    scene(list({shot("[0, 1, 0]", R"({"type": "BulletShotC"})", bomb), wall("WallA", "[6, 1, 0]"),
                wall("WallB", "[6, 1, 0.5]"),
                R"({"name": "Guard", "tag": "Enemy", "position": [7, 1, 2], "components": [
                     {"type": "CharacterStatus", "health": 100, "destroyOnDeath": false}]})"}));
    hw.stepSeconds(0.5);
    EXPECT_FALSE(object("Shot"));
    EXPECT_EQ(get<engine::CharacterStatus>("Guard").health, 75);
    EXPECT_EQ(copies("Boom").size(), 1u);
    EXPECT_EQ(copies("Spark").size(), 1u);
}

TEST_F(ProjectileTest, ASecondWallContactBeforeRemovalShowsTheHitEffectButDoesNotExplodeAgain) {
    const std::string bomb = R"({"bombHit": {"enabled": true, "radius": 3, "effect": "template:Boom"},
                                 "sideTag": "Player", "totalDamage": 25})";
    // The walls are 20 units off on either side, too far for the shot to touch in the frame or so
    // that it flies. The two direct calls are therefore the only contacts, and the guard, 1 unit
    // from the start, is well within the blast.
    scene(list({shot("[0, 1, 0]", R"({"type": "BulletShotC"})", bomb), wall("WallA", "[20, 1, 0]"),
                wall("WallB", "[-20, 1, 0]"),
                R"({"name": "Guard", "tag": "Enemy", "position": [1, 1, 0], "components": [
                     {"type": "CharacterStatus", "health": 100, "destroyOnDeath": false}]})"}));
    // Both contacts within one physics step, as when the shot reaches a corner.
    auto& bullet = get<BulletShotC>("Shot");
    bullet.OnTriggerEnter(get<engine::BoxCollider>("WallA"));
    bullet.OnTriggerEnter(get<engine::BoxCollider>("WallB"));
    EXPECT_EQ(get<engine::CharacterStatus>("Guard").health, 75);
    EXPECT_EQ(copies("Boom").size(), 1u);
    EXPECT_EQ(copies("Spark").size(), 2u);
    // Removal waits for the end of the frame, so the second contact above still had a shot to act
    // on, and one step is needed before the shot is gone.
    hw.step();
    EXPECT_FALSE(object("Shot")) << "removed at the end of the frame";
}

TEST_F(ProjectileTest, ADelayedShotStandsStillThenFliesForItsDuration) {
    scene(list({shot("[0, 1, 0]", R"({"type": "DelayBulletMove"})")}));
    engine::Ref<engine::GameObject> s = object("Shot");
    const double started = now() - hw.world().time().deltaTime;
    stepUntil(started, 0.95);
    EXPECT_FALSE(s->GetComponent<DelayBulletMove>()->moving);
    EXPECT_NEAR(s->transform().position().x, 0.0f, 1e-5f);
    stepUntil(started, 1.5);
    EXPECT_TRUE(s->GetComponent<DelayBulletMove>()->moving);
    // The shot waits for about a second before it flies, so at 1.5 s it has been moving for half a
    // second: 20 * 0.5 = 10.
    EXPECT_NEAR(s->transform().position().x, 10.0f, 0.5f);
    stepUntil(started, 1.97);
    ASSERT_TRUE(s);
    stepUntil(started, 2.05);
    EXPECT_FALSE(s) << "gone a second after it began to fly";
}

TEST_F(ProjectileTest, ADelayedShotTouchingAWallWhileWaitingEndsWhereItStands) {
    // The wall's near face is at 0.8 - 0.5 = 0.3 and the shot reaches to 0.5, so the two overlap
    // from the start, long before the shot would move.
    scene(list({shot("[0, 1, 0]", R"({"type": "DelayBulletMove"})"), wall("Wall", "[0.8, 1, 0]")}));
    hw.stepSeconds(0.1);
    EXPECT_FALSE(object("Shot"));
    ASSERT_EQ(copies("Spark").size(), 1u);
    EXPECT_LT(glm::distance(copies("Spark").front()->transform().position(), engine::Vec3(0, 1, 0)), 1e-4f);
}

namespace {
// Faces +X, as the shots do. It is kinematic, so it stays where a test puts it, and its box is
// small enough to keep clear of the shot and the wall.
const std::string kRider = R"({"name": "Rider", "position": [3, 0, 7], "rotation": [0, 90, 0], "components": [
    {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]})";
}

TEST_F(ProjectileTest, ARidingShotAttachesToItsShooterOnTheShootersDepthAndGoesAfterItsDuration) {
    scene(list({kRider, shot("[5, 1, 2]", R"({"type": "BulletSetParentC"})", R"({"shooter": "@Rider"})")}));
    engine::Ref<engine::GameObject> s = hw.world().findByPath("Rider/Shot");
    ASSERT_TRUE(s) << "attached to the shooter";
    const double started = now() - hw.world().time().deltaTime;
    // Attaching changes the depth alone: the shot was written at z = 2 and takes the rider's 7,
    // while x = 5 and y = 1 stay as they were.
    EXPECT_LT(glm::distance(s->transform().position(), engine::Vec3(5, 1, 7)), 1e-4f);

    engine::Transform& rider = object("Rider")->transform();
    rider.setPosition({5, 0, 7});
    rider.setRotation(engine::eulerDegrees({0, 180, 0}));
    EXPECT_LT(glm::distance(s->transform().forward(), -engine::kForward), 1e-4f) << "turns with it";
    // On attaching, the shot was 5 - 3 = 2 units ahead of the rider and 1 above it. The rider now
    // stands at (5, 0, 7) facing -Z, so 2 units ahead is z = 7 - 2 = 5.
    EXPECT_LT(glm::distance(s->transform().position(), engine::Vec3(5, 1, 5)), 1e-4f) << "and moves with it";
    stepUntil(started, 0.97);
    ASSERT_TRUE(s);
    stepUntil(started, 1.03);
    EXPECT_FALSE(s);
}

TEST_F(ProjectileTest, AForcedRotationHoldsOnlyUntilTheShooterTurns) {
    scene(list({kRider, shot("[5, 1, 2]", R"({"type": "BulletSetParentC", "setRotation": true,
                                              "rotationSetTo": [0, 45, 0]})",
                             R"({"shooter": "@Rider"})")}));
    engine::Transform& s = hw.world().findByPath("Rider/Shot")->transform();
    EXPECT_NEAR(s.eulerAngles().y, 45.0f, 1e-3f);
    object("Rider")->transform().setRotation(engine::eulerDegrees({0, 180, 0}));
    // The forced 45 degrees were 45 less than the rider's 90. The shot keeps that offset as a
    // child, so when the rider turns to 180 it ends up at 180 - 45 = 135.
    EXPECT_NEAR(s.eulerAngles().y, 135.0f, 1e-3f);
}

TEST_F(ProjectileTest, ARidingShotStopsAtAWallUnlessItPenetrates) {
    for (const bool penetrate : {false, true}) {
        const std::string behaviour =
            R"({"type": "BulletSetParentC", "penetrate": )" + std::string(penetrate ? "true" : "false") + "}";
        // The wall stands where the shot will be after attaching, at z = 7, and not where the
        // scene places it, at z = 2. Contact therefore comes from riding along with the shooter.
        scene(list(
            {kRider, shot("[5, 1, 2]", behaviour, R"({"shooter": "@Rider"})"), wall("Wall", "[5, 1, 7]")}));
        // Taken before any stepping, while the shot can still be found by its path.
        engine::Ref<engine::GameObject> s = hw.world().findByPath("Rider/Shot");
        // 0.9 s is inside the shot's duration of a second and 0.9 + 0.2 = 1.1 s is past it, so the
        // first check sees the wall's effect and the last one the normal end.
        hw.stepSeconds(0.9);
        EXPECT_EQ(static_cast<bool>(s), penetrate);
        EXPECT_EQ(copies("Spark").size(), penetrate ? 0u : 1u);
        hw.stepSeconds(0.2);
        EXPECT_FALSE(s) << "a penetrating shot lives its full duration";
    }
}

TEST_F(ProjectileTest, AChildShotTakesItsMastersDamageAndSideButKeepsItsShooter) {
    scene(list({R"({"name": "Hero"})", R"({"name": "Master", "components": [
                   {"type": "ProjectileStatus", "totalDamage": 40, "sideTag": "Enemy"}]})",
                R"({"name": "Child", "components": [
                   {"type": "ProjectileStatus", "totalDamage": 5, "sideTag": "Player", "shooter": "@Hero"},
                   {"type": "BulletChildGetDamageC", "master": "@Master"}]})"}));
    // No stepping is needed, as the copy has been made by the time scene() returns. Master and
    // child start with different damage and sides, so the values show which one won.
    const auto& child = get<engine::ProjectileStatus>("Child");
    EXPECT_EQ(child.totalDamage, 40);
    EXPECT_EQ(child.sideTag, "Enemy");
    EXPECT_EQ(child.shooter.get(), object("Hero"));
}

TEST_F(ProjectileTest, AutoAddForcePushesOnceAlongItsWorldDirection) {
    scene(list({R"({"name": "Crate", "rotation": [0, 90, 0], "components": [
                   {"type": "Rigidbody", "mass": 100, "useGravity": false}, {"type": "AutoAddForce"}]})",
                R"({"name": "Pusher", "components": [{"type": "AutoAddForce", "force": 50, "target": "@Ball",
                   "direction": [1, 0, 0]}]})",
                R"({"name": "Ball", "components": [{"type": "Rigidbody", "mass": 10, "useGravity": false}]})",
                R"({"name": "Loose", "components": [{"type": "AutoAddForce"}]})"}));
    hw.stepSeconds(0.2);
    const engine::Vec3 crate = get<engine::Rigidbody>("Crate").velocity();
    // A force of 3500 for one step of 0.02 s on a mass of 100 gives a speed of 3500 * 0.02 / 100 =
    // 0.7 along -Z. The crate is turned by 90 degrees, so a push in its own frame would have sent
    // it along X instead.
    EXPECT_LT(glm::distance(crate, engine::Vec3(0, 0, -3500.0f * 0.02f / 100)), 1e-3f)
        << "world direction, whatever the object's facing";
    // A force applied again in later steps would keep adding speed during this half second.
    hw.stepSeconds(0.5);
    EXPECT_LT(glm::distance(get<engine::Rigidbody>("Crate").velocity(), crate), 1e-4f) << "once";
    // The pusher has no body of its own; its force goes to the target, giving 50 * 0.02 / 10 =
    // 0.1.
    EXPECT_LT(glm::distance(get<engine::Rigidbody>("Ball").velocity(), engine::Vec3(50 * 0.02f / 10, 0, 0)),
              1e-3f);
    EXPECT_TRUE(object("Loose")) << "no body to push: nothing happens";
}

TEST_F(ProjectileTest, ADamageAreaHurtsTheBullOnEachEntryOnly) {
    scene(
        list({R"({"name": "Lava", "position": [0, 0, 10], "components": [
                   {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, {"type": "DamageAreaC"}]})",
              R"({"name": "Bull", "tag": "Player", "components": [{"type": "Rigidbody", "isKinematic": true},
                   {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "CharacterStatus", "maxHealth": 200,
                   "health": 200}]})",
              R"({"name": "Guard", "tag": "Enemy", "components": [{"type": "Rigidbody", "isKinematic": true},
                   {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "CharacterStatus"}]})"}));
    // The lava's box covers z from 8 to 12, so 10 is inside it and 0 is outside. The steps after
    // each move give the physics time to notice the change.
    auto enter = [&](const std::string& who, float z) {
        object(who)->transform().setPosition({0, 0, z});
        hw.stepSeconds(0.2);
    };
    enter("Bull", 10);
    // Each entry costs 50, so the bull goes from 200 to 150 and, after leaving and coming back, to
    // 100.
    EXPECT_EQ(get<engine::CharacterStatus>("Bull").health, 150);
    hw.stepSeconds(0.5);
    EXPECT_EQ(get<engine::CharacterStatus>("Bull").health, 150) << "staying does no more damage";
    enter("Bull", 0);
    enter("Bull", 10);
    EXPECT_EQ(get<engine::CharacterStatus>("Bull").health, 100) << "entering again does";
    // The guard goes in the same way but is tagged "Enemy", and it keeps its full health.
    enter("Guard", 10);
    EXPECT_EQ(get<engine::CharacterStatus>("Guard").health, 100);
}

TEST_F(ProjectileTest, ProjectileBehavioursNeedTheirStatusAndBodyInTheScene) {
    // "Bare" has neither a status nor a body. "Orphan" has a status of its own but names no master
    // to take damage from.
    const auto file = content.write("scenes/Broken.json", R"({"objects": [
        {"name": "Bare", "components": [{"type": "BulletShotC"}, {"type": "DelayBulletMove"}]},
        {"name": "Orphan", "components": [{"type": "ProjectileStatus"}, {"type": "BulletChildGetDamageC"}]}]})");
    const std::vector<std::string> problems = hw.world().loader().check(file);
    // Both pieces of text must occur in the same message, so a problem of one object cannot pass
    // for that of another.
    auto has = [&](const std::string& where, const std::string& what) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(where) != std::string::npos && p.find(what) != std::string::npos;
        });
    };
    // The pattern stops after the dot, so it fixes the object and the component but not which
    // field the message names.
    EXPECT_TRUE(has("\"Bare\": field \"BulletShotC.", "ProjectileStatus"));
    EXPECT_TRUE(has("\"Bare\": field \"BulletShotC.", "Rigidbody"));
    EXPECT_TRUE(has("\"Bare\": field \"DelayBulletMove.", "Rigidbody"));
    EXPECT_TRUE(has("\"Orphan\": field \"BulletChildGetDamageC.master\"", "ProjectileStatus"));
}
