/*
 * Keeps each object's cached activity in step with its parents and passes changes on to its
 * components. A change first refreshes the flags of the whole subtree and only then wakes or
 * sleeps components, so hooks see the final state.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(&world) {
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform->ownerRunning_ = true;
    // Taken before the move empties the unique_ptr; components_ owns the transform from then on.
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

std::string GameObject::describeForHandles() const {
    return "object \"" + transform_->path() + "\"";
}

void GameObject::refreshActivity() {
    ++world_->layoutChanges_;
    const Transform* parent = transform_->parent();
    // Reads the parent's cached flag, so parents must be refreshed before their children.
    activeInHierarchy_ = active_ && (!parent || parent->gameObject().activeInHierarchy_);
    refreshComponents();
    for (Transform* child : transform_->children())
        child->gameObject().refreshActivity();
}

void GameObject::refreshComponents() {
    for (auto& c : components_)
        c->ownerRunning_ = activeInHierarchy_ && !destroyQueued_;
}

void GameObject::SetActive(bool value) {
    if (active_ == value) return;
    const bool parentActive = !transform_->parent() || transform_->parent()->gameObject().activeInHierarchy();
    active_ = value;
    refreshActivity();
    // Under an inactive parent the effective state does not change, so nothing is woken or put to
    // sleep.
    if (inScene_ && parentActive) propagateActivity(value);
}

void GameObject::propagateActivity(bool nowActive) {
    if (destroyQueued_) return;
    // Snapshots: a hook may add components or children.
    std::vector<Component*> snapshot;
    for (auto& c : components_)
        snapshot.push_back(c.get());
    for (Component* c : snapshot) {
        // Waking skips disabled components; sleeping is passed to all of them.
        if (nowActive && c->enabled_)
            world_->wake(*c);
        else if (!nowActive)
            world_->sleep(*c);
    }
    const std::vector<Transform*> children = transform_->children();
    // A child switched off itself was already inactive, so its whole subtree is skipped.
    for (Transform* child : children)
        if (child->gameObject().active_) child->gameObject().propagateActivity(nowActive);
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = this;
    ref.ownerRunning_ = activeInHierarchy_ && !destroyQueued_;
    componentHooks_ |= ref.hooks();
    components_.push_back(std::move(component));
    if (inScene_) {
        // Registered before waking, so the world knows the component when its hooks run.
        world_->registerComponent(ref);
        if (ref.enabled_ && activeInHierarchy()) world_->wake(ref);
    }
    return ref;
}

Component* GameObject::findComponent(const std::string& typeName) const {
    for (auto& c : components_)
        if (c->type().isA(typeName) && !c->destroyQueued_) return c.get();
    return nullptr;
}

void GameObject::SendMessage(const std::string& method) {
    // Handles rather than raw pointers, because a called method may destroy a later component;
    // those added meanwhile are not called.
    std::vector<Ref<Component>> snapshot;
    for (auto& c : components_)
        snapshot.emplace_back(c.get());
    for (auto& c : snapshot)
        if (c && c->type().findMethod(method)) c->callMethod(method);
}

}
