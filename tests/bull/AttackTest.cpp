/*
 * Presses attack buttons on the bull and checks, against simulated time, when flags change, which
 * animation plays and when a shot appears. Buttons set the attack flags at once, while the run and
 * jump attacks take up their animation in a later frame that sees the stick. Timed checks come in
 * pairs just before and just after the expected moment. Tests that loop over cases clear the flags
 * or reload, because an attack still under way blocks the next.
 */
#include "platform/framework/ProjectileStatus.h"
#include "tests/bull/BullFixture.h"

namespace {

class AttackTest : public BullTest {
protected:
    // isJumping is left out: it blocks attacks but is not one itself.
    bool anyAttack() { return bull().isAttacking || bull().runAttack || bull().jumpattack; }
};

}

TEST_F(AttackTest, TheStandingAttackShootsAfterSixTenthsAndAllowsTheNextAttackAfterItsHold) {
    press("Attack");
    const double pressed = now();
    EXPECT_TRUE(bull().isAttacking) << "set before the button returns";
    EXPECT_EQ(state(), "Attack");
    // The checks at 0.58 s and 0.62 s bracket the shot due at 0.6 s.
    stepUntil(pressed, 0.58);
    EXPECT_TRUE(copies("Stand").empty());
    stepUntil(pressed, 0.62);
    EXPECT_EQ(copies("Stand").size(), 1u);

    stepUntil(pressed, 1.42);
    EXPECT_TRUE(bull().isAttacking);
    // Pressed while the hold still runs. Had it counted, a second shot would appear near 1.42 +
    // 0.6 = 2.02 s, which is why the count is checked at 2.2 s.
    press("Attack");
    stepUntil(pressed, 1.47);
    EXPECT_FALSE(bull().isAttacking);
    stepUntil(pressed, 2.2);
    EXPECT_EQ(copies("Stand").size(), 1u) << "the press during the hold was ignored";

    press("Attack");
    EXPECT_TRUE(bull().isAttacking);
}

TEST_F(AttackTest, EveryAttackIsRefusedWhileJumpingOrWhileAnyAttackIsUnderWay) {
    // Pointers to members let one loop set each flag in turn; four blockers and three buttons make
    // twelve combinations.
    bool PlayerAnimatorC::*blockers[] = {&PlayerAnimatorC::isJumping, &PlayerAnimatorC::isAttacking,
                                         &PlayerAnimatorC::runAttack, &PlayerAnimatorC::jumpattack};
    const char* buttons[] = {"Attack", "RunAttack", "JumpAttack"};
    // Both axes are pushed, so the stick requirements of the run and jump attacks are met and only
    // the blocker can refuse them.
    stick(0.5f, 1);
    hw.step();
    for (bool PlayerAnimatorC::*blocker : blockers)
        for (const char* button : buttons) {
            bull().isJumping = bull().isAttacking = bull().runAttack = bull().jumpattack = false;
            bull().*blocker = true;
            press(button);
            // Adds the flags as 0 or 1. The blocker alone gives 1; an attack that raised another
            // flag would give 2.
            const int set = bull().isJumping + bull().isAttacking + bull().runAttack + bull().jumpattack;
            EXPECT_EQ(set, 1) << button << " started although another flag was set";
        }
}

TEST_F(AttackTest, TheRunAttackNeedsAnyVerticalStickAndTheJumpAttackAnyStick) {
    struct Case {
        const char* button;
        float h, v;
        bool starts;
    };
    // The run attack looks only at the vertical axis, so full sideways stick fails while -0.05
    // vertical is enough. The jump attack accepts either axis.
    const Case cases[] = {
        {"RunAttack", 0, 0, false},     {"RunAttack", 1, 0, false},  {"RunAttack", 0, 0.1f, true},
        {"RunAttack", 0, -0.05f, true}, {"JumpAttack", 0, 0, false}, {"JumpAttack", 0.1f, 0, true},
        {"JumpAttack", 0, -1, true},
    };
    for (const Case& c : cases) {
        // An attack started by the previous case would refuse this one, so each case begins with a
        // new bull.
        reload();
        stick(c.h, c.v);
        hw.step(); // the bull reads the stick in its frame; the button sees that reading
        press(c.button);
        EXPECT_EQ(anyAttack(), c.starts) << c.button << " at " << c.h << ", " << c.v;
    }
}

TEST_F(AttackTest, ARunAttackWithTheStickReleasedWaitsForTheStickToMove) {
    stick(0, 1);
    hw.step();
    press("RunAttack");
    const double pressed = now();
    // Released before the bull has a frame in which to see both the attack and the stick, so the
    // attack stays pending without an animation.
    stick(0, 0);
    stepUntil(pressed, 0.6);
    EXPECT_TRUE(bull().runAttack);
    EXPECT_EQ(state(), "Idle");
    EXPECT_TRUE(copies("Charge").empty());

    stick(0, 1);
    hw.step();
    // The shot's 0.4 s are measured from this frame, not from the press more than half a second
    // earlier.
    const double animated = now();
    EXPECT_EQ(state(), "Runing Head Attack Left");
    EXPECT_TRUE(bull().atkOncerunatk);
    stepUntil(animated, 0.38);
    EXPECT_TRUE(copies("Charge").empty());
    stepUntil(animated, 0.42);
    EXPECT_EQ(copies("Charge").size(), 1u) << "the shot counts from the animation's start";
}

