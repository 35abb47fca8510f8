#include "behaviours/ShowTip.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/OverlayGui.h"

const engine::TypeInfo& ShowTip::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<ShowTip>().FIELD(tip).required().FIELD(show).METHOD(Toggle).build();
    return info;
}

void ShowTip::Toggle() {
    show = !show;
}

void ShowTip::Update() {
    const auto* input = world().system<engine::Input>();
    if (input && input->GetKeyDown("h")) Toggle();
}

void ShowTip::OnGUI() {
    auto* overlay = world().system<engine::OverlayGui>();
    if (!show || !tip || !overlay) return;
    overlay->DrawTexture({static_cast<float>(world().app().screenWidth - 315),
                          static_cast<float>(world().app().screenHeight - 435), 320.0f, 282.0f},
                         tip);
}
