/*
 * Connects navigation to the engine: registers its three component types and gives a world its
 * Navigation system, which reports failures to that world's log.
 */
#include "platform/nav/NavModule.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavWalkable.h"
#include "platform/nav/Navigation.h"

namespace engine {

void registerNavTypes(TypeRegistry& types) {
    types.add<NavMeshAgent>();
    types.add<NavMeshSettings>();
    types.add<NavWalkable>();
}

void installNavigation(World& world) {
    world.addSystem(std::make_unique<Navigation>(world.log()));
}

}
