/*
 * Looks up the object tagged Player in Start, replacing a player set beforehand, and grants the
 * experience; without a CharacterStatus on it nothing is given.
 */
#include "behaviours/GainEXPC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/CharacterStatus.h"

const engine::TypeInfo& GainEXPC::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<GainEXPC>().FIELD(expGain).FIELD(player).build();
    return info;
}

void GainEXPC::Start() {
    player = world().FindWithTag("Player");
    if (!player) return;
    if (auto* status = player->GetComponent<engine::CharacterStatus>()) status->gainEXP(expGain);
}
