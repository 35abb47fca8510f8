#include "behaviours/BehaviourTypes.h"

#include "behaviours/AnimateText.h"
#include "behaviours/AutoSetRotation.h"
#include "behaviours/DestroyObjectC.h"
#include "behaviours/DontDestroyOnloadC.h"
#include "behaviours/GlobalConditionC.h"
#include "behaviours/KnockdownsToEventVar.h"
#include "behaviours/LockMouseC.h"
#include "behaviours/MinimapOnOffC.h"
#include "behaviours/MoveImage.h"
#include "behaviours/MovingLookingEvent.h"
#include "behaviours/PlayerActivateEvent.h"
#include "behaviours/RotateObjectC.h"
#include "behaviours/SetAnimationSpeedC.h"
#include "behaviours/ShowTip.h"
#include "behaviours/Unparent.h"
#include "behaviours/UpDownObjectC.h"
#include "behaviours/UpperBodyAnimationMixC.h"
#include "platform/core/TypeRegistry.h"

void registerBehaviourTypes(engine::TypeRegistry& types) {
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
    types.add<UpperBodyAnimationMixC>();
    types.add<KnockdownsToEventVar>();
}
