/*
 * Prepares the play scene for the mode saved under GameModesIndex. Start looks the number up in a
 * small table, moves the player to that mode's placement, gives the mode's level set to the
 * controller as myNextFunc and activates the set. It only switches one set on, so the others have
 * to be inactive in the scene already.
 */
#include "gameflow/Levels.h"

#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefKeys.h"

#include <algorithm>
#include <iterator>
#include <set>

const engine::TypeInfo& Levels::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<Levels>()
            .FIELD(ModeIndex)
            .FIELD(isBullFighter)
            .FIELD(isStreetRampage)
            .FIELD(isRacingBull)
            .FIELD(isRampage)
            .FIELD(myPlayer)
            .required()
            .FIELD(p_Positions)
            .FIELD(levelsFighter)
            .FIELD(levelsStRampage)
            .FIELD(levelsRacing)
            .FIELD(levelsRampage)
            .validate([](Levels& l, engine::ValidationContext& v) {
                // A set drops duplicates: the numbers 0, 1, 1, 3 leave three entries. Two modes
                // with the same number would both match in Start and activate two level sets.
                const std::set<int> numbers = {l.isBullFighter, l.isStreetRampage, l.isRacingBull,
                                               l.isRampage};
                if (numbers.size() != 4) v.error("isBullFighter", "the four mode numbers must be distinct");
                if (l.p_Positions.size() != 4)
                    v.error("p_Positions", "needs one start placement per mode (4)");
                for (std::size_t i = 0; i < l.p_Positions.size(); ++i)
                    if (!l.p_Positions[i]) v.error("p_Positions[" + std::to_string(i) + "]", "is empty");
                if (!l.levelsFighter || !l.levelsStRampage || !l.levelsRacing || !l.levelsRampage)
                    v.error("levelsFighter", "all four level sets are required");
            })
            .build();
    return info;
}

// Start uses strBullFighter in its warning, so the names are filled in here, beforehand.
void Levels::Awake() {
    strBullFighter = std::string(PrefKeys::BullFight.name);
    strStreetRampage = std::string(PrefKeys::StreetRampage.name);
    strRacingBull = std::string(PrefKeys::RacingBull.name);
    strRampage = std::string(PrefKeys::Rampage.name);
}

void Levels::Start() {
    ModeIndex = world().prefs().get(PrefKeys::GameModesIndex);
    // number is the value compared with the saved one and can be changed in the scene; start is
    // the fixed place in p_Positions. The placements must therefore stay in the order of this
    // table, whatever the mode numbers are.
    struct Mode {
        int number;
        std::size_t start;
        engine::Ref<engine::GameObject> set;
    };
    const Mode modes[] = {Mode{isBullFighter, 0, levelsFighter}, Mode{isStreetRampage, 1, levelsStRampage},
                          Mode{isRacingBull, 2, levelsRacing}, Mode{isRampage, 3, levelsRampage}};
    // A saved number that is no mode (an old or damaged save) would start no level and a countdown
    // that never ends: play the first mode instead.
    if (std::none_of(std::begin(modes), std::end(modes),
                     [&](const Mode& m) { return m.number == ModeIndex; })) {
        world().log().warning("saved GameModesIndex " + std::to_string(ModeIndex) + " is no mode; playing " +
                              strBullFighter);
        // Only the field changes; the saved number stays as it was, so the next visit warns again
        // unless a mode is saved meanwhile.
        ModeIndex = isBullFighter;
    }
    // Independent tests, not a chain: with distinct numbers exactly one matches.
    for (const Mode& mode : modes) {
        if (mode.number != ModeIndex) continue;
        // Without a placement the player stays where the scene put it, and the level set still
        // starts.
        if (myPlayer && mode.start < p_Positions.size() && p_Positions[mode.start]) {
            myPlayer->setPosition(p_Positions[mode.start]->position());
            myPlayer->setRotation(p_Positions[mode.start]->rotation());
        }
        // Handed over before the set is activated, so whatever the activation runs finds
        // myNextFunc filled in.
        if (GameController* controller = GameController::ins.get()) controller->myNextFunc = mode.set;
        if (mode.set) mode.set->SetActive(true);
    }
}
