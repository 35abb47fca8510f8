/*
 * Opens mode buttons from saved progress, keeps the lock notes in step with them and carries a
 * mode press through to the next scene. Start() finishes the unlock pass before the note pass,
 * because the notes read the buttons' resulting state. A press stores the mode number and loads
 * the scene a second later.
 */
#include "gameflow/ModeSelection.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefKeys.h"

const engine::TypeInfo& ModeSelection::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<ModeSelection>()
            .FIELD(modesButton)
            .FIELD(lockNotes)
            .METHOD(BtnModeSet)
            .METHOD(Func_LoadScene)
            .validate([](ModeSelection& m, engine::ValidationContext& v) {
                if (m.modesButton.size() < 2)
                    v.error("modesButton", "entries 0 and 1 (the modes progress unlocks) are required");
                for (std::size_t i = 0; i < m.modesButton.size(); ++i)
                    if (!m.modesButton[i]) v.error("modesButton[" + std::to_string(i) + "]", "is empty");
                // Notes pair with buttons by index, so a surplus note would have no button to
                // follow.
                if (m.lockNotes.size() > m.modesButton.size())
                    v.error("lockNotes", "has more entries than modesButton");
            })
            .build();
    return info;
}

bool ModeSelection::unlockedByProgress(engine::Preferences& prefs, std::size_t entry) {
    // kLevelsToUnlock levels done in the mode before.
    const std::string_view keys[] = {PrefKeys::BullFight.name, PrefKeys::StreetRampage.name};
    // The size test comes first, so entry 2 and above give false without reading past keys. A
    // saved 4 is still too few; 5 passes.
    return entry < std::size(keys) && prefs.GetInt(std::string(keys[entry])) >= kLevelsToUnlock;
}

void ModeSelection::Start() {
    // Unlocks only: a button that fails the test keeps the state the scene gave it.
    for (std::size_t entry = 0; entry < modesButton.size(); ++entry)
        if (unlockedByProgress(world().prefs(), entry) && modesButton[entry])
            modesButton[entry]->interactable = true;
    // Tests the button rather than the progress, so a button the scene left usable hides its note
    // too.
    for (std::size_t i = 0; i < lockNotes.size() && i < modesButton.size(); ++i)
        if (lockNotes[i] && modesButton[i]) lockNotes[i]->SetActive(!modesButton[i]->interactable);
}

void ModeSelection::BtnModeSet(int m_mode) {
    world().prefs().set(PrefKeys::GameModesIndex, m_mode);
    Invoke("Func_LoadScene", 1.0f);
}

void ModeSelection::Func_LoadScene() {
    world().LoadScene("ShopScene");
}
