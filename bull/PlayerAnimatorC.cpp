/*
 * Turns stick input and button calls into the bull's movement, animation and shots. Update reads
 * the stick, applies the jump's lift, then moves and turns the bull, and last picks an animation,
 * which also sets the forward speed for the next frame. Buttons mostly set flags or start timed
 * routines; the flags decide what may move, animate or start. A run or jump attack passes through
 * two stages: its routine raises a flag, and the frame update then starts the animation and the
 * shot timer once.
 */
#include "bull/PlayerAnimatorC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/ProjectileStatus.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {

constexpr engine::Color kSelected{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kUnselected{1.0f, 1.0f, 1.0f, 1.0f};
// MyBullet is called with 0, 1 and 2, so `melee` needs at least this many entries.
constexpr std::size_t kShotTemplates = 3;

void recolour(engine::Button& button, bool selected) {
    if (button.targetGraphic) button.targetGraphic->color = selected ? kSelected : kUnselected;
}

}

// The names given to StartCoroutine as strings are listed here with METHOD, so renaming such a
// routine means changing both places. The shot timers are started by direct call and aren't
// listed.
const engine::TypeInfo& PlayerAnimatorC::describe() {
    using P = PlayerAnimatorC;
    static const engine::TypeInfo info =
        engine::TypeBuilder<P>()
            .FIELD(moveHorizontal)
            .FIELD(moveVertical)
            .FIELD(SpeedPlayer)
            .FIELD(PlayerRotation)
            .FIELD(FwdId)
            .FIELD(BckId)
            .FIELD(LftId)
            .FIELD(RgtId)
            .FIELD(maxSpeed)
            .FIELD(walkSpeed)
            .FIELD(JumpHeight)
            .FIELD(anim)
            .required()
            .FIELD(JumpAnim)
            .required()
            .FIELD(jumpattackanim)
            .required()
            .FIELD(runAttackanim)
            .required()
            .FIELD(isBoosterActive)
            .FIELD(isJumping)
            .FIELD(isAttacking)
            .FIELD(runAttack)
            .FIELD(jumpattack)
            .FIELD(walkID)
            .FIELD(lookwalkID)
            .FIELD(melee)
            .FIELD(AttackPoint)
            .required()
            .FIELD(str)
            .FIELD(matk)
            .FIELD(atkOncerunatk)
            .FIELD(atkOncejumpatk)
            .FIELD(walkHighlight)
            .FIELD(LookHighlight)
            .METHOD(BoostPlayer)
            .METHOD(iswalkBtn)
            .METHOD(isLookBtn)
            .METHOD(Jumping)
            .METHOD(Attack1Func)
            .METHOD(AttackWhileRunningFunc)
            .METHOD(AttackWhileJump)
            .METHOD(Wait_JumpGravity)
            .METHOD(AttackCoRoutine)
            .METHOD(Wait_runAttack)
            .METHOD(Wait_JumpAttack)
            .validate([](P& p, engine::ValidationContext& v) {
                if (p.melee.size() < kShotTemplates)
                    v.error("melee", "needs three shot templates: standing, jump and run attack");
                // Checks entries beyond the third as well, so a spare slot can't be left unset.
                for (std::size_t i = 0; i < p.melee.size(); ++i)
                    if (!p.melee[i] || !p.melee[i]->GetComponent<engine::ProjectileStatus>())
                        v.error("melee[" + std::to_string(i) + "]", "must be a shot with a ProjectileStatus");
                if (!p.gameObject().GetComponent<engine::Rigidbody>())
                    v.error("gameObject", "the bull needs a Rigidbody on its own object");
                // The mode buttons sit on the play scene's controls, which the bull's template
                // cannot name; the scene that places the bull must.
                if (v.inTemplate()) return;
                if (!p.walkHighlight) v.error("walkHighlight", "the walk-mode button is required");
                if (!p.LookHighlight) v.error("LookHighlight", "the look-round-mode button is required");
            })
            .build();
    return info;
}

void PlayerAnimatorC::Awake() {
    body_ = gameObject().GetComponent<engine::Rigidbody>();
}

void PlayerAnimatorC::Start() {
    // Replaces a `maxSpeed` set in the scene with the saved value.
    maxSpeed = world().prefs().get(PrefKeys::MaxSpeed);
}

