/*
 * Start finds the state for each listed clip through ClipPlayerStates and writes speed into it
 * once, so changing the fields afterwards has no effect.
 */
#include "behaviours/SetAnimationSpeedC.h"

#include "behaviours/ClipPlayerStates.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& SetAnimationSpeedC::describe() {
    using S = SetAnimationSpeedC;
    static const engine::TypeInfo info =
        engine::TypeBuilder<S>().FIELD(model).FIELD(animations).FIELD(speed).build();
    return info;
}

void SetAnimationSpeedC::Start() {
    if (!model) {
        world().log().info("Please assign the model");
        return;
    }
    ClipPlayerStates states(*this, *model, "animations");
    // A clip with no state is passed over and the rest are still set.
    for (const auto& clip : animations)
        if (engine::AnimationState* state = states.find(clip)) state->speed = speed;
}
