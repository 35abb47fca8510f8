#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/TextAlignment.h"

#include <string>

namespace engine {
class GameObject;
}

// How the key prompt's label looks.
struct PromptStyle {
    RECORD(PromptStyle)
    int fontSize = 22;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::TextAlignment alignment = engine::TextAlignment::Center;
};

// Lets the player start a key-triggered scripted event by facing it (a ray along the object's
// forward) and pressing `triggerKey`; shows "[key] Check" while such an event is in reach.
class PlayerActivateEvent final : public engine::Component {
    COMPONENT(PlayerActivateEvent)

public:
    std::string triggerKey = "e";
    float checkDistance = 1.5f;
    bool showUi = false; // the prompt is shown
    PromptStyle textStyle;

    // Starts the event straight ahead, if one is in reach.
    void ActivateEvent();

    void Update() override;
    void OnGUI() override;

private:
    // The object tagged "TriggerEvent" the ray meets first, or null.
    engine::GameObject* facedEvent() const;
};
