/*
 * Adds the crowd's component types to the registry it is given, one call per type; a new behaviour
 * that scene files should use needs its include and its own add call here.
 */
#include "crowd/CrowdTypes.h"

#include "crowd/AllySkins.h"
#include "crowd/BullAlly.h"
#include "crowd/CivlianRunner.h"
#include "crowd/EnemPhase.h"
#include "crowd/HeadReachCue.h"
#include "crowd/MentalRunner.h"
#include "crowd/NPCPatrollingC.h"
#include "crowd/RunEnemy.h"
#include "crowd/Tumble.h"
#include "crowd/WayNames.h"
#include "platform/core/TypeRegistry.h"

void registerCrowdTypes(engine::TypeRegistry& types) {
    types.add<MentalRunner>();
    types.add<EnemPhase>();
    types.add<WayNames>();
    types.add<CivlianRunner>();
    types.add<RunEnemy>();
    types.add<NPCPatrollingC>();
    types.add<BullAlly>();
    types.add<AllySkins>();
    types.add<Tumble>();
    types.add<HeadReachCue>();
}
