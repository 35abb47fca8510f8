#pragma once

#include "platform/core/ContactQueue.h"

#include <tuple>
#include <vector>

namespace engine {

class Collider;
class ColliderProxy;

// Turns the touching pairs each step leaves behind into enter, stay and exit reports. Pairs are kept
// sorted by the colliders' creation order, so reports come out in the same order on every run; a pair
// touching at several points is one pair.
class ContactTracker {
public:
    using Kind = ContactEvent::Kind;
    using Event = ContactEvent;

    // While gathering a step's contacts: the pair touches now.
    void touch(ColliderProxy& a, ColliderProxy& b, bool trigger);
    // Whether the solid pair touched after the previous step.
    bool touched(const ColliderProxy& a, const ColliderProxy& b) const;
    // Ends the step: what began, lasts (triggers, when a behaviour on either side takes stays) and ended
    // since the previous one. Solid pairs report only their beginning.
    const std::vector<Event>& finishStep();
    // The collider left the simulation: its pairs are gone; returns the trigger exits this makes.
    std::vector<Event> forget(long id);

private:
    struct Pair {
        long idA;
        long idB;
        bool trigger;
        ColliderProxy* a;
        ColliderProxy* b;
        auto key() const { return std::tuple(idA, idB, trigger); }
        bool operator<(const Pair& other) const { return key() < other.key(); }
    };
    static Pair ordered(ColliderProxy& a, ColliderProxy& b, bool trigger);
    static Event eventFor(Kind kind, const Pair& pair);
    bool contains(long idA, long idB, bool trigger) const;

    std::vector<Pair> current_; // sorted
    std::vector<Pair> touching_;
    std::vector<Event> events_;
};

}
