/*
 * Plays a list of steps as a small state machine. Play resets the run state and advance performs
 * steps one after another, in the same call, until one has to wait or the list ends. A wait is
 * ended by the matching signal: NextStep for an arrival, FinishDialogue for a dialogue, Update for
 * elapsed time; each goes through goOn to the next step. All progress lives in `run_`, and every
 * ending goes through finish, which releases what the sequence holds.
 */
#include "platform/framework/SceneEvent.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/EventHelpers.h"
#include "platform/framework/GlobalConditions.h"

#include <set>

namespace engine {

namespace {
const std::set<std::string> kActions = {"Dialogue", "Move",       "Look",  "Stop",        "MoveImage", "Wait",
                                        "Activate", "Deactivate", "Spawn", "SetVariable", "Freeze",    "End"};
// The actions that act on `target` and make no sense without it.
const std::set<std::string> kNeedTarget = {"Move", "Look", "Stop", "MoveImage", "Activate", "Deactivate"};

void checkStep(const SceneEvent& e, const EventStep& s, const std::string& where, ValidationContext& v) {
    if (!kActions.count(s.action)) {
        v.error(where + ".action",
                "\"" + s.action +
                    "\" is not a step (Dialogue, Move, Look, Stop, MoveImage, Wait, Activate, "
                    "Deactivate, Spawn, SetVariable, Freeze, End)");
        // With an unknown action there is no telling which fields count, so the other checks are
        // skipped.
        return;
    }
    if (kNeedTarget.count(s.action) && !s.target) v.error(where + ".target", s.action + " needs a target");
    if ((s.action == "Move" || s.action == "Look") && !s.destination)
        v.error(where + ".destination", s.action + " needs a destination");
    if (s.action == "Dialogue" && !e.dialogueText)
        v.error("dialogueText", "a dialogue step needs the text to type into");
    // Negating the comparison also catches NaN, which `s.seconds < 0` would let through.
    if (s.action == "Wait" && !(s.seconds >= 0.0f)) v.error(where + ".seconds", "must not be negative");
    if (s.action == "SetVariable" && !GlobalConditions::validEventId(s.eventId))
        v.error(where + ".eventId", "must be within 0..19, got " + std::to_string(s.eventId));
    if ((s.action == "Move" || s.action == "Look" || s.action == "MoveImage") && !(s.speed > 0.0f))
        v.error(where + ".speed", "must be above 0");
}
}

const TypeInfo& SceneEvent::describe() {
    static const TypeInfo info = TypeBuilder<SceneEvent>()
                                     .FIELD(steps)
                                     .FIELD(dialogueBox)
                                     .FIELD(dialogueText)
                                     .FIELD(speakerText)
                                     .FIELD(freezeAll)
                                     .METHOD(Play)
                                     .METHOD(NextStep)
                                     .METHOD(FinishDialogue)
                                     .validate([](SceneEvent& e, ValidationContext& v) {
                                         for (std::size_t i = 0; i < e.steps.size(); ++i)
                                             checkStep(e, e.steps[i], "steps[" + std::to_string(i) + "]", v);
                                     })
                                     .build();
    return info;
}

template <class Helper> Helper* SceneEvent::helperOn(GameObject& object) {
    // The helper types are plain interfaces, so each component is cast to find one that implements
    // it. One queued for destruction is passed over, as it would not live to finish the step.
    for (const auto& c : object.components())
        if (auto* h = dynamic_cast<Helper*>(c.get()); h && !c->destroyQueued()) return h;
    const TypeInfo* type = world().types().find(Helper::kTypeName);
    if (!type || !type->create) {
        world().log().error(std::string("scripted event on \"") + gameObject().name + "\": no " +
                            Helper::kTypeName + " to add to \"" + object.name + "\"");
        return nullptr;
    }
    // Null when the registered type does not implement the helper; callers then treat the step as
    // done or leave its effect out.
    return dynamic_cast<Helper*>(&object.addComponent(type->create()));
}

void SceneEvent::Play() {
    Run& r = run_.value;
    if (r.running) return;
    r = Run{};
    r.running = true;
    if (freezeAll) GlobalConditions::freezeAll = true;
    advance();
}

void SceneEvent::advance() {
    Run& r = run_.value;
    // A helper that answers inside a step (or a step that starts this sequence again) must not
    // run the steps a second time.
    if (r.advancing) return;
    r.advancing = true;
    while (r.running && r.waiting == Waiting::Nothing) {
        if (r.index >= static_cast<int>(steps.size())) {
            finish();
            break;
        }
        // Copied: a step may change the scene and with it this list.
        const EventStep step = steps[static_cast<std::size_t>(r.index)];
        // True means the step is complete and the index moves on here. False means that it waits,
        // that a helper has already answered, or that the sequence has ended; goOn moves the index
        // in the first two cases.
        if (begin(step)) ++r.index;
    }
    r.advancing = false;
}

bool SceneEvent::begin(const EventStep& s) {
    Run& r = run_.value;
    // Only fills an empty slot: a player already named is not replaced.
    if (s.target && s.target->CompareTag("Player") && !GlobalConditions::mainPlayer)
        GlobalConditions::mainPlayer = s.target;
    if (s.action == "Dialogue") {
        if (dialogueBox) dialogueBox->SetActive(true);
        if (speakerText) speakerText->text = s.speaker;
        DialogueTyper* typer = dialogueText ? helperOn<DialogueTyper>(dialogueText->gameObject()) : nullptr;
        if (!typer) return true;
        // Set before the typer starts, because it may answer at once. FinishDialogue then clears
        // the wait and moves the index from 3 to 4, say, its call to advance returns at the guard,
        // and the loop that is still running goes on with step 4.
        r.waiting = Waiting::Dialogue;
        typer->beginLine(*this, s.text);
        return false;
    }
    if (s.action == "Move") {
        EventMover* mover = helperOn<EventMover>(*s.target);
        if (!mover) return true;
        EventMover::Move m;
        m.destination = &s.destination->transform();
        m.speed = s.speed;
        m.useCharacterController = s.useCharacterController;
        m.reachDistance = s.reachDistance;
        m.sendMsgWhenReact = s.sendMsgWhenReact;
        m.stopWhenReach = s.stopWhenReach;
        m.look = s.look;
        m.lockYAngle = s.lockYAngle;
        if (s.waitForArrival) {
            m.waiting = this;
            // Also set before the call, so that NextStep is accepted even if the mover reports
            // arrival from within startMove.
            r.waiting = Waiting::Arrival;
        }
        mover->startMove(m);
        return !s.waitForArrival;
    }
    if (s.action == "Look") {
        if (s.smooth) {
            if (EventMover* mover = helperOn<EventMover>(*s.target))
                mover->startLook(s.destination->transform(), s.lockYAngle, s.speed);
            return true;
        }
        // A smooth turn still under way would undo the instant one.
        for (EventMover* mover : s.target->GetComponents<EventMover>())
            mover->stopMoving(false, true);
        Vec3 direction = s.destination->transform().position() - s.target->transform().position();
        if (s.lockYAngle) direction.y = 0.0f;
        // A zero vector cannot be normalized. With `lockYAngle` this also covers a destination
        // straight above or below, where the target keeps its rotation.
        if (glm::length(direction) > 0.0f)
            s.target->transform().setRotation(lookRotation(glm::normalize(direction)));
        return true;
    }
    if (s.action == "Stop") {
        for (EventMover* mover : s.target->GetComponents<EventMover>())
            mover->stopMoving(s.stopMoving, s.stopLooking);
        return true;
    }
    if (s.action == "MoveImage") {
        // The image is switched on even if no mover can be found for it.
        s.target->SetActive(true);
        if (EventImageMover* mover = helperOn<EventImageMover>(*s.target)) {
            if (s.slide) mover->startSlide(s.imagePosition, s.speed);
            if (s.resize) mover->startResize(s.imageSize, s.scalingSpeed);
        }
        return true;
    }
    if (s.action == "Wait") {
        r.waiting = Waiting::Time;
        r.waited = 0.0f;
        return false;
    }
    if (s.action == "Activate" || s.action == "Deactivate") {
        s.target->SetActive(s.action == "Activate");
        return true;
    }
    if (s.action == "Spawn") {
        if (!s.target) {
            world().log().warning("scripted event on \"" + gameObject().name + "\": step " +
                                  std::to_string(r.index) + " spawns nothing, it has no target");
            return true;
        }
        const Transform& at = s.destination ? s.destination->transform() : transform();
        world().Instantiate(*s.target, at.position(), at.rotation());
        return true;
    }
    if (s.action == "SetVariable") {
        // The id is used as an index directly; checkStep is where the range 0..19 is enforced.
        GlobalConditions::eventVar[static_cast<std::size_t>(s.eventId)] = s.value;
        return true;
    }
    if (s.action == "Freeze") {
        GlobalConditions::freezeAll = s.value != 0;
        return true;
    }
    // Reached by any action not matched above, not only by "End".
    finish(); // "End"
    return false;
}

void SceneEvent::goOn() {
    Run& r = run_.value;
    r.waiting = Waiting::Nothing;
    ++r.index;
    advance();
}

void SceneEvent::NextStep() {
    // An arrival reported while the sequence waits for something else is ignored, so a late mover
    // cannot skip a dialogue or a pause.
    if (running() && run_.value.waiting == Waiting::Arrival) goOn();
}

void SceneEvent::FinishDialogue() {
    if (!running() || run_.value.waiting != Waiting::Dialogue) return;
    if (dialogueBox) dialogueBox->SetActive(false);
    goOn();
}

void SceneEvent::Update() {
    Run& r = run_.value;
    if (!r.running || r.waiting != Waiting::Time) return;
    r.waited += world().time().deltaTime;
    // With `seconds` 1 and frames of 0.25 s the fourth Update goes on. Even a wait of 0 lasts
    // until the next Update, and time beyond the limit is not carried into a later wait.
    if (r.waited >= steps[static_cast<std::size_t>(r.index)].seconds) goOn();
}

void SceneEvent::OnDisable() {
    // A sequence whose object goes away ends, so it cannot leave the world frozen.
    if (running()) finish();
}

void SceneEvent::finish() {
    Run& r = run_.value;
    // A second call, such as OnDisable after an "End" step, must not clear a freeze that someone
    // else has set since.
    if (!r.running) return;
    r.running = false;
    r.waiting = Waiting::Nothing;
    // Tied to this sequence's own flag: a freeze set by a "Freeze" step stays after the end when
    // `freezeAll` is false here.
    if (freezeAll) GlobalConditions::freezeAll = false;
    if (dialogueBox) dialogueBox->SetActive(false);
}

}