void PlayerAnimatorC::Update() {
    const engine::Input* input = world().system<engine::Input>();
    // Without an input system the stick reads as centred and the bull idles.
    moveHorizontal = input ? input->GetAxis("Horizontal") : 0.0f;
    moveVertical = input ? input->GetAxis("Vertical") : 0.0f;
    // The lift lasts as long as `isJumping`, not just while gravity is off. With JumpHeight 4 and
    // a 0.02 second frame the bull rises 0.08 and drifts 0.03 forward.
    if (isJumping) {
        const float dt = world().time().deltaTime;
        moveLocal(engine::kUp * JumpHeight * dt);
        moveLocal(engine::kForward * 1.5f * dt);
    }
    PlayerMovementFunct();
}

namespace {

// The body seen by the wall test: spheres along its length, as wide as it is, clear of the ground.
constexpr float kProbeRadius = 0.55f;
// With radius 0.55 the spheres start 0.25 above the bull's origin, so flat ground and low edges
// pass beneath them.
constexpr float kProbeHeight = 0.8f;
// Centres are 0.75 apart, less than the 1.1 diameter, so the spheres overlap; together they reach
// from 1.2 behind the origin to 1.4 ahead.
constexpr float kProbeAlong[] = {-0.65f, 0.1f, 0.85f};
// Gap kept between body and wall, so that the next cast doesn't begin in contact.
constexpr float kSkin = 0.02f;

}

float PlayerAnimatorC::roomAhead(const engine::Vec3& from, const engine::Vec3& direction, float distance,
                                 engine::Vec3& wall) {
    auto* physics = world().system<engine::Physics>();
    if (!physics) return distance;
    // Shrinks to the nearest steep hit of the three casts, and `wall` follows that same hit. If
    // nothing is hit, `wall` is left as the caller set it.
    float room = distance;
    for (float along : kProbeAlong) {
        const engine::Vec3 origin = from + engine::kUp * kProbeHeight + transform().forward() * along;
        engine::RaycastHit hit;
        // Ground and ramps (faces turned up) carry the bull; only steep faces stop it.
        if (physics->SphereCast(origin, kProbeRadius, direction, hit, distance + kSkin) &&
            hit.normal.y < 0.5f && hit.distance - kSkin < room) {
            // The cast reached one skin further than the step, and the skin comes off again here:
            // a hit at 0.07 leaves room for 0.05. A normal with y below 0.5 means a face steeper
            // than 60 degrees.
            room = std::max(0.0f, hit.distance - kSkin);
            wall = glm::normalize(engine::Vec3{hit.normal.x, 0.0f, hit.normal.z});
        }
    }
    return room;
}

// Moves the bull by a step in its own frame. The rigid body alone would let a running bull press
// deep into a wall, and at race speed through it: a step along the ground that meets a wall stops
// at it and slides along it with what is left.
void PlayerAnimatorC::moveLocal(const engine::Vec3& displacement) {
    const engine::Vec3 step = transform().TransformDirection(displacement);
    engine::Vec3 flat{step.x, 0.0f, step.z};
    // The vertical part is applied at once and without a wall test; only the flat part goes
    // through the casts.
    engine::Vec3 at = transform().position() + engine::Vec3{0.0f, step.y, 0.0f};
    // The first pass goes up to a wall and the second slides along it. If the slide meets another
    // wall, as in a corner, what is left of the step is dropped.
    for (int pass = 0; pass < 2; ++pass) {
        const float length = glm::length(flat);
        // Also keeps the division below away from a zero length.
        if (length < 1e-6f) break;
        const engine::Vec3 direction = flat / length;
        engine::Vec3 wall{0.0f};
        const float room = roomAhead(at, direction, length, wall);
        at += direction * room;
        if (room >= length) break;
        flat = direction * (length - room);
        // Removes the part that points into the wall. A 0.1 step along (0.6, 0, 0.8) with room
        // 0.04 leaves (0.036, 0, 0.048); against the normal (0, 0, -1) that becomes (0.036, 0, 0).
        flat -= wall * glm::dot(flat, wall);
    }
    transform().setPosition(at);
}

