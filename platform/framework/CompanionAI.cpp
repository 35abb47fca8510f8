/*
 * Runs a pet as a decision made afresh in each Update. The cases in which it must stand still come
 * first; then chooseTarget keeps, replaces or drops `target`, and the pet follows its master, runs
 * at the target or attacks it. Update has checked the agent and `master` before it calls the
 * helpers, so they use both without checking again. No damage is dealt here: attack releases a
 * copy of `attackShot`, whose ProjectileStatus does the harm.
 */
#include "platform/framework/CompanionAI.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/AttackController.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/GlobalConditions.h"
#include "platform/framework/ProjectileStatus.h"
#include "platform/nav/NavMeshAgent.h"

namespace engine {

const TypeInfo& CompanionAI::describe() {
    using C = CompanionAI;
    static const TypeInfo info =
        TypeBuilder<C>()
            .FIELD(master)
            .FIELD(followDistance)
            .FIELD(attackRange)
            .FIELD(attackInterval)
            .FIELD(assistTime)
            .FIELD(assistRadius)
            .FIELD(leash)
            .FIELD(attackShot)
            .FIELD(attackPoint)
            .FIELD(animator)
            .FIELD(runState)
            .FIELD(idleState)
            .FIELD(attackState)
            .FIELD(target)
            .FIELD(lastHit)
            .validate([](C& c, ValidationContext& v) {
                if (!c.gameObject().GetComponent<NavMeshAgent>())
                    v.error("master", "a companion walks with a NavMeshAgent on its own object");
                if (c.attackShot && !c.attackShot->GetComponent<ProjectileStatus>())
                    v.error("attackShot", "needs a ProjectileStatus");
                for (auto [name, value] : {std::pair{"followDistance", c.followDistance},
                                           {"attackRange", c.attackRange},
                                           {"attackInterval", c.attackInterval},
                                           {"assistTime", c.assistTime},
                                           {"assistRadius", c.assistRadius},
                                           {"leash", c.leash}})
                    if (value < 0.0f) v.error(name, "must not be negative");
            })
            .build();
    return info;
}

void CompanionAI::play(const std::string& state) {
    if (animator && !state.empty()) animator->Play(state);
}

void CompanionAI::Start() {
    // Counts from now, so the first attack may come as soon as a target is in range.
    nextAttackTime_ = world().time().time;
}

void CompanionAI::Update() {
    auto* agent = gameObject().GetComponent<NavMeshAgent>();
    if (!agent || !agent->isActiveAndEnabled()) return;
    if (auto* status = gameObject().GetComponent<CharacterStatus>(); status && status->isDead()) {
        // A dead pet is halted but given no state to play, so idleState does not replace what the
        // animator shows.
        agent->setIsStopped(true);
        return;
    }
    // A frozen world (a scripted scene plays) holds the pet where it stands.
    if (!master || GlobalConditions::freezeAll) {
        agent->setIsStopped(true);
        play(idleState);
        return;
    }
    chooseTarget();
    if (!target) {
        follow();
        return;
    }
    agent->setIsStopped(false);
    const Vec3 there = target->transform().position();
    if (glm::distance(transform().position(), there) > attackRange) {
        agent->SetDestination(there);
        play(runState);
        return;
    }
    agent->setIsStopped(true);
    if (world().time().time >= nextAttackTime_) attack();
}

void CompanionAI::chooseTarget() {
    auto* controller = master->GetComponent<AttackController>();
    if (!controller) {
        target = nullptr;
        return;
    }
    const Vec3 heel = master->transform().position();
    auto inReach = [&](const GameObject& o) {
        return glm::distance(o.transform().position(), heel) <= leash;
    };
    // A target already held is kept without looking at assistTime, which limits only new choices.
    // With assistTime 4 and the master's last attack at 10 s, the pet still fights its current
    // target at 15 s but picks no new one.
    if (target && controller->isOpponent(*target) && inReach(*target)) return;
    target = nullptr;
    if (world().time().time - controller->lastAttackTime > assistTime) return;
    // The master's own target first; when that one is down already, whoever still stands round it.
    if (controller->target && controller->isOpponent(*controller->target) && inReach(*controller->target)) {
        target = controller->target;
        return;
    }
    const Vec3 fight =
        controller->target ? controller->target->transform().position() : controller->attackPosition;
    if (GameObject* other = controller->nearestOpponent(fight, assistRadius); other && inReach(*other))
        target = other;
}

void CompanionAI::attack() {
    // Measured from this attack, not from when it was due: one made at 10.3 s with an interval of
    // 1 allows the next from 11.3 s.
    nextAttackTime_ = world().time().time + attackInterval;
    const Vec3 there = target->transform().position();
    Vec3 facing = there - transform().position();
    // Turning on the level only keeps the pet upright when the target stands higher or lower.
    facing.y = 0.0f;
    if (glm::length(facing) > 1e-4f) transform().LookAt(transform().position() + facing);
    play(attackState);
    lastHit = target;
    if (!attackShot) return;
    const Transform& from = attackPoint ? attackPoint->transform() : transform();
    // The position comes from the attack point but the rotation from the pet, so this must come
    // after the LookAt above.
    GameObject& shot = world().Instantiate(*attackShot, from.position(), transform().rotation());
    if (auto* projectile = shot.GetComponent<ProjectileStatus>()) {
        auto* status = gameObject().GetComponent<CharacterStatus>();
        // The master's tag decides whom the shot harms, whatever the pet's own tag is. Without a
        // CharacterStatus both attack values are 0.
        projectile->Setup(status ? status->atk : 0, status ? status->matk : 0, master->tag, gameObject());
    }
}

void CompanionAI::follow() {
    auto* agent = gameObject().GetComponent<NavMeshAgent>();
    const Vec3 heel = master->transform().position();
    const Vec3 here = transform().position();
    if (glm::distance(here, heel) <= followDistance) {
        agent->setIsStopped(true);
        play(idleState);
        return;
    }
    // The point at heel distance on our side of the master, so the pet never runs through it.
    Vec3 away = here - heel;
    away.y = 0.0f;
    const float length = glm::length(away);
    // With followDistance 3 the spot is 3 * 0.8 = 2.4 from the master, inside the stopping
    // distance. Straight above or below the master there is no level direction to divide by, so
    // the master's own position serves.
    const Vec3 spot = length > 1e-4f ? heel + away / length * (followDistance * 0.8f) : heel;
    agent->setIsStopped(false);
    agent->SetDestination(spot);
    play(runState);
}

}
