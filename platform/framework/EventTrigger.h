#pragma once

#include "platform/core/Component.h"
#include "platform/framework/SceneEvent.h"

#include <string>

namespace engine {

// What starts a scripted sequence: "Enter" (an object tagged `triggerTag` enters this object's
// trigger volume), "Key" (the player faces this object and presses the key, see ActivateByKey) or
// "Start" (when the trigger first runs).
class EventTrigger final : public Component {
    COMPONENT(EventTrigger)

public:
    std::string startOn = "Enter";
    Ref<SceneEvent> sceneEvent; // none: the sequence on this object
    std::string triggerTag = "Player";
    bool once = false; // starts its sequence at most once

    // The key-activation operation: starts the sequence when this trigger starts on a key press,
    // the world is not frozen, the game is not paused (time scale 0) and the sequence is not
    // already running; otherwise nothing.
    void ActivateByKey();

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void fire();
    SceneEvent* target() const;
    RuntimeState<bool> fired_;
};

}
