/*
 * Chooses the fail panel's title whenever the component is enabled, by looking through the scene's
 * RaceCheckC components at that moment; a later change to them leaves the text as it is until the
 * next enabling.
 */
#include "gameflow/FailTitle.h"

#include "gameflow/RaceCheckC.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

const engine::TypeInfo& FailTitle::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<FailTitle>("FailTitle")
                                             .field("txtTitle", &FailTitle::txtTitle)
                                             .required()
                                             .field("timeUp", &FailTitle::timeUp)
                                             .field("beaten", &FailTitle::beaten)
                                             .build();
    return info;
}

void FailTitle::OnEnable() {
    if (!txtTitle) return;
    const auto lines = world().componentsOfType<RaceCheckC>();
    const bool beatenInRace = std::any_of(lines.begin(), lines.end(), [](const RaceCheckC* line) {
        // One line on an active object with myIndex of 1 or more is enough; with no such line, the
        // title is timeUp.
        return line->gameObject().activeInHierarchy() && line->myIndex > 0;
    });
    txtTitle->text = beatenInRace ? beaten : timeUp;
}
