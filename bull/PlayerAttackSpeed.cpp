#include "bull/PlayerAttackSpeed.h"

#include "gameflow/PrefKeys.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& PlayerAttackSpeed::describe() {
    using P = PlayerAttackSpeed;
    static const engine::TypeInfo info =
        engine::TypeBuilder<P>("PlayerAttackSpeed")
            .field("playermaxSpeed", &P::playermaxSpeed)
            .field("hitForce", &P::hitForce)
            .field("attackBarLimit", &P::attackBarLimit)
            .field("hitpowerLimit", &P::hitpowerLimit)
            .field("runspeed", &P::runspeed)
            .field("p_attack", &P::p_attack)
            .field("phit", &P::phit)
            .field("p_run", &P::p_run)
            .validate([](P& p, engine::ValidationContext& v) {
                if (!p.attackBarLimit) v.error("attackBarLimit", "the attack rating bar is required");
                if (!p.hitpowerLimit) v.error("hitpowerLimit", "the hit power bar is required");
                if (!p.runspeed) v.error("runspeed", "the run speed bar is required");
            })
            .build();
    return info;
}

void PlayerAttackSpeed::OnEnable() {
    engine::Preferences& prefs = world().prefs();
    prefs.SetFloat(std::string(PrefKeys::MaxSpeed.name), playermaxSpeed);
    prefs.SetFloat(std::string(PrefKeys::FlagForce.name), hitForce);
    if (attackBarLimit) attackBarLimit->setFillAmount(p_attack);
    if (hitpowerLimit) hitpowerLimit->setFillAmount(phit);
    if (runspeed) runspeed->setFillAmount(p_run);
}
