/*
 * Loads the scene named in sceneName when Go() is called, and registers Go() so it can be bound.
 */
#include "gameflow/SceneSwitch.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& SceneSwitch::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<SceneSwitch>().FIELD(sceneName).required().METHOD(Go).build();
    return info;
}

void SceneSwitch::Go() {
    world().LoadScene(sceneName);
}
