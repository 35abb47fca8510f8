/*
 * Turns off the EventTrigger beside it when the controller reports a restart; on any other load
 * the trigger is left as it is. The validator reports an object without a trigger, while Awake
 * passes over its absence.
 */
#include "gameflow/SkipOnRestart.h"

#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/framework/EventTrigger.h"

const engine::TypeInfo& SkipOnRestart::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<SkipOnRestart>()
            .validate([](SkipOnRestart& s, engine::ValidationContext& v) {
                if (!s.gameObject().GetComponent<engine::EventTrigger>())
                    v.error("gameObject",
                            "needs the EventTrigger of the sequence it skips on the same object");
            })
            .build();
    return info;
}

void SkipOnRestart::Awake() {
    if (!GameController::ins || !GameController::ins->restarted()) return;
    if (auto* trigger = gameObject().GetComponent<engine::EventTrigger>()) trigger->setEnabled(false);
}
