/*
 * Converts between a body's simulated transform and its object's placement, and finds which solid
 * collider a contact touched.
 */
#include "platform/physics/BodyProxy.h"

#include "platform/physics/ColliderProxy.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

BodyProxy::BodyProxy(Rigidbody& r, int n) : rigidbody(r), number(n) {}

BodyProxy::~BodyProxy() = default;

ColliderProxy* BodyProxy::solidAt(int childIndex) const {
    // A lone solid is the body's shape itself, not a compound child, so the index is ignored, even
    // -1.
    if (solids.size() == 1) return solids.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return nullptr;
    return solids[static_cast<std::size_t>(childIndex)];
}

btTransform BodyProxy::objectTransform() const {
    return toObject_.of(body->getWorldTransform());
}

void BodyProxy::setCentre(const btTransform& frame) {
    // Both directions are set together, so objectTransform undoes bodyTransformAt.
    centre_ = Shift(frame);
    toObject_ = Shift(frame.inverse());
}

btTransform BodyProxy::bodyTransformAt(const BodyPose& pose) const {
    return centre_.of(pose.toBt());
}

}
