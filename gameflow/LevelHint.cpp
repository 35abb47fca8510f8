/*
 * Puts a level's tip into the HUD text when the component is enabled and removes it when disabled.
 */
#include "gameflow/LevelHint.h"

#include "platform/core/Describe.h"

const engine::TypeInfo& LevelHint::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<LevelHint>("LevelHint")
                                             .field("hint", &LevelHint::hint)
                                             .field("txtHint", &LevelHint::txtHint)
                                             .build();
    return info;
}

void LevelHint::OnEnable() {
    if (txtHint) txtHint->text = hint;
}

void LevelHint::OnDisable() {
    // The comparison spares a text that something else has written since.
    if (txtHint && txtHint->text == hint) txtHint->text.clear();
}
