/*
 * Adds the bull's component types to the registry it is given, one call per type, and keeps no
 * state. A further behaviour needs both its include and its own line in the function below.
 */
#include "bull/BullTypes.h"

#include "bull/AutoAddForce.h"
#include "bull/BulletChildGetDamageC.h"
#include "bull/BulletSetParentC.h"
#include "bull/BulletShotC.h"
#include "bull/DamageAreaC.h"
#include "bull/DelayBulletMove.h"
#include "bull/MyPos.h"
#include "bull/PlayerAnimatorC.h"
#include "bull/PlayerAttackSpeed.h"
#include "bull/PlayerHit.h"
#include "bull/SendM.h"
#include "platform/core/TypeRegistry.h"

void registerBullTypes(engine::TypeRegistry& types) {
    types.add<PlayerAnimatorC>();
    types.add<PlayerAttackSpeed>();
    types.add<PlayerHit>();
    types.add<SendM>();
    types.add<MyPos>();
    types.add<BulletShotC>();
    types.add<DelayBulletMove>();
    types.add<BulletSetParentC>();
    types.add<BulletChildGetDamageC>();
    types.add<AutoAddForce>();
    types.add<DamageAreaC>();
}
