#include "gameflow/GameflowTypes.h"

#include "gameflow/GameController.h"
#include "gameflow/SceneSwitch.h"
#include "platform/core/TypeRegistry.h"

void registerGameflowTypes(engine::TypeRegistry& types) {
    types.add<GameController>();
    types.add<SceneSwitch>();
}
