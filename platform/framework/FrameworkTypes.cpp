#include "platform/framework/FrameworkTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/ProjectileStatus.h"

namespace engine {

void registerFrameworkTypes(TypeRegistry& types) {
    types.add<CharacterStatus>();
    types.add<ProjectileStatus>();
}

}