void PlayerAnimatorC::PlayerMovementFunct() {
    const float dt = world().time().deltaTime;
    // Backing off is a fixed, slow 2 units a second whatever the speeds.
    if (moveVertical > FwdId) moveLocal(engine::kForward * SpeedPlayer * dt);
    if (moveVertical < BckId) moveLocal(-engine::kForward * 2.0f * dt);
    // Turning also shifts the bull sideways by 1 unit a second. At the default 70 degrees a
    // second, a 0.02 second frame gives 0.02 units and 1.4 degrees.
    if (moveHorizontal > RgtId) {
        moveLocal(engine::kRight * dt);
        transform().Rotate({0.0f, PlayerRotation * dt, 0.0f});
    }
    if (moveHorizontal < LftId) {
        moveLocal(-engine::kRight * dt);
        transform().Rotate({0.0f, -PlayerRotation * dt, 0.0f});
    }
    // Comes after the moves, so a speed chosen here first counts in the next frame.
    FixAnim();
}

void PlayerAnimatorC::FixAnim() {
    const float H = moveHorizontal, V = moveVertical;
    const bool free = !isJumping && !isAttacking;
    const bool centred = H == 0.0f && V == 0.0f;
    const bool forward = V > FwdId;
    // Strict on both sides: with V exactly 0.3 at the default thresholds, neither `forward` nor
    // `turnBand` holds, so a sideways stick turns the bull without a new animation request.
    const bool turnBand = BckId < V && V < FwdId;
    const bool back = V < FwdId && V < BckId;
    // Every test that holds makes its request; the last one made is the one that shows.
    if (centred && free) anim->Play("Idle");
    if (forward && LftId < H && H < RgtId && free) onWalk_Run();
    if (forward && H > RgtId && H > LftId && free) onWalk_Run();
    if (forward && H < RgtId && H < LftId && free) onWalk_Run();
    if (H > RgtId && turnBand && free) anim->Play("Turn Right");
    if (H < LftId && turnBand && free) anim->Play("Turn Left");
    // The one request that may cut the standing attack short: backing off with any sideways push.
    if (V < BckId && !isJumping && (H != 0.0f || !isAttacking)) anim->Play("Walk Back");
    if (H > RgtId && back && free) anim->Play("Walk Back");
    if (H < LftId && back && free) anim->Play("Walk Back");
    if (centred) return;
    attackStep();
}

void PlayerAnimatorC::onWalk_Run() {
    // During a run or jump attack neither passes, so the attack's animation plays out.
    const bool attackAnimating = runAttack || jumpattack;
    // While both mode values are 0, as they are by default, nothing is played here and SpeedPlayer
    // keeps its value.
    if (walkID == 1 && !attackAnimating) CheckAnimToPlayFunc("Walk", "Run");
    if (lookwalkID == 1 && !attackAnimating) CheckAnimToPlayFunc("Walk Look Round", "Runing Look Round");
}

void PlayerAnimatorC::CheckAnimToPlayFunc(const std::string& WalkAnim, const std::string& RunAnim) {
    anim->Play(isBoosterActive ? RunAnim : WalkAnim);
    SpeedPlayer = isBoosterActive ? maxSpeed : walkSpeed;
}

void PlayerAnimatorC::attackStep() {
    // Runs only with the stick off-centre, so a run or jump attack begun with the stick released
    // waits for the stick to move before it animates and shoots.
    if (runAttack) {
        // This is reached every frame of the attack, so the `atkOncerunatk` latch limits it to one
        // animation start and one shot.
        if (!jumpattack && !atkOncerunatk) {
            anim->Play("Runing Head Attack Left");
            StartCoroutine(Wait_Bullet3());
            atkOncerunatk = true;
        }
        return;
    }
    if (jumpattack && !atkOncejumpatk) {
        anim->Play("Attack Jumping Head");
        StartCoroutine(Wait_Bullet2());
        atkOncejumpatk = true;
    }
}

// Both button references must be set, which the validator demands of a bull placed in a scene.
void PlayerAnimatorC::CheckSelectedButton() {
    recolour(*LookHighlight, lookwalkID == 1);
    recolour(*walkHighlight, walkID == 1);
}

