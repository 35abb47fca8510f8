/*
 * Sends the configured message only if the entering collider's own object has the tag; a tag on
 * its parent is not considered.
 */
#include "bull/SendM.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

const engine::TypeInfo& SendM::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<SendM>().FIELD(msgeFunc).build();
    return info;
}

void SendM::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Enemy")) other.gameObject().SendMessage(msgeFunc);
}
