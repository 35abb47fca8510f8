/*
 * Carries out a component's requests by passing them on: enabling goes to the world, delayed calls
 * and routines to its scheduler, and calls by name to the method table of the component's type.
 * The owner is read unchecked on the way to the world, so scheduling needs a component already
 * attached to an object.
 */
#include "platform/core/Component.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

// From this class a copy takes only the enabled flag; owner, lifecycle flags and sequence start at
// their defaults.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform& Component::transform() const {
    return owner_->transform();
}

World& Component::world() const {
    return owner_->world();
}

std::string Component::describeForHandles() const {
    return type().name +
           (owner_ ? " on \"" + owner_->transform().path() + "\"" : std::string(" on no object"));
}

bool Component::isActiveAndEnabled() const {
    return owner_ && enabled_ && !destroyQueued_ && !owner_->destroyQueued() && owner_->activeInHierarchy();
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!owner_ || !owner_->inScene_) return;
    // Enabling under an inactive object changes only the flag.
    if (value && owner_->activeInHierarchy())
        world().wake(*this);
    else if (!value)
        world().sleep(*this);
}

void Component::Invoke(const std::string& method, float seconds) {
    world().scheduler().invoke(*this, method, world().time().time + seconds);
}

void Component::CancelInvoke() {
    world().scheduler().cancelInvokes(*this);
}

void Component::StartCoroutine(Routine routine) {
    routine.resume();
    // A routine that finishes in its first run never reaches the scheduler.
    if (!routine.done()) world().scheduler().adopt(*this, std::move(routine), world().time());
}

void Component::StartCoroutine(const std::string& method) {
    if (!callMethod(method))
        world().log().error("StartCoroutine: " + type().name + " has no routine \"" + method + "\"");
}

bool Component::callMethod(const std::string& method, const Arg& arg) {
    const MethodInfo* m = type().findMethod(method);
    if (!m) return false;
    // The kinds must match exactly; a mismatch is logged, while an unknown name just returns
    // false.
    if (m->arg != argKindOf(arg)) {
        world().log().error(type().name + "." + method + " takes " + argKindName(m->arg) + ", was given " +
                            argKindName(argKindOf(arg)));
        return false;
    }
    m->call(*this, arg);
    return true;
}

}
