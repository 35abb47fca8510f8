/*
 * Writes the note for a win that completes a set of levels, unlocks something, or does both; for
 * other levels the note is empty. Start() takes the level and the size of the set from the
 * LevelActive on the same object, and noteFor() builds the text.
 */
#include "gameflow/SetCompleteNote.h"

#include "gameflow/LevelActive.h"
#include "gameflow/ModeSelection.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& SetCompleteNote::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<SetCompleteNote>()
            .FIELD(modeTitle)
            .FIELD(unlocks)
            .FIELD(note)
            .required()
            .validate([](SetCompleteNote& n, engine::ValidationContext& v) {
                if (!n.gameObject().GetComponent<LevelActive>())
                    v.error("gameObject", "needs the level set's LevelActive on the same object");
                if (n.modeTitle.empty()) v.error("modeTitle", "is empty");
            })
            .build();
    return info;
}

std::string SetCompleteNote::noteFor(int index, int count) const {
    std::string text;
    // index counts from 0: in a set of 5, index 4 is the last level and also the fifth one done,
    // so both parts are joined, as in "Race complete! Rampage unlocked!".
    if (index == count - 1) text = modeTitle + " complete!";
    if (!unlocks.empty() && index + 1 == ModeSelection::kLevelsToUnlock)
        text += (text.empty() ? "" : " ") + unlocks + " unlocked!";
    return text;
}

void SetCompleteNote::Start() {
    const LevelActive* set = gameObject().GetComponent<LevelActive>();
    if (!set || !note) return;
    // Set as the level starts: the panel shows only after a win.
    note->text = noteFor(set->levelToPlay(), static_cast<int>(set->_levels.size()));
}
