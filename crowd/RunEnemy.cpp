/*
 * Sends a runner to a waypoint, where it cheers and faces the bull until the bull comes close,
 * then flips away and heads for the next one. The trigger callbacks set watchNowPlayer and
 * reachdPoint. Update reads them to start a flip, which schedules GoNow and GravityOn, and
 * LateUpdate copies the arm pose while the runner watches. A hit goes through OnDead, and revive
 * brings the runner back.
 */
#include "crowd/RunEnemy.h"

#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefKeys.h"

#include <array>
#include <string>

namespace {

// A waiting runner flips away from a bull strictly closer than this.
constexpr float kFlipDistance = 4.0f;

using Slot = engine::Ref<engine::GameObject> RunEnemy::*;
// Ties a skeleton bone to two members: boneSlot, which Start fills from the animator, and
// poseSlot, whose rotation LateUpdate copies. Pointers to members let one table serve every
// runner.
struct PosedBone {
    engine::HumanBone bone;
    Slot boneSlot;
    Slot poseSlot;
};
// Parents before children on each side: a child's world rotation is set after its parent's.
constexpr std::array<PosedBone, 6> kPosedBones{{
    {engine::HumanBone::RightUpperArm, &RunEnemy::RightupperArm, &RunEnemy::uperarm},
    {engine::HumanBone::RightLowerArm, &RunEnemy::RightLowerArm, &RunEnemy::lowrarmObject},
    {engine::HumanBone::RightHand, &RunEnemy::arm, &RunEnemy::armObject},
    {engine::HumanBone::LeftUpperArm, &RunEnemy::LeftUpperArm, &RunEnemy::Luperarm},
    {engine::HumanBone::LeftLowerArm, &RunEnemy::LeftLowerArm, &RunEnemy::LlowrarmObject},
    {engine::HumanBone::LeftHand, &RunEnemy::Leftarm, &RunEnemy::LarmObject},
}};

}

const engine::TypeInfo& RunEnemy::describe() {
    using R = RunEnemy;
    static const engine::TypeInfo info =
        engine::TypeBuilder<R>()
            .base<KnockdownRunner>()
            .FIELD(Dist)
            // Declared by the shared base, but chosen in the scene for a flag runner.
            .field<engine::Ref<engine::Animator>>("animator", &R::animator)
            .FIELD(isJumpd)
            .FIELD(watchNowPlayer)
            .FIELD(reachdPoint)
            .FIELD(ff)
            .FIELD(Flag)
            .FIELD(_adNext)
            .FIELD(Offset)
            .FIELD(uperarm)
            .FIELD(lowrarmObject)
            .FIELD(armObject)
            .FIELD(Luperarm)
            .FIELD(LlowrarmObject)
            .FIELD(LarmObject)
            .METHOD(OnDead)
            .METHOD(GoNow)
            .METHOD(GravityOn)
            .validate([](R& r, engine::ValidationContext& v) {
                // A template may leave the course to the scene that places it.
                if (r.Targets.empty() && v.inTemplate()) return;
                for (std::size_t i = 0; i < r.Targets.size(); ++i)
                    if (!r.Targets[i]) v.error("Targets[" + std::to_string(i) + "]", "is empty");
                // The runner first heads for the waypoint after its start index, without wrapping.
                const long long first = static_cast<long long>(r.indexTarget) + 1;
                // A start index of -1 is allowed and means Targets[0]; with three waypoints, -1 to
                // 1 pass. The sum is made in long long so that the largest int does not overflow.
                // An empty course fails here.
                if (first < 0 || first >= static_cast<long long>(r.Targets.size()))
                    v.error("indexTarget", "starts at " + std::to_string(r.indexTarget) +
                                               ", so the runner first heads for Targets[" +
                                               std::to_string(first) + "], but Targets holds " +
                                               std::to_string(r.Targets.size()));
            })
            .build();
    return info;
}

