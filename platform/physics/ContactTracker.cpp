/*
 * Compares the pairs touching in this step with those of the step before and turns the difference
 * into events. Callers gather pairs with touch(), may ask touched() about the previous step
 * meanwhile, and then call finishStep(), which makes the new pairs the current ones. forget()
 * takes out a collider between steps.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

// Whether a class on the collider's object, or on the object of the body it moves with, takes stays.
bool hearsStay(const ColliderProxy& c) {
    constexpr HookMask stay = hookBit(Hook::OnTriggerStay);
    if (c.collider.gameObject().componentHooks() & stay) return true;
    return c.body && (c.body->rigidbody.gameObject().componentHooks() & stay);
}

}

ContactTracker::Pair ContactTracker::ordered(ColliderProxy& a, ColliderProxy& b, bool trigger) {
    // The lower id goes first, so (7, 3) and (3, 7) become the same key and count as one pair.
    return a.id < b.id ? Pair{a.id, b.id, trigger, &a, &b} : Pair{b.id, a.id, trigger, &b, &a};
}

ContactTracker::Event ContactTracker::eventFor(Kind kind, const Pair& pair) {
    return {kind, pair.a->handle, pair.b->handle};
}

bool ContactTracker::contains(long idA, long idB, bool trigger) const {
    // The null pointers do no harm, as pairs are compared by key alone.
    const Pair probe{idA, idB, trigger, nullptr, nullptr};
    return std::binary_search(current_.begin(), current_.end(), probe);
}

void ContactTracker::touch(ColliderProxy& a, ColliderProxy& b, bool trigger) {
    touching_.push_back(ordered(a, b, trigger));
}

bool ContactTracker::touched(const ColliderProxy& a, const ColliderProxy& b) const {
    return a.id < b.id ? contains(a.id, b.id, false) : contains(b.id, a.id, false);
}

const std::vector<ContactTracker::Event>& ContactTracker::finishStep() {
    std::sort(touching_.begin(), touching_.end());
    // Equal keys are neighbours after the sort, which unique() relies on; a pair touched at four
    // points shrinks to one.
    touching_.erase(std::unique(touching_.begin(), touching_.end(),
                                [](const Pair& x, const Pair& y) { return x.key() == y.key(); }),
                    touching_.end());
    events_.clear();
    // One merge walk over both sorted lists: only here, only there, or in both.
    auto was = current_.begin();
    auto now = touching_.begin();
    while (was != current_.end() || now != touching_.end()) {
        // With 1-2 and 1-3 before and 1-3 and 2-3 now, all triggers, the walk gives an exit for
        // 1-2, a possible stay for 1-3 and an enter for 2-3.
        if (now == touching_.end() || (was != current_.end() && *was < *now)) {
            if (was->trigger) events_.push_back(eventFor(Kind::TriggerExit, *was));
            ++was;
        } else if (was == current_.end() || *now < *was) {
            events_.push_back(eventFor(now->trigger ? Kind::TriggerEnter : Kind::CollisionEnter, *now));
            ++now;
        } else {
            // A stay nobody takes is not built: in a crowd most overlaps last, and few hear of it.
            if (now->trigger && (hearsStay(*now->a) || hearsStay(*now->b)))
                events_.push_back(eventFor(Kind::TriggerStay, *now));
            ++was;
            ++now;
        }
    }
    // The swap reuses both buffers. The returned list is valid until the next finishStep() clears
    // it.
    std::swap(current_, touching_);
    touching_.clear();
    return events_;
}

std::vector<ContactTracker::Event> ContactTracker::forget(long id) {
    std::vector<Event> exits;
    // Erasing keeps the remaining order, so current_ stays sorted for the binary search and the
    // next merge.
    std::erase_if(current_, [&](const Pair& p) {
        if (p.idA != id && p.idB != id) return false;
        if (p.trigger) exits.push_back(eventFor(Kind::TriggerExit, p));
        return true;
    });
    return exits;
}

}
