/*
 * Fills the registry with this game's scene behaviours in one flat run of add calls, one per
 * component type. The function keeps no state of its own and makes no checks: what it registers is
 * just the list in its body, so a behaviour gets in through its own include and its own add line.
 */
#include "behaviours/BehavioursTypes.h"

#include "behaviours/AnimateText.h"
#include "behaviours/AutoSetRotation.h"
#include "behaviours/DestroyObjectC.h"
#include "behaviours/DontDestroyOnloadC.h"
#include "behaviours/GainEXPC.h"
#include "behaviours/GlobalConditionC.h"
#include "behaviours/HealthBarC.h"
#include "behaviours/IgnorePlayerCollisionC.h"
#include "behaviours/KnockdownsToEventVar.h"
#include "behaviours/LockMouseC.h"
#include "behaviours/MinimapOnOffC.h"
#include "behaviours/MoveImage.h"
#include "behaviours/MovingLookingEvent.h"
#include "behaviours/PlayerActivateEvent.h"
#include "behaviours/RespawnMonsterC.h"
#include "behaviours/RotateObjectC.h"
#include "behaviours/SetAnimationSpeedC.h"
#include "behaviours/ShakeCameraC.h"
#include "behaviours/ShowTip.h"
#include "behaviours/SpawnPetC.h"
#include "behaviours/SpawnPlayerC.h"
#include "behaviours/TeleporterC.h"
#include "behaviours/Unparent.h"
#include "behaviours/UpDownObjectC.h"
#include "behaviours/UpperBodyAnimationMixC.h"
#include "platform/core/TypeRegistry.h"

void registerBehavioursTypes(engine::TypeRegistry& types) {
    // registerBehaviourTypes adds this type as well, so a registry handed to both functions
    // receives GlobalConditionC twice. Keep that in mind when changing either list.
    types.add<GlobalConditionC>();
    types.add<AnimateText>();
    types.add<MovingLookingEvent>();
    types.add<MoveImage>();
    types.add<PlayerActivateEvent>();
    types.add<ShowTip>();
    types.add<RotateObjectC>();
    types.add<UpDownObjectC>();
    types.add<Unparent>();
    types.add<AutoSetRotation>();
    types.add<DestroyObjectC>();
    types.add<DontDestroyOnloadC>();
    types.add<LockMouseC>();
    types.add<MinimapOnOffC>();
    types.add<SetAnimationSpeedC>();
    types.add<ShakeCameraC>();
    types.add<UpperBodyAnimationMixC>();
    types.add<KnockdownsToEventVar>();
    types.add<HealthBarC>();
    types.add<GainEXPC>();
    types.add<SpawnPlayerC>();
    types.add<SpawnPetC>();
    types.add<RespawnMonsterC>();
    types.add<TeleporterC>();
    types.add<IgnorePlayerCollisionC>();
}