void RunEnemy::Start() {
    // Replaces whatever f_Force the scene gave; U_Force is left alone.
    f_Force = world().prefs().get(PrefKeys::FlagForce);
    agent = gameObject().GetComponent<engine::NavMeshAgent>();
    Player = world().FindWithTag("Player");
    play("Sprint");
    ++indexTarget;
    headForCurrentWaypoint();
    for (const PosedBone& p : kPosedBones) {
        engine::Transform* bone = animator ? animator->GetBoneTransform(p.bone) : nullptr;
        // Without an animator or the bone, the slot becomes null and LateUpdate passes over it.
        this->*p.boneSlot = bone ? &bone->gameObject() : nullptr;
    }
    // The runner's name in front keeps equally named waypoints of differently named runners from
    // matching.
    for (const auto& waypoint : Targets)
        if (waypoint) waypoint->name = gameObject().name + " " + waypoint->name;
}

void RunEnemy::Update() {
    if (Player) Dist = distanceToBull();
    if (Player && Dist < kFlipDistance && !isJumpd && reachdPoint && !isDead) {
        if (_adNext == 0.0f) {
            // With more than one waypoint, moving the index on stops OnTriggerStay from matching
            // the waypoint the runner still stands in, so reachdPoint stays false and the flip is
            // not repeated in the next frame. With three waypoints the index goes from 2 to 3 and
            // so to 0.
            ++indexTarget;
            if (indexTarget > static_cast<int>(Targets.size()) - 1) indexTarget = 0;
            watchNowPlayer = false;
            reachdPoint = false;
            _adNext = 1.0f;
            // Called by name, so the strings here and in flipPush must match the methods
            // registered in describe. GoNow asks for the next waypoint 1 second after the flip;
            // GravityOn follows at 1.5 seconds and asks again.
            Invoke("GoNow", 1.0f);
        }
        play("Back Flip");
        flipPush();
    }
    if (watchNowPlayer) faceBull();
    if (Flag) Flag->SetActive(watchNowPlayer);
    if (isDead && !lifeAgain && readyToGetUp()) revive();
}

void RunEnemy::LateUpdate() {
    if (!watchNowPlayer) return;
    // Multiplied on the right, the offset turns about the pose object's own axes; a zero Offset
    // copies the pose unchanged.
    const engine::Quat offset = engine::eulerDegrees(Offset);
    for (const PosedBone& p : kPosedBones) {
        const auto& bone = this->*p.boneSlot;
        const auto& pose = this->*p.poseSlot;
        if (bone && pose) bone->transform().setRotation(pose->transform().rotation() * offset);
    }
}

void RunEnemy::OnTriggerEnter(engine::Collider& other) {
    if (isCurrentWaypoint(other)) play("IdleCheer");
    if (isAttack(other)) {
        isJumpd = false;
        pushAwayFrom(other);
        OnDead();
    }
}

void RunEnemy::OnTriggerStay(engine::Collider& other) {
    if (!isCurrentWaypoint(other)) return;
    watchNowPlayer = true;
    reachdPoint = true;
}

// After a flip the index already names the next waypoint, so leaving the old one does not reset
// _adNext.
void RunEnemy::OnTriggerExit(engine::Collider& other) {
    if (isCurrentWaypoint(other)) _adNext = 0.0f;
}

void RunEnemy::OnDead() {
    fall(&GameController::_bullCounter);
    watchNowPlayer = false;
}

// The timer may fire after a knock-down, when the agent is off; getUp asks for the destination
// later.
void RunEnemy::GoNow() {
    if (isDead) return;
    headForCurrentWaypoint();
    isJumpd = false;
}

void RunEnemy::GravityOn() {
    // Gravity returns before the isDead test in GoNow, so a runner knocked down during the flip
    // still falls.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->useGravity = true;
    isJumpd = true;
    GoNow();
}

void RunEnemy::flipPush() {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
        body->useGravity = false;
        body->AddForce(ff * transform().up());
        body->AddForce(ff * transform().right());
    }
    Invoke("GravityOn", 1.5f);
}

void RunEnemy::revive() {
    getUp();
    // GravityOn leaves this set when it fires on a downed runner; still set, it would block the
    // next flip.
    isJumpd = false;
    dist = 0.0f;
}
