#pragma once

#include "platform/core/Component.h"
#include "platform/framework/EventStep.h"
#include "platform/physics/RuntimeState.h"
#include "platform/ui/Text.h"

#include <vector>

namespace engine {

// A scripted sequence: its steps run in order, each going on at once or waiting (for a dialogue
// line to be finished, a mover to arrive, a time to pass). An EventTrigger starts it.
class SceneEvent final : public Component {
    COMPONENT(SceneEvent)

public:
    std::vector<EventStep> steps;
    Ref<GameObject> dialogueBox; // shown while a dialogue step runs, hidden when it is finished
    Ref<Text> dialogueText;      // where dialogue lines are typed; required by dialogue steps
    Ref<Text> speakerText;       // the speaker's name; optional
    bool freezeAll = false;      // the world stands still while the sequence runs

    // Starts from the first step; nothing when it is already running.
    void Play();
    bool running() const { return run_.value.running; }
    // The step running now (its index), or -1 when the sequence is not running.
    int currentStep() const { return running() ? run_.value.index : -1; }

    // A mover told of its arrival: a step waiting for one goes on.
    void NextStep();
    // The player confirmed a whole dialogue line: hides the dialogue and goes on with the next step.
    void FinishDialogue();

    void Update() override;
    void OnDisable() override;

private:
    enum class Waiting { Nothing, Dialogue, Arrival, Time };
    struct Run {
        bool running = false;
        bool advancing = false;
        int index = 0;
        Waiting waiting = Waiting::Nothing;
        float waited = 0.0f;
    };
    // Runs steps from the current one until one waits or the sequence ends.
    void advance();
    // Begins one step; true when the sequence goes on at once.
    bool begin(const EventStep& step);
    void goOn();
    void finish();
    template <class Helper> Helper* helperOn(GameObject& object);

    RuntimeState<Run> run_;
};

}
