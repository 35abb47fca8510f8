/*
 * Takes what scripts ask of a body and holds it until Bullet can have it. Velocities are read from
 * and written to the Bullet body when there is one, and otherwise kept in `pending_`. Forces,
 * torques and moves gather in `pending_` either way. Enabling and disabling join and leave the
 * physics scene, and disabling also drops the gathered pushes.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

const TypeInfo& Rigidbody::describe() {
    static const TypeInfo info = TypeBuilder<Rigidbody>()
                                     .FIELD(mass)
                                     .check("must be greater than zero for a body that is not kinematic",
                                            [](const Rigidbody& r) { return r.isKinematic || r.mass > 0.0f; })
                                     .FIELD(drag)
                                     .atLeast(0)
                                     .FIELD(angularDrag)
                                     .atLeast(0)
                                     .FIELD(useGravity)
                                     .FIELD(isKinematic)
                                     .FIELD(freezeRotation)
                                     .METHOD(WakeUp)
                                     .build();
    return info;
}

namespace {
// Null without a proxy and also while the proxy has no Bullet body; callers then fall back on
// `pending_`.
btRigidBody* simulated(const RuntimeState<BodyProxy*>& proxy) {
    return proxy.value ? proxy.value->body.get() : nullptr;
}
}

Vec3 Rigidbody::velocity() const {
    if (const btRigidBody* body = simulated(proxy_)) return toVec(body->getLinearVelocity());
    return pending_.value.velocity;
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (btRigidBody* body = simulated(proxy_)) {
        body->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something woke it.
        body->activate(true);
    } else {
        pending_.value.velocity = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (const btRigidBody* body = simulated(proxy_)) return toVec(body->getAngularVelocity());
    return pending_.value.angularVelocity;
}

void Rigidbody::setAngularVelocity(const Vec3& v) {
    if (btRigidBody* body = simulated(proxy_)) {
        body->setAngularVelocity(toBt(v));
        body->activate(true);
    } else {
        pending_.value.angularVelocity = v;
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    Pending& p = pending_.value;
    switch (mode) {
    case ForceMode::Force:
        p.force += force;
        break;
    case ForceMode::Acceleration:
        // Scaled by the mass at the time of the call, so that it can share one sum with plain
        // forces: 3 on a mass of 2 adds 6.
        p.force += force * mass;
        break;
    case ForceMode::Impulse:
        p.impulse += force;
        break;
    case ForceMode::VelocityChange:
        p.impulse += force * mass;
        break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    Pending& p = pending_.value;
    switch (mode) {
    case ForceMode::Force:
        p.torque += torque;
        break;
    case ForceMode::Impulse:
        p.torqueImpulse += torque;
        break;
    case ForceMode::Acceleration:
        // `spin` sums changes of angular velocity, free of inertia, so an acceleration counts for
        // one fixed step: 10 at 0.02 s adds 0.2.
        p.spin += torque * world().time().fixedDeltaTime;
        break;
    case ForceMode::VelocityChange:
        p.spin += torque;
        break;
    }
}

void Rigidbody::MovePosition(const Vec3& position) {
    // Unlike forces, moves do not add up: a later call replaces the earlier target.
    pending_.value.movePosition = true;
    pending_.value.position = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    pending_.value.moveRotation = true;
    pending_.value.rotation = rotation;
}

void Rigidbody::WakeUp() {
    // Noted even when there is no Bullet body to wake.
    pending_.value.wake = true;
    if (btRigidBody* body = simulated(proxy_)) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const BodyProxy* proxy = proxy_.value;
    // A body without a proxy, or outside the Bullet world, counts as awake.
    return proxy && proxy->inWorld && proxy->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnable() {
    if (auto* physics = world().system<Physics>()) physics->scene().add(*this);
}

void Rigidbody::OnDisable() {
    if (auto* physics = world().system<Physics>()) physics->scene().remove(*this);
    // Pushes asked for while it was running do not carry over to its next life.
    Pending& p = pending_.value;
    // Pending velocities are not cleared here, only pushes, moves and the wake request.
    p.force = p.impulse = p.torque = p.torqueImpulse = p.spin = Vec3(0.0f);
    p.movePosition = p.moveRotation = p.wake = false;
}

}
