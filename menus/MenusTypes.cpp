#include "menus/MenusTypes.h"

#include "menus/ActiveBarsC.h"
#include "menus/PlayerInApp.h"
#include "platform/core/TypeRegistry.h"

void registerMenusTypes(engine::TypeRegistry& types) {
    types.add<ActiveBarsC>();
    types.add<PlayerInApp>();
}
