/*
 * Finds the Bullet object that stands for a collider and works out where its own object belongs.
 */
#include "platform/physics/ColliderProxy.h"

#include "platform/physics/BodyProxy.h"
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

ColliderProxy::ColliderProxy(Collider& c) : collider(c), handle(&c), id(c.sequence()) {
    // Bullet's default btTransform constructor leaves its numbers unset, so both start as identity
    // explicitly.
    offset.setIdentity();
    local.setIdentity();
}

ColliderProxy::~ColliderProxy() = default;

btCollisionObject* ColliderProxy::object() const {
    if (own) return own.get();
    return body ? body->body.get() : nullptr;
}

btTransform ColliderProxy::placement(const BodyPose& pose) const {
    const btTransform placed = pose.toBt() * offset;
    // A controller keeps the placed position but drops the object's rotation.
    return controller ? btTransform(btQuaternion::getIdentity(), placed.getOrigin()) : placed;
}

}
