#include "behaviours/BehavioursTypes.h"

#include "behaviours/GainEXPC.h"
#include "behaviours/GlobalConditionC.h"
#include "behaviours/HealthBarC.h"
#include "behaviours/IgnorePlayerCollisionC.h"
#include "behaviours/RespawnMonsterC.h"
#include "behaviours/SpawnPetC.h"
#include "behaviours/SpawnPlayerC.h"
#include "behaviours/TeleporterC.h"
#include "platform/core/TypeRegistry.h"
#include "platform/framework/AttackController.h"

void registerBehavioursTypes(engine::TypeRegistry& types) {
    types.add<HealthBarC>();
    types.add<GainEXPC>();
    types.add<SpawnPlayerC>();
    types.add<SpawnPetC>();
    types.add<RespawnMonsterC>();
    types.add<TeleporterC>();
    types.add<IgnorePlayerCollisionC>();
    // The framework names the main player when the player's attack controller is created.
    engine::AttackController::playerCreated = [](engine::GameObject& player) {
        GlobalConditionC::mainPlayer = &player;
    };
}
