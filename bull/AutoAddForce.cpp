/*
 * Pushes a rigid body once from Start by `direction` times `force`; `direction` isn't normalised,
 * so its length scales the push too.
 */
#include "bull/AutoAddForce.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

const engine::TypeInfo& AutoAddForce::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<AutoAddForce>().FIELD(force).FIELD(target).FIELD(direction).build();
    return info;
}

void AutoAddForce::Start() {
    if (!target) target = gameObject().GetComponent<engine::Rigidbody>();
    if (target) target->AddForce(direction * force);
}
