/*
 * Update runs the prompt: it tests whether play is covered, handles the key, then casts a ray
 * ahead and leaves the answer in showUi for OnGUI to draw from. ActivateEvent casts a ray of its
 * own instead of reading showUi, so it acts on what stands ahead at the moment of the call. The
 * freezeAll flag stops both the key handling and the drawing.
 */
#include "behaviours/PlayerActivateEvent.h"

#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/EventTrigger.h"
#include "platform/framework/GlobalConditions.h"
#include "platform/input/DeviceControls.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBinding.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/OverlayGui.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiLayout.h"

const engine::RecordInfo& PromptStyle::describe() {
    static const engine::RecordInfo info =
        engine::RecordBuilder<PromptStyle>().FIELD(fontSize).FIELD(color).FIELD(alignment).build();
    return info;
}

const engine::TypeInfo& PlayerActivateEvent::describe() {
    using P = PlayerActivateEvent;
    static const engine::TypeInfo info = engine::TypeBuilder<P>()
                                             .FIELD(triggerKey)
                                             .FIELD(checkDistance)
                                             .FIELD(showUi)
                                             .FIELD(textStyle)
                                             .FIELD(checkButton)
                                             .METHOD(ActivateEvent)
                                             .build();
    return info;
}

// The first thing the ray hits decides the result: an untagged object standing in front of an
// event hides it, and the answer is null. With the default checkDistance of 1.5, an event 2 units
// ahead is out of reach.
engine::GameObject* PlayerActivateEvent::facedEvent() const {
    auto* physics = world().system<engine::Physics>();
    engine::RaycastHit hit;
    if (!physics || !physics->Raycast(transform().position(), transform().forward(), hit, checkDistance))
        return nullptr;
    engine::GameObject* object = hit.gameObject();
    return object && object->CompareTag("TriggerEvent") ? object : nullptr;
}

void PlayerActivateEvent::ActivateEvent() {
    if (engine::GameObject* faced = facedEvent())
        if (auto* trigger = faced->GetComponent<engine::EventTrigger>()) trigger->ActivateByKey();
}

// With no GameController the focus alone decides, and with no UiFocus system either, play counts
// as uncovered.
bool PlayerActivateEvent::covered() const {
    // The play's controller holds the bull back before Play and while paused; between the opening
    // line and the start panel no panel shows yet, but nothing is played either.
    if (GameController::ins && !GameController::ins->isStartGame) return true;
    // As the focus saw it at the end of the last frame: looking afresh every frame walks every widget.
    const auto* focus = world().system<engine::UiFocus>();
    return focus && focus->panel() != nullptr;
}

// A gamepad without a usable binding on checkButton skips the pointer case too and ends at the key
// text. With triggerKey "e" and no checkButton, keyboard, pad and pointer therefore all read "[e]
// Check".
std::string PlayerActivateEvent::promptText() const {
    const auto* devices = world().system<engine::DeviceControls>();
    const auto device = devices ? devices->device() : engine::DeviceControls::Device::None;
    using Device = engine::DeviceControls::Device;
    if (device == Device::Gamepad) {
        const auto* binding = checkButton ? checkButton->GetComponent<engine::KeyBinding>() : nullptr;
        if (binding && !binding->padButton.empty())
            return "[" + engine::DeviceControls::padButtonLabel(binding->padButton) + "] Check";
    }
    // A pointer presses the prompt itself, when it is a button.
    if ((device == Device::Pointer || device == Device::None) && checkButton) return "Check";
    return "[" + triggerKey + "] Check";
}

void PlayerActivateEvent::Update() {
    // The button is hidden here because the early return skips the line that normally sets it.
    // showUi keeps its old value, which is why OnGUI tests freezeAll again.
    if (engine::GlobalConditions::freezeAll) {
        if (checkButton) checkButton->SetActive(false);
        return;
    }
    // Nothing is played under a panel, so nothing is offered there either.
    const bool open = !covered();
    const auto* input = world().system<engine::Input>();
    if (open && input && input->GetKeyDown(triggerKey)) ActivateEvent();
    // While covered, the && skips the ray altogether.
    showUi = open && facedEvent() != nullptr;
    if (checkButton) checkButton->SetActive(showUi);
}

void PlayerActivateEvent::OnGUI() {
    if (!showUi || engine::GlobalConditions::freezeAll) return;
    auto* overlay = world().system<engine::OverlayGui>();
    if (!overlay) return;
    const int width = world().app().screenWidth, height = world().app().screenHeight;
    const auto* button = checkButton ? checkButton->GetComponent<engine::Button>() : nullptr;
    // The label takes the button's own rectangle, so text and click area coincide. Without a
    // button it is centred near the bottom: on a 1280 by 720 screen it starts at (590, 655) and
    // ends 15 units above the lower edge.
    const engine::UiRect rect = button ? engine::UiLayout(width, height).windowRect(*button)
                                       : engine::UiRect{static_cast<float>(width / 2 - 50),
                                                        static_cast<float>(height - 65), 100.0f, 50.0f};
    overlay->Label(rect, promptText(),
                   engine::GuiStyle{textStyle.fontSize, textStyle.color, textStyle.alignment});
}
