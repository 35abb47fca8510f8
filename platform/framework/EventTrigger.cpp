/*
 * Turns a start condition into one call of SceneEvent::Play. Start, OnTriggerEnter and
 * ActivateByKey each react only when `startOn` holds their own word, and all of them pass through
 * fire, which applies the shared conditions.
 */
#include "platform/framework/EventTrigger.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/GlobalConditions.h"
#include "platform/physics/Collider.h"

namespace engine {

const TypeInfo& EventTrigger::describe() {
    using T = EventTrigger;
    static const TypeInfo info =
        TypeBuilder<T>()
            .FIELD(startOn)
            .FIELD(sceneEvent)
            .FIELD(triggerTag)
            .FIELD(once)
            .METHOD(ActivateByKey)
            .validate([](T& t, ValidationContext& v) {
                if (t.startOn != "Enter" && t.startOn != "Key" && t.startOn != "Start")
                    v.error("startOn", "must be \"Enter\", \"Key\" or \"Start\", got \"" + t.startOn + "\"");
                if (!t.target()) v.error("sceneEvent", "names no scripted event and the object has none");
            })
            .build();
    return info;
}

SceneEvent* EventTrigger::target() const {
    return sceneEvent ? sceneEvent.get() : gameObject().GetComponent<SceneEvent>();
}

void EventTrigger::fire() {
    SceneEvent* event = target();
    // A request refused because the sequence is running returns before `fired_` is set, so it does
    // not use up a `once` trigger.
    if (!event || event->running() || (once && fired_.value)) return;
    // Set before Play, which runs the first steps at once; a step that sets off this trigger again
    // then finds it used.
    fired_.value = true;
    event->Play();
}

void EventTrigger::Start() {
    if (startOn == "Start") fire();
}

void EventTrigger::OnTriggerEnter(Collider& other) {
    if (startOn == "Enter" && other.gameObject().CompareTag(triggerTag)) fire();
}

void EventTrigger::ActivateByKey() {
    if (startOn != "Key" || GlobalConditions::freezeAll || world().time().timeScale == 0.0f) return;
    fire();
}

}
