/*
 * Publishes a panel's tuning each time it is enabled: two numbers go to the shared preferences,
 * three others straight to bar images. The two sets are independent, so a bar shows whatever fill
 * it was given, not one worked out from the saved speed or force.
 */
#include "bull/PlayerAttackSpeed.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefKeys.h"

const engine::TypeInfo& PlayerAttackSpeed::describe() {
    using P = PlayerAttackSpeed;
    // Built once, on the first call. Each required() applies to the field just before it, here the
    // three images.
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
    // The keys are the same for every instance, so the panel enabled last decides the stored
    // values.
    prefs.set(PrefKeys::MaxSpeed, playermaxSpeed);
    prefs.set(PrefKeys::FlagForce, hitForce);
    if (attackBarLimit) attackBarLimit->setFillAmount(p_attack);
    if (hitpowerLimit) hitpowerLimit->setFillAmount(phit);
    if (runspeed) runspeed->setFillAmount(p_run);
}
