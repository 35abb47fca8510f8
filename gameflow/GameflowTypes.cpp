/*
 * Hands every component class of the game-flow folder that is listed here to the engine's type
 * registry, in one call made with the caller's own registry.
 */
#include "gameflow/GameflowTypes.h"

#include "gameflow/FailTitle.h"
#include "gameflow/GameController.h"
#include "gameflow/GameLoaderC.h"
#include "gameflow/HudFeedback.h"
#include "gameflow/LevelActive.h"
#include "gameflow/LevelHint.h"
#include "gameflow/LevelManager.h"
#include "gameflow/Levels.h"
#include "gameflow/MinimapFrame.h"
#include "gameflow/ModeSelection.h"
#include "gameflow/RaceBooster.h"
#include "gameflow/RaceCheckC.h"
#include "gameflow/RaceCourse.h"
#include "gameflow/RaceHud.h"
#include "gameflow/SceneSwitch.h"
#include "gameflow/SetCompleteNote.h"
#include "gameflow/SkipOnRestart.h"
#include "platform/core/TypeRegistry.h"

// A class whose header is included above is still not registered by this function until it has its
// own add line, so a new behaviour needs both the include and the line.
void registerGameflowTypes(engine::TypeRegistry& types) {
    types.add<GameController>();
    types.add<LevelManager>();
    types.add<ModeSelection>();
    types.add<GameLoaderC>();
    types.add<Levels>();
    types.add<LevelActive>();
    types.add<RaceCheckC>();
    types.add<SceneSwitch>();
    types.add<HudFeedback>();
    types.add<RaceHud>();
    types.add<MinimapFrame>();
    types.add<FailTitle>();
    types.add<RaceCourse>();
    types.add<RaceBooster>();
    types.add<LevelHint>();
    types.add<SetCompleteNote>();
    types.add<SkipOnRestart>();
}
