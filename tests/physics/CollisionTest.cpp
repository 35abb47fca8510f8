/*
 * Checks which collision and trigger reports bodies receive, and how IgnoreCollision changes them.
 * The tests place bodies, let simulated time pass and compare the log kept for each object with
 * the exact lines expected, so a repeated report fails as surely as a missing one.
 */
#include "tests/physics/PhysicsFixture.h"

using engine::Vec3;
using Lines = std::vector<std::string>;

namespace {

TEST_F(PhysicsTest, FallingBodyReportsOneCollisionWithTheGround) {
    engine::BoxCollider& ground = box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    // The tags are set before any time passes, because the logged lines carry the other object's
    // tag.
    ground.gameObject().tag = "Terrain";
    engine::Rigidbody& body = ball("Ball", Vec3(0, 3, 0));
    body.gameObject().tag = "Player";
    seconds(0.5f);
    EXPECT_TRUE(log(body).lines.empty()) << "still falling";
    seconds(3.5f); // lands, settles, rests
    // The ball has been lying on the ground for some of this time, so a single line shows that a
    // lasting contact is not reported again.
    EXPECT_EQ(log(body).lines, (Lines{"hit Ground (Terrain)"}));
    EXPECT_EQ(log(ground).lines, (Lines{"hit Ball (Player)"})) << "both sides are told";
}

TEST_F(PhysicsTest, EveryNewContactIsReportedOnce) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    engine::Rigidbody& a = ball("A", Vec3(-2, 0.5f, 0), 0.5f);
    engine::Rigidbody& b = ball("B", Vec3(2, 0.5f, 0), 0.5f);
    // The balls get their ground contact over with first, which puts that line ahead of the
    // meeting in both logs.
    seconds(0.5f);
    a.setVelocity(Vec3(4, 0, 0));
    b.setVelocity(Vec3(-4, 0, 0));
    // They start 4 apart and close at 4 + 4 = 8 a second, so they meet well within the second.
    seconds(1);
    EXPECT_EQ(log(a).lines, (Lines{"hit Ground (Untagged)", "hit B (Untagged)"}));
    EXPECT_EQ(log(b).lines, (Lines{"hit Ground (Untagged)", "hit A (Untagged)"}));
}

TEST_F(PhysicsTest, IgnoredPairsPassThroughEachOther) {
    engine::Rigidbody& a = ball("A", Vec3(-2, 5, 0), 0.5f, false);
    engine::Rigidbody& b = ball("B", Vec3(2, 5, 0), 0.5f, false);
    auto& ca = *a.gameObject().GetComponent<engine::Collider>();
    auto& cb = *b.gameObject().GetComponent<engine::Collider>();
    physics().IgnoreCollision(ca, cb);
    a.setVelocity(Vec3(4, 0, 0));
    b.setVelocity(Vec3(-4, 0, 0));
    seconds(1);
    // Ball A covers 4 units in one second, from -2 to 2, and B does the reverse. Each ends where
    // the other began, which is only possible if they passed through each other.
    EXPECT_NEAR(at(a).x, 2.0f, 0.01f);
    EXPECT_NEAR(at(b).x, -2.0f, 0.01f);
    EXPECT_TRUE(log(a).lines.empty());
    // Restored, they meet on the way back.
    physics().IgnoreCollision(ca, cb, false);
    a.setVelocity(Vec3(-4, 0, 0));
    b.setVelocity(Vec3(4, 0, 0));
    seconds(1);
    EXPECT_EQ(log(a).lines, (Lines{"hit B (Untagged)"}));
    EXPECT_GT(at(a).x, at(b).x) << "they bounced back apart instead of passing";
}

TEST_F(PhysicsTest, IgnoringTakesEffectWhileTouchingAndOutlivesDisabling) {
    engine::BoxCollider& gate = box("Gate", Vec3(0, 5, 0), Vec3(2, 2, 2), true);
    engine::Rigidbody& body = ball("Ball", Vec3(0, 5, 0), 0.5f, false);
    auto& collider = *body.gameObject().GetComponent<engine::Collider>();
    steps(2);
    ASSERT_EQ(log(gate).changes(), (Lines{"enter Ball"}));
    // The pair already overlaps, so ignoring it has to end it with an exit, although nothing
    // moved.
    physics().IgnoreCollision(gate, collider);
    steps(2);
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Ball", "exit Ball"}));
    // Switching the collider off and on must not drop the ignored pair; if it did, the steps that
    // follow would bring a new enter.
    collider.setEnabled(false);
    collider.setEnabled(true);
    steps(5);
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Ball", "exit Ball"})) << "still ignored";
    // The ball never left the gate, so lifting the ignore is enough to make the pair enter again.
    physics().IgnoreCollision(gate, collider, false);
    steps(2);
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Ball", "exit Ball", "enter Ball"}));
}

}
