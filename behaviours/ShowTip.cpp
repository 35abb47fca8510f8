#include "behaviours/ShowTip.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/input/DeviceControls.h"
#include "platform/input/Input.h"
#include "platform/ui/OverlayGui.h"
#include "platform/ui/UiFocus.h"

const engine::TypeInfo& ShowTip::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<ShowTip>()
                                             .FIELD(tip)
                                             .required()
                                             .FIELD(gamepadTip)
                                             .FIELD(pointerTip)
                                             .FIELD(show)
                                             .METHOD(Toggle)
                                             .build();
    return info;
}

void ShowTip::Toggle() {
    show = !show;
}

const std::shared_ptr<engine::Texture>& ShowTip::picture() const {
    using Device = engine::DeviceControls::Device;
    const auto* devices = world().system<engine::DeviceControls>();
    const Device device = devices ? devices->device() : Device::None;
    // Before the first input the on-screen controls show, as they do for a pointer.
    const std::shared_ptr<engine::Texture>& chosen = device == Device::Keyboard  ? tip
                                                     : device == Device::Gamepad ? gamepadTip
                                                                                 : pointerTip;
    return chosen ? chosen : tip;
}

void ShowTip::Update() {
    const auto* input = world().system<engine::Input>();
    if (input && input->GetKeyDown("h")) Toggle();
}

void ShowTip::OnGUI() {
    auto* overlay = world().system<engine::OverlayGui>();
    const std::shared_ptr<engine::Texture>& shown = picture();
    if (!show || !shown || !overlay) return;
    // The on-screen buttons lie where the picture goes and carry their own names: over them the
    // picture shows only while a panel holds the play, so it never hides the buttons it explains.
    const auto* focus = world().system<engine::UiFocus>();
    if (shown == pointerTip && !(focus && focus->panel())) return;
    overlay->DrawTexture({static_cast<float>(world().app().screenWidth - 315),
                          static_cast<float>(world().app().screenHeight - 435), 320.0f, 282.0f},
                         shown);
}
