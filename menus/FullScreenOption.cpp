/*
 * Polls F5 on each update and flips the window mode according to the app's own fullScreen value,
 * so it keeps no flag that could fall out of step. Without an input system it does nothing.
 */
#include "menus/FullScreenOption.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

const engine::TypeInfo& FullScreenOption::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<FullScreenOption>().build();
    return info;
}

void FullScreenOption::Update() {
    const auto* input = world().system<engine::Input>();
    if (!input || !input->GetKeyDown("f5")) return;
    engine::App& app = world().app();
    if (app.fullScreen)
        app.SetResolution(1280, 720, false);
    else
        app.SetResolution(app.displayWidth, app.displayHeight, true);
}
