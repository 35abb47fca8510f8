/*
 * Reads duration once, in Start, and hands it to the world as the delay before destruction.
 */
#include "behaviours/DestroyObjectC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& DestroyObjectC::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<DestroyObjectC>().FIELD(duration).atLeast(0).build();
    return info;
}

void DestroyObjectC::Start() {
    world().Destroy(gameObject(), duration);
}
