/*
 * Adds the framework's component types to a registry. EventStep is not among them, being a record
 * inside SceneEvent, nor are the helpers that SceneEvent looks up by name, such as AnimateText.
 */
#include "platform/framework/FrameworkTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/framework/AttackController.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/CompanionAI.h"
#include "platform/framework/EventTrigger.h"
#include "platform/framework/FollowCamera.h"
#include "platform/framework/ProjectileStatus.h"
#include "platform/framework/SceneEvent.h"

namespace engine {

void registerFrameworkTypes(TypeRegistry& types) {
    types.add<CharacterStatus>();
    types.add<ProjectileStatus>();
    types.add<AttackController>();
    types.add<CompanionAI>();
    types.add<FollowCamera>();
    types.add<SceneEvent>();
    types.add<EventTrigger>();
}

}
