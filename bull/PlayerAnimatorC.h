#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

#include <memory>
#include <string>
#include <vector>

// The player's bull: reads the joystick every frame, moves, turns and jumps the bull, picks the
// animation that fits the stick and the bull's action, and carries the three head attacks and the
// shots they release. Its buttons call the public operations.
class PlayerAnimatorC final : public engine::Component {
    COMPONENT(PlayerAnimatorC)

public:
    float moveHorizontal = 0.0f;  // stick read this frame, -1 left .. 1 right
    float moveVertical = 0.0f;    // stick read this frame, -1 back .. 1 forward
    float SpeedPlayer = 0.0f;     // forward speed; the walk-or-run choice replaces it
    float PlayerRotation = 70.0f; // turn rate, degrees per second
    float FwdId = 0.3f;           // the four dead-zone thresholds; a value exactly on one is inside
    float BckId = -0.3f;
    float LftId = -0.3f;
    float RgtId = 0.3f;
    float maxSpeed = 0.0f; // run speed, read from the saved "maxSpeed" when the bull first runs
    float walkSpeed = 0.0f;
    float JumpHeight = 0.0f; // rise speed during a jump
    engine::Ref<engine::Animator> anim;
    std::shared_ptr<engine::AnimationClip> JumpAnim;       // its length keeps gravity off
    std::shared_ptr<engine::AnimationClip> jumpattackanim; // its length is the jump attack's
    std::shared_ptr<engine::AnimationClip> runAttackanim;  // its length is the run attack's
    bool isBoosterActive = false;
    bool isJumping = false; // ends only on touching "Terrain"
    bool isAttacking = false;
    bool runAttack = false;
    bool jumpattack = false;
    int walkID = 0;
    int lookwalkID = 0;
    std::vector<engine::Ref<engine::GameObject>> melee; // shots: 0 standing, 1 jump, 2 run attack
    engine::Ref<engine::Transform> AttackPoint;         // where shots are released, facing its way
    int str = 0;                                        // physical attack handed to shots
    int matk = 0;                                       // magic attack handed to shots
    bool atkOncerunatk = false;                         // this run attack has started its animation and shot
    bool atkOncejumpatk = false;                        // this jump attack has started its animation and shot
    engine::Ref<engine::Button> walkHighlight;          // its image is grey while the walk mode is selected
    engine::Ref<engine::Button> LookHighlight; // its image is grey while the look-round mode is selected

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Buttons.
    void BoostPlayer();
    void iswalkBtn();
    void isLookBtn();
    void Jumping();
    void Attack1Func();
    void AttackWhileRunningFunc();
    void AttackWhileJump();

    // Moves and turns the bull for this frame, then runs FixAnim.
    void PlayerMovementFunct();
    // Requests this frame's animation state, then runs the attack step.
    void FixAnim();
    void onWalk_Run();
    // Plays `WalkAnim` at walkSpeed with the booster off, `RunAnim` at maxSpeed with it on.
    void CheckAnimToPlayFunc(const std::string& WalkAnim, const std::string& RunAnim);
    void CheckSelectedButton();
    // Copies shot template `i` at the attack point and hands it the bull's attack values.
    void MyBullet(int i);

    // Timed routines started by name; the first step of each runs at once.
    engine::Routine Wait_JumpGravity();
    engine::Routine AttackCoRoutine();
    engine::Routine Wait_runAttack();
    engine::Routine Wait_JumpAttack();
    // A jump or an attack under way: no new attack starts.
    bool attackBlocked() const;

private:
    // Shot timers: each releases its shot once, whether or not its attack is still under way.
    engine::Routine Wait_Bullet1();
    engine::Routine Wait_Bullet2();
    engine::Routine Wait_Bullet3();
    void attackStep();
    void moveLocal(const engine::Vec3& displacement);
    // How far the body can go along the ground in `direction` (unit, horizontal) before it meets a
    // wall, up to `distance`; `wall` gets the wall's normal when it meets one.
    float roomAhead(const engine::Vec3& from, const engine::Vec3& direction, float distance,
                    engine::Vec3& wall);

    engine::Ref<engine::Rigidbody> body_;
};
