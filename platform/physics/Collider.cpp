/*
 * Ties a collider's life to the physics scene: enabling adds it, disabling removes it, and
 * destruction makes the scene forget it. Each of these does nothing in a world without physics.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

const TypeInfo& Collider::describe() {
    static const TypeInfo info =
        TypeBuilder<Collider>().FIELD(isTrigger).FIELD(center).FIELD(layer).required().build();
    return info;
}

// Climbs from its own object through the parents and returns the first active, enabled Rigidbody,
// so a disabled one is passed over for one higher up.
Rigidbody* Collider::attachedRigidbody() const {
    if (!joinsBody()) return nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* r : t->gameObject().GetComponents<Rigidbody>())
            if (r->isActiveAndEnabled()) return r;
    return nullptr;
}

Bounds Collider::bounds() const {
    if (auto* physics = world().system<Physics>()) return physics->scene().bounds(*this);
    return {transform().position(), Vec3(0.0f)};
}

void Collider::OnEnable() {
    if (auto* physics = world().system<Physics>()) physics->scene().add(*this);
}

void Collider::OnDisable() {
    if (auto* physics = world().system<Physics>()) physics->scene().remove(*this);
}

void Collider::OnDestroy() {
    if (auto* physics = world().system<Physics>()) physics->scene().forget(*this);
}

}
