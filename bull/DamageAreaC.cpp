/*
 * Hurts a character on trigger entry. Both the "Player" tag and the CharacterStatus are looked up
 * on the collider's own object, so a collider without them there is ignored.
 */
#include "bull/DamageAreaC.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/physics/Collider.h"

const engine::TypeInfo& DamageAreaC::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<DamageAreaC>().FIELD(damage).build();
    return info;
}

void DamageAreaC::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (auto* status = other.gameObject().GetComponent<engine::CharacterStatus>())
        status->OnDamage(damage, 0);
}
