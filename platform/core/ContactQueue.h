#pragma once

#include "platform/core/Object.h"

#include <vector>

namespace engine {

class Collider;

// A trigger or collision report as physics found it. Physics never calls a behaviour itself: it only
// appends reports, and the world hands them out at its delivery points.
struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Kind kind;
    Ref<Collider> a; // the collider created first
    Ref<Collider> b;
};

// Tells the behaviours on one side of a report; the physics module knows who hears of a collider.
class ContactTeller {
public:
    virtual ~ContactTeller() = default;
    virtual void tell(ContactEvent::Kind kind, Collider& side, Collider& other) = 0;
};

// The reports waiting for the world's next delivery point, oldest first.
class ContactQueue {
public:
    void push(ContactEvent event) { pending_.push_back(std::move(event)); }
    void setTeller(ContactTeller* teller) { teller_ = teller; }
    bool empty() const { return pending_.empty(); }

    // Tells both sides of every waiting report in order, the first side and then the second, each
    // only while both colliders still exist. Reports made meanwhile (a hook that disables a collider
    // appends its exits) join the end and are handed out in the same delivery, after the report whose
    // hook made them; a delivery point reached from inside a hook leaves them to the outer one.
    void deliver();

private:
    std::vector<ContactEvent> pending_;
    ContactTeller* teller_ = nullptr;
    bool delivering_ = false;
};

}