TEST_F(AttackTest, ARunAttackThatNeverSeesTheStickPassesWithoutAnimationOrShot) {
    stick(0, 1);
    hw.step();
    press("RunAttack");
    stick(0, 0);
    // The attack lapses after its clip length even though no animation ran; the extra 0.5 s leaves
    // room for a late shot to show itself.
    hw.stepSeconds(kAttackClip + 0.5);
    EXPECT_FALSE(bull().runAttack);
    EXPECT_FALSE(bull().atkOncerunatk);
    EXPECT_TRUE(copies("Charge").empty());
}

TEST_F(AttackTest, AShortRunClipStillShootsFourTenthsAfterItsAnimationStarted) {
    // At 0.2 s the clip ends before the shot is due at 0.4 s, so the end of the attack must not
    // cancel the shot. It is assigned before the press so that this attack uses it.
    bull().runAttackanim = clip("short_run_attack", 0.2f);
    stick(0, 1);
    hw.step();
    press("RunAttack");
    hw.step();
    const double animated = now();
    EXPECT_EQ(state(), "Runing Head Attack Left");
    stepUntil(animated, 0.25);
    EXPECT_FALSE(bull().runAttack) << "the attack is over";
    stepUntil(animated, 0.42);
    EXPECT_EQ(copies("Charge").size(), 1u);
}

TEST_F(AttackTest, TheJumpAttackAnimatesAndShootsAfterNineTenths) {
    stick(0, 1);
    hw.step();
    press("JumpAttack");
    hw.step();
    const double animated = now();
    EXPECT_EQ(state(), "Attack Jumping Head");
    stepUntil(animated, 0.88);
    EXPECT_TRUE(copies("Leap").empty());
    stepUntil(animated, 0.92);
    EXPECT_EQ(copies("Leap").size(), 1u);
    // Just past the clip's length both the attack flag and its once-only marker must be clear.
    stepUntil(animated, kAttackClip + 0.05);
    EXPECT_FALSE(bull().jumpattack);
    EXPECT_FALSE(bull().atkOncejumpatk);
}

TEST_F(AttackTest, DuringARunAttackForwardAsksForNoWalkButATurnReplacesIt) {
    stick(0, 1);
    hw.step();
    press("RunAttack");
    // The stick stays forward for these frames, so a walk request would have replaced the attack's
    // animation by now.
    hw.stepSeconds(0.3);
    EXPECT_EQ(state(), "Runing Head Attack Left");
    stick(1, 0);
    hw.step();
    EXPECT_EQ(state(), "Turn Right");
}

TEST_F(AttackTest, BackingOffReplacesTheStandingAttackOnlyWithSidewaysStick) {
    struct Case {
        float h;
        const char* state;
    };
    // Straight back leaves the attack animation alone, while even 0.05 sideways is enough to
    // replace it. The attack flag survives in every case, since only the animation changes.
    for (const Case& c : {Case{0, "Attack"}, Case{0.05f, "Walk Back"}, Case{-1, "Walk Back"}}) {
        reload();
        press("Attack");
        stick(c.h, -1);
        hw.step();
        EXPECT_EQ(state(), c.state) << "sideways " << c.h;
        EXPECT_TRUE(bull().isAttacking);
    }
}

TEST_F(AttackTest, AShotIsCopiedAtTheAttackPointForThePlayerSideWithTheBullAsShooter) {
    // A turned and shifted bull makes the check meaningful: a shot left at the origin or with no
    // rotation would fail the comparison with the attack point.
    place().setRotation(engine::eulerDegrees({0, 90, 0}));
    place().setPosition({3, 0.5f, 4});
    const engine::Transform& point = *bull().AttackPoint;
    // Index 0 produces the Stand shot and index 2 the Charge shot, one copy for each call.
    bull().MyBullet(0);
    bull().MyBullet(2);
    ASSERT_EQ(copies("Stand").size(), 1u);
    ASSERT_EQ(copies("Charge").size(), 1u);
    engine::GameObject& stand = *copies("Stand").front();
    EXPECT_EQ(stand.transform().parent(), nullptr) << "a root object, not attached to the bull";
    EXPECT_LT(glm::distance(stand.transform().position(), point.position()), 1e-4f);
    EXPECT_LT(glm::distance(stand.transform().forward(), point.forward()), 1e-4f);
    EXPECT_EQ(stand.tag, "Action");

    // The damage is filled in on the copy from the bull's own stats, and which stat is used
    // depends on the shot: 12 for Stand, 3 for Charge.
    const auto& physical = *stand.GetComponent<engine::ProjectileStatus>();
    EXPECT_EQ(physical.sideTag, "Player");
    EXPECT_EQ(physical.shooter.get(), &bull().gameObject());
    EXPECT_EQ(physical.totalDamage, 12) << "str for a physical shot";
    EXPECT_EQ(copies("Charge").front()->GetComponent<engine::ProjectileStatus>()->totalDamage, 3)
        << "matk for a magic shot";
}
