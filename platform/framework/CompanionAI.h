#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <string>

namespace engine {

// A pet: it follows its master over the navigation mesh, keeping `followDistance` from it, and
// joins the master's fights. When the master attacks, the pet runs at the master's target (or, when
// that one is already down, the nearest opponent still standing round it), attacks it with its own
// attack volume once in reach, and goes back to heel when nobody is left standing there. It stands
// still while the shared conditions freeze the world.
class CompanionAI final : public Component {
    COMPONENT(CompanionAI)

public:
    Ref<GameObject> master;
    float followDistance = 3.0f; // heel: it stops this close to the master
    float attackRange = 1.8f;    // it attacks from this close
    float attackInterval = 1.0f; // seconds between two attacks
    float assistTime = 4.0f;     // how long after the master's attack it keeps fighting
    float assistRadius = 8.0f;   // how far round the master's attack it looks for someone standing
    float leash = 18.0f;         // it gives up a chase this far from the master
    Ref<GameObject> attackShot;  // the attack volume it releases (a template with a ProjectileStatus)
    Ref<GameObject> attackPoint; // where the volume appears; the pet itself when unset
    Ref<Animator> animator;      // plays `runState`, `idleState` and `attackState` when set
    std::string runState = "Run";
    std::string idleState = "Idle";
    std::string attackState = "Attack";
    Ref<GameObject> target;  // what it is running at; unset while it follows
    Ref<GameObject> lastHit; // the last character its attack volume was released at

    void Start() override;
    void Update() override;

private:
    void chooseTarget();
    void attack();
    void follow();
    void play(const std::string& state);

    double nextAttackTime_ = 0.0;
};

}
