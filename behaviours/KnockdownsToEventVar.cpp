/*
 * Copies a GameController counter into a shared event variable. Awake clears the variable, so a
 * value left by an earlier scene is not taken for progress in this one, and Update then overwrites
 * it.
 */
#include "behaviours/KnockdownsToEventVar.h"

#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/framework/GlobalConditions.h"

const engine::TypeInfo& KnockdownsToEventVar::describe() {
    using K = KnockdownsToEventVar;
    static const engine::TypeInfo info = engine::TypeBuilder<K>()
                                             .FIELD(eventId)
                                             .range(0, engine::GlobalConditions::kEventVarCount - 1)
                                             .FIELD(countBullfighters)
                                             .build();
    return info;
}

void KnockdownsToEventVar::Awake() {
    // eventId indexes the array directly, so it must lie in the range declared in describe.
    engine::GlobalConditions::eventVar[static_cast<std::size_t>(eventId)] = 0;
}

void KnockdownsToEventVar::Update() {
    // Until a controller exists the variable is left as it is.
    if (!GameController::ins) return;
    engine::GlobalConditions::eventVar[static_cast<std::size_t>(eventId)] =
        countBullfighters ? GameController::ins->_bullCounter : GameController::ins->_runninCounter;
}
