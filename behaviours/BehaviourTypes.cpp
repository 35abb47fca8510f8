/*
 * Registers a single component type, GlobalConditionC, with the given registry.
 */
#include "behaviours/BehaviourTypes.h"

#include "behaviours/GlobalConditionC.h"
#include "platform/core/TypeRegistry.h"

void registerBehaviourTypes(engine::TypeRegistry& types) {
    types.add<GlobalConditionC>();
}
