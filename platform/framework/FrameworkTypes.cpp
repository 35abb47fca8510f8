#include "platform/framework/FrameworkTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/EventTrigger.h"
#include "platform/framework/ProjectileStatus.h"
#include "platform/framework/SceneEvent.h"

namespace engine {

void registerFrameworkTypes(TypeRegistry& types) {
    types.add<CharacterStatus>();
    types.add<ProjectileStatus>();
    types.add<SceneEvent>();
    types.add<EventTrigger>();
}

}
