/*
 * Keeps three queues, holding calls by method name, destructions and suspended routines, and works
 * through them in that order in run(). Entries refer to their targets through a Ref that is tested
 * before use, so a target may die while work for it is pending. A routine enters through adopt();
 * arm() then records when its wait ends and due() tests that on later frames.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

void Scheduler::invoke(Component& target, const std::string& method, double dueTime) {
    invokes_.push_back({Ref<Component>(&target), method, dueTime});
}

void Scheduler::cancelInvokes(const Component& target) {
    std::erase_if(invokes_, [&](const DelayedCall& c) { return c.target.address() == &target; });
}

void Scheduler::destroyLater(GameObject& target, double dueTime) {
    destroys_.push_back({Ref<GameObject>(&target), dueTime});
}

void Scheduler::adopt(Component& owner, Routine routine, const Time& time) {
    Running running{Ref<Component>(&owner), std::move(routine), 0.0, 0};
    arm(running, time);
    routines_.push_back(std::move(running));
}

// Turns the wait into an absolute time on its own clock: at game time 2.0, a wait of 0.5 game
// seconds gives a due time of 2.5. Counting starts at the current time, not the previous due time,
// so a late frame also delays the waits that follow.
void Scheduler::arm(Running& running, const Time& time) {
    const RoutineWait& wait = running.routine.wait();
    running.frame = time.frameCount;
    switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
        running.due = 0.0;
        break;
    case RoutineWait::Kind::GameSeconds:
        running.due = time.time + wait.seconds;
        break;
    case RoutineWait::Kind::RealSeconds:
        running.due = time.unscaledTime + wait.seconds;
        break;
    }
}

bool Scheduler::due(const Running& running, const Time& time) {
    // Even a wait of zero seconds therefore lasts until a later frame.
    if (running.frame >= time.frameCount) return false; // never twice in the frame it suspended in
    switch (running.routine.wait().kind) {
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::GameSeconds:
        return time.time >= running.due;
    case RoutineWait::Kind::RealSeconds:
        return time.unscaledTime >= running.due;
    }
    return false;
}

void Scheduler::run(const Time& time) {
    // Delayed calls: take the due ones out first, so calls they schedule wait for a later frame.
    std::vector<DelayedCall> dueCalls;
    std::erase_if(invokes_, [&](DelayedCall& c) {
        if (c.due > time.time) return false;
        dueCalls.push_back(std::move(c));
        return true;
    });
    for (DelayedCall& call : dueCalls) {
        if (!call.target) continue;
        if (!call.target->callMethod(call.method))
            call.target->world().log().error("Invoke: " + call.target->type().name + " has no method \"" +
                                             call.method + "\"");
    }

    std::erase_if(destroys_, [&](DelayedDestroy& d) {
        if (d.due > time.time) return false;
        if (d.target) d.target->world().Destroy(*d.target);
        return true;
    });

    // Routines: indices, because a resumed routine may start another (appended, not run now).
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = routines_[i];
        // Skipped routines keep their slots until prune() runs after the loop, so the indices stay
        // valid.
        if (!r.owner || r.routine.done() || !r.owner->gameObject().activeInHierarchy()) continue;
        if (!due(r, time)) continue;
        Routine routine = std::move(r.routine); // the vector may grow while this one runs
        routine.resume();
        // The reference r may dangle if resume() led to adopt() and the vector reallocated, so the
        // slot is found again by index.
        Running& again = routines_[i];
        again.routine = std::move(routine);
        if (!again.routine.done()) arm(again, time);
    }
    prune();
}

// The owner is tested first because the later tests dereference it. A routine dropped for an
// inactive object does not come back when the object is activated again.
void Scheduler::prune() {
    std::erase_if(routines_, [](const Running& r) {
        return !r.owner || r.routine.done() || r.owner->destroyQueued() ||
               !r.owner->gameObject().activeInHierarchy();
    });
    std::erase_if(invokes_, [](const DelayedCall& c) { return !c.target; });
    std::erase_if(destroys_, [](const DelayedDestroy& d) { return !d.target; });
}

}
