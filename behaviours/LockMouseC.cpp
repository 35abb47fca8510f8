/*
 * Sets the world's cursorLocked flag once, in Start; nothing here clears it again.
 */
#include "behaviours/LockMouseC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& LockMouseC::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<LockMouseC>().build();
    return info;
}

void LockMouseC::Start() {
    world().cursorLocked = true;
}
