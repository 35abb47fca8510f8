/*
 * Adds each menu component type to the registry passed in; a new menu behaviour needs its own line
 * here before scene files can use it.
 */
#include "menus/MenusTypes.h"

#include "menus/ActiveBarsC.h"
#include "menus/CliclVolumeC.h"
#include "menus/FullScreenOption.h"
#include "menus/MainMenu.h"
#include "menus/OutfitMarks.h"
#include "menus/PlayerInApp.h"
#include "menus/UnlockBanner.h"
#include "platform/core/TypeRegistry.h"

void registerMenusTypes(engine::TypeRegistry& types) {
    types.add<ActiveBarsC>();
    types.add<MainMenu>();
    types.add<CliclVolumeC>();
    types.add<FullScreenOption>();
    types.add<PlayerInApp>();
    types.add<OutfitMarks>();
    types.add<UnlockBanner>();
}
