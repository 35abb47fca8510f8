#include "behaviours/PlayerActivateEvent.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/EventTrigger.h"
#include "platform/framework/GlobalConditions.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/OverlayGui.h"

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
                                             .METHOD(ActivateEvent)
                                             .build();
    return info;
}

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

void PlayerActivateEvent::Update() {
    if (engine::GlobalConditions::freezeAll) return;
    const auto* input = world().system<engine::Input>();
    if (input && input->GetKeyDown(triggerKey)) ActivateEvent();
    showUi = facedEvent() != nullptr;
}

void PlayerActivateEvent::OnGUI() {
    if (!showUi || engine::GlobalConditions::freezeAll) return;
    auto* overlay = world().system<engine::OverlayGui>();
    if (!overlay) return;
    const engine::UiRect rect{static_cast<float>(world().screenWidth / 2 - 50),
                              static_cast<float>(world().screenHeight - 65), 100.0f, 50.0f};
    overlay->Label(rect, "[" + triggerKey + "] Check",
                   engine::GuiStyle{textStyle.fontSize, textStyle.color, textStyle.alignment});
}
