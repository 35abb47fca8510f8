/*
 * Keeps one mode's progress as a single saved number under the key strmyLevels, which is both the
 * index of the level to play and the count of levels passed. Start activates that level and writes
 * its place in the set, while onNext raises the number without switching levels itself. Start also
 * sets lastIndex, the limit onNext compares with, so it has to run before onNext.
 */
#include "gameflow/LevelActive.h"

#include "gameflow/RaceCheckC.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefKeys.h"

#include <algorithm>

const engine::TypeInfo& LevelActive::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<LevelActive>()
            .FIELD(_levels)
            .FIELD(lastIndex)
            .FIELD(CurrentIndex)
            .FIELD(strmyLevels)
            .FIELD(_levelTxt)
            .METHOD(onNext)
            .validate([](LevelActive& l, engine::ValidationContext& v) {
                if (l._levels.empty()) v.error("_levels", "a level set needs at least one level");
                // The mode name tells which sets are races; only their levels are required to
                // contain a finish line.
                const bool races = l.strmyLevels == PrefKeys::RacingBull.name;
                for (std::size_t i = 0; i < l._levels.size(); ++i) {
                    const std::string field = "_levels[" + std::to_string(i) + "]";
                    if (!l._levels[i])
                        v.error(field, "is empty");
                    else if (races && !l._levels[i]->GetComponentInChildren<RaceCheckC>(true))
                        v.error(field, "race level \"" + l._levels[i]->name +
                                           "\" has no finish line (RaceCheckC) below it");
                }
                const std::string_view modes[] = {PrefKeys::BullFight.name, PrefKeys::StreetRampage.name,
                                                  PrefKeys::RacingBull.name, PrefKeys::Rampage.name};
                if (std::find(std::begin(modes), std::end(modes), l.strmyLevels) == std::end(modes))
                    v.error("strmyLevels",
                            "must be one of the mode names BullFight, StreetRampage, RacingBull, Rampage");
            })
            .build();
    return info;
}

void LevelActive::Start() {
    CurrentIndex = world().prefs().GetInt(strmyLevels);
    lastIndex = static_cast<int>(_levels.size());
    if (lastIndex == 0) return;
    const int playing = levelToPlay();
    if (_levels[playing]) _levels[playing]->SetActive(true);
    if (_levelTxt)
        _levelTxt->text = "Quest : " + std::to_string(playing + 1) + " / " + std::to_string(lastIndex);
}

int LevelActive::levelToPlay() const {
    // A finished set (index N) has no level at its index: it replays its last one, shown as N / N.
    const int saved = world().prefs().GetInt(strmyLevels);
    // For an empty set the inner max gives 0 instead of -1, which keeps the bounds of the clamp in
    // order. The 0 is then no valid index, so Start returns before using it.
    return std::clamp(saved, 0, std::max(0, static_cast<int>(_levels.size()) - 1));
}

void LevelActive::onNext() {
    engine::Preferences& prefs = world().prefs();
    CurrentIndex = prefs.GetInt(strmyLevels);
    // In a set of 10, passing the last level takes the saved 9 to 10, the mark of a finished set.
    // Another call only logs, so replays never push the number past 10.
    if (CurrentIndex >= lastIndex) {
        world().log().info("CompletedAll Quest");
        return;
    }
    prefs.SetInt(strmyLevels, CurrentIndex + 1);
    CurrentIndex = prefs.GetInt(strmyLevels);
}
