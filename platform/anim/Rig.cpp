/*
 * Gives bone names fixed slots, notes each bone's rest pose when it is first found and writes
 * poses as offsets from it. slot() appends names, bind() looks up those added since the last bind,
 * and apply() writes the bound ones, so they are called in that order.
 */
#include "platform/anim/Rig.h"

#include "platform/core/GameObject.h"

namespace engine {

// A copy's bones may already be posed, so it keeps the original's rest poses and looks its own bones
// up again by name.
Rig::Rig(const Rig& other) : bones_(other.bones_) {}

Rig& Rig::operator=(const Rig& other) {
    bones_ = other.bones_;
    bound_ = 0;
    return *this;
}

Transform* Rig::find(Transform& root, const std::string& name) {
    if (root.gameObject().name == name) return &root;
    for (Transform* child : root.children()) {
        // Skips everything below the child too.
        if (child->gameObject().destroyQueued()) continue;
        if (Transform* found = find(*child, name)) return found;
    }
    return nullptr;
}

std::size_t Rig::slot(const std::string& name) {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return i;
    bones_.emplace_back().name = name;
    return bones_.size() - 1;
}

void Rig::bind(Transform& root) {
    // A bone that is not found still counts as bound, so it is not searched for again each frame.
    for (; bound_ < bones_.size(); ++bound_) {
        Bone& bone = bones_[bound_];
        Transform* found = find(root, bone.name);
        bone.transform = found;
        if (found && !bone.hasRest) {
            bone.restPosition = found->localPosition;
            bone.restRotation = found->localRotation;
            bone.hasRest = true;
        }
    }
}

void Rig::apply(const Pose& pose) const {
    for (std::size_t i = 0; i < bound_; ++i) {
        Transform* t = bones_[i].transform.get();
        if (!t) continue;
        // Rest first, then the offset: the other order would turn the bone about its parent's
        // axes.
        t->localRotation = bones_[i].restRotation * pose[i].rotation;
        t->localPosition = bones_[i].restPosition + pose[i].position;
    }
}

}
