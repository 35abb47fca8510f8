#include "bull/PlayerAttackSpeed.h"

#include "gameflow/PrefKeys.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& PlayerAttackSpeed::describe() {
    using P = PlayerAttackSpeed;
    static const engine::TypeInfo info = engine::TypeBuilder<P>()
                                             .FIELD(playermaxSpeed)
                                             .FIELD(hitForce)
                                             .FIELD(attackBarLimit)
                                             .required()
                                             .FIELD(hitpowerLimit)
                                             .required()
                                             .FIELD(runspeed)
                                             .required()
                                             .FIELD(p_attack)
                                             .FIELD(phit)
                                             .FIELD(p_run)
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