void PlayerAnimatorC::BoostPlayer() {
    // Only flips the flag; speed and animation follow when onWalk_Run next makes its choice.
    isBoosterActive = !isBoosterActive;
}

void PlayerAnimatorC::iswalkBtn() {
    // The two mode values are switched as a pair, so choosing one mode drops the other.
    walkID = 1;
    lookwalkID = 0;
    CheckSelectedButton();
}

void PlayerAnimatorC::isLookBtn() {
    walkID = 0;
    lookwalkID = 1;
    CheckSelectedButton();
}

void PlayerAnimatorC::Jumping() {
    // Only a jump under way refuses a new one; an attack doesn't, and its shot timer keeps running
    // through the jump.
    if (!isJumping) StartCoroutine("Wait_JumpGravity");
}

engine::Routine PlayerAnimatorC::Wait_JumpGravity() {
    // Set before the first wait, so a second press in the same frame is already refused.
    isJumping = true;
    anim->Play("loop Jumping");
    if (body_) body_->useGravity = false;
    co_await engine::seconds(JumpAnim->length);
    // Never cancelled: a quick second jump gets its gravity back early, at this routine's end.
    if (body_) body_->useGravity = true;
}

void PlayerAnimatorC::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Terrain")) isJumping = false;
}

bool PlayerAnimatorC::attackBlocked() const {
    return isJumping || isAttacking || runAttack || jumpattack;
}

void PlayerAnimatorC::Attack1Func() {
    if (!attackBlocked()) StartCoroutine("AttackCoRoutine");
}

void PlayerAnimatorC::AttackWhileRunningFunc() {
    // Any forward or backward push counts, even 0.1, which is inside the default dead zone and
    // doesn't move the bull.
    if (!attackBlocked() && moveVertical != 0.0f) StartCoroutine("Wait_runAttack");
}

void PlayerAnimatorC::AttackWhileJump() {
    // Either axis is enough here, but not during a jump, since attackBlocked also tests
    // `isJumping`.
    if (!attackBlocked() && (moveHorizontal != 0.0f || moveVertical != 0.0f))
        StartCoroutine("Wait_JumpAttack");
}

engine::Routine PlayerAnimatorC::AttackCoRoutine() {
    isAttacking = true;
    anim->Play("Attack");
    // The shot leaves 0.6 seconds into the attack, about 0.85 before `isAttacking` clears.
    StartCoroutine(Wait_Bullet1());
    co_await engine::seconds(1.45f);
    isAttacking = false;
}

engine::Routine PlayerAnimatorC::Wait_runAttack() {
    runAttack = true;
    co_await engine::seconds(runAttackanim->length);
    // The latch is cleared together with the flag, with no wait between them, so the next run
    // attack can animate and shoot again.
    atkOncerunatk = false;
    runAttack = false;
}

engine::Routine PlayerAnimatorC::Wait_JumpAttack() {
    jumpattack = true;
    co_await engine::seconds(jumpattackanim->length);
    atkOncejumpatk = false;
    jumpattack = false;
}

engine::Routine PlayerAnimatorC::Wait_Bullet1() {
    co_await engine::seconds(0.6f);
    MyBullet(0);
}

engine::Routine PlayerAnimatorC::Wait_Bullet2() {
    // Counted from the moment attackStep starts the animation, not from the button press.
    co_await engine::seconds(0.9f);
    MyBullet(1);
}

engine::Routine PlayerAnimatorC::Wait_Bullet3() {
    co_await engine::seconds(0.4f);
    MyBullet(2);
}

void PlayerAnimatorC::MyBullet(int i) {
    // The range test must come before `melee[i]` is read. A bad index, an unset template or an
    // unset AttackPoint simply yields no shot.
    if (i < 0 || static_cast<std::size_t>(i) >= melee.size() || !melee[i] || !AttackPoint) return;
    engine::GameObject& shot =
        world().Instantiate(*melee[i], AttackPoint->position(), AttackPoint->rotation());
    // `str` and `matk` are read at release, so a change made during the wind-up still counts for
    // this shot.
    if (auto* status = shot.GetComponent<engine::ProjectileStatus>())
        status->Setup(str, matk, "Player", gameObject());
}
