/*
 * Describes HitCounter to the engine, so Knock can be called by name.
 */
#include "tests/bull/HitCounter.h"

#include "platform/core/Describe.h"

const engine::TypeInfo& HitCounter::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<HitCounter>().METHOD(Knock).build();
    return info;
}
