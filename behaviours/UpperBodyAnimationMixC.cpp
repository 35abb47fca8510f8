/*
 * Start settles which model to use, then registers upperBody as a mixing transform on the state of
 * each listed clip, once.
 */
#include "behaviours/UpperBodyAnimationMixC.h"

#include "behaviours/ClipPlayerStates.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/CharacterStatus.h"

const engine::TypeInfo& UpperBodyAnimationMixC::describe() {
    using U = UpperBodyAnimationMixC;
    static const engine::TypeInfo info =
        engine::TypeBuilder<U>().FIELD(mainModel).FIELD(upperBody).FIELD(animationFile).build();
    return info;
}

void UpperBodyAnimationMixC::Start() {
    // An assigned mainModel wins over the one in CharacterStatus; if neither exists, the check
    // below logs a warning.
    if (!mainModel)
        if (auto* status = gameObject().GetComponent<engine::CharacterStatus>())
            mainModel = status->mainModel;
    // The default list (one empty entry) asks for nothing.
    if (animationFile.empty() || !animationFile.front()) return;
    if (!mainModel || !upperBody) {
        world().log().warning("UpperBodyAnimationMixC on \"" + transform().path() + "\": " +
                              (mainModel ? "upperBody" : "mainModel") + " is not set, nothing is mixed");
        return;
    }
    ClipPlayerStates states(*this, *mainModel, "animationFile");
    for (const auto& clip : animationFile) {
        // The first empty entry ends the list: with clip, empty, clip, the last one is not mixed.
        if (!clip) break;
        if (engine::AnimationState* state = states.find(clip)) state->AddMixingTransform(*upperBody);
    }
}
