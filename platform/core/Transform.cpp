/*
 * Keeps a tree of local placements and works out world placements from them on demand. A read
 * climbs to the root, comparing each level's local fields and its parent's stamp with what the
 * kept result was made from, and rebuilds the levels that differ. Rotation and scale come out of
 * that climb, while matrix, position and inverse wait for a read that needs them. The world
 * setters convert through the parent and write local fields only, so the next read notices the
 * change.
 */
#include "platform/core/Transform.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

const TypeInfo& Transform::describe() {
    static const TypeInfo info =
        TypeBuilder<Transform>().FIELD(localPosition).FIELD(localRotation).FIELD(localScale).build();
    return info;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return; // never parent an object under its own descendant
    // Read while the old links still hold; after the relink these would give the placement under
    // the new parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    // The kept placement was worked out under the old parent (and a new one may sit where a destroyed
    // one was, stamp and all).
    placement_.valid = false;
    if (parent_) parent_->children_.push_back(this);
    gameObject().refreshActivity();
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        localScale = worldScale / parentScale;
    }
}

// Takes one name per level and never backs up: for "a/b" it follows the first child "a" not queued
// for destruction, and if that one has no "b" the result is null even when a second "a" has one.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (child->gameObject().name == name && !child->gameObject().destroyQueued()) {
                next = child;
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at);
}

namespace {

// Bit for bit, so that a write of an equal value with another sign of zero or a NaN still shows.
template <typename T> bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}

const Transform::WorldPlacement& Transform::placement() const {
    // The parents are checked even when this level is unchanged, since their local fields may have
    // been written directly.
    const WorldPlacement* above = parent_ ? &parent_->placement() : nullptr;
    WorldPlacement& w = placement_;
    // If a parent at stamp 4 has moved, its own check raises it to 5; the 4 kept here no longer
    // matches, so this level rebuilds and raises its own stamp for its children in turn.
    if (w.valid && (!above || w.fromParentStamp == above->stamp) && sameBits(w.fromPosition, localPosition) &&
        sameBits(w.fromRotation, localRotation) && sameBits(w.fromScale, localScale))
        return w;
    w.rotation = above ? above->rotation * localRotation : localRotation;
    // Multiplied axis by axis without regard to rotation, so under a turned, unevenly scaled
    // parent it only approximates the matrix.
    w.scale = above ? above->scale * localScale : localScale;
    w.fromParentStamp = above ? above->stamp : 0;
    w.fromPosition = localPosition;
    w.fromRotation = localRotation;
    w.fromScale = localScale;
    w.hasMatrix = false;
    w.hasInverse = false;
    w.valid = true;
    ++w.stamp;
    return w;
}

const Transform::WorldPlacement& Transform::placementWithMatrix() const {
    placement();
    return withMatrix();
}

// Turns write a rotation from the parents' rotations alone, so the matrices wait until something
// asks for one. Only called on a placement just checked, with the parents'.
const Transform::WorldPlacement& Transform::withMatrix() const {
    WorldPlacement& w = placement_;
    if (w.hasMatrix) return w;
    // Scale applies first, then rotation, then translation: with scale 2, no turn and position
    // (1,0,0), the local point (1,0,0) lands at (3,0,0).
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                       glm::scale(Mat4(1.0f), localScale);
    if (parent_) {
        const WorldPlacement& above = parent_->withMatrix();
        w.matrix = above.matrix * local;
        w.position = Vec3(above.matrix * Vec4(localPosition, 1.0f));
    } else {
        w.matrix = local;
        w.position = localPosition;
    }
    w.hasMatrix = true;
    return w;
}

Mat4 Transform::localToWorld() const {
    return placementWithMatrix().matrix;
}

Vec3 Transform::position() const {
    return placementWithMatrix().position;
}

Quat Transform::rotation() const {
    return placement().rotation;
}

Vec3 Transform::lossyScale() const {
    return placement().scale;
}

void Transform::setPosition(const Vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::setRotation(const Quat& world) {
    // World is parent times local, so the parent's inverse goes on the left; normalizing keeps
    // rounding from building up over repeated calls.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    placementWithMatrix();
    if (!placement_.hasInverse) {
        placement_.inverse = glm::inverse(placement_.matrix);
        placement_.hasInverse = true;
    }
    return Vec3(placement_.inverse * Vec4(world, 1.0f));
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 dir = worldTarget - position();
    // A target at almost the same point gives no usable direction, so the rotation stays as it
    // was.
    if (glm::length(dir) > 1e-6f) setRotation(lookRotation(dir, up));
}

std::string Transform::path() const {
    std::string p = gameObject().name;
    for (const Transform* t = parent_; t; t = t->parent_)
        p = t->gameObject().name + "/" + p;
    return p;
}

}
