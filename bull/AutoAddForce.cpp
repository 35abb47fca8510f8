#include "bull/AutoAddForce.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

const engine::TypeInfo& AutoAddForce::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<AutoAddForce>("AutoAddForce")
                                             .field("force", &AutoAddForce::force)
                                             .field("target", &AutoAddForce::target)
                                             .field("direction", &AutoAddForce::direction)
                                             .build();
    return info;
}

void AutoAddForce::Start() {
    if (!target) target = gameObject().GetComponent<engine::Rigidbody>();
    if (target) target->AddForce(direction * force);
}
