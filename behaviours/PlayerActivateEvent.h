#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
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
// forward) and pressing `triggerKey`; shows "[key] Check" while such an event is in reach and no
// panel covers the play. With a `checkButton` the prompt is also a button: shown with the prompt,
// the label drawn on it, clicked or tapped by a pointer and pressed by its own pad button, which the
// prompt then names for a gamepad player.
class PlayerActivateEvent final : public engine::Component {
    COMPONENT(PlayerActivateEvent)

public:
    std::string triggerKey = "e";
    float checkDistance = 1.5f;
    bool showUi = false; // the prompt is shown
    PromptStyle textStyle;
    engine::Ref<engine::GameObject> checkButton; // a UI button bound to ActivateEvent, or none

    // Starts the event straight ahead, if one is in reach.
    void ActivateEvent();

    void Update() override;
    void OnGUI() override;

private:
    // The object tagged "TriggerEvent" the ray meets first, or null.
    engine::GameObject* facedEvent() const;
    // The prompt's words for the device the player last used.
    std::string promptText() const;
    // The play is held (before Play, paused) or a panel (start, pause, result) is shown over it.
    bool covered() const;
};
