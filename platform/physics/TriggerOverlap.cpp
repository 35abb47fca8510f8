#include "platform/physics/TriggerOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <new>

namespace engine {

namespace {

bool isTrigger(const btCollisionObjectWrapper* w) {
    return w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
}

// Not a child of a compound shape, whose pair shares its manifold with its siblings'.
bool isWhole(const btCollisionObjectWrapper* w) {
    return w->getCollisionShape() == w->getCollisionObject()->getCollisionShape();
}

}

btCollisionAlgorithm*
TriggerOverlap::Create::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* a,
                                                 const btCollisionObjectWrapper* b) {
    if (!(isTrigger(a) || isTrigger(b)) || !isWhole(a) || !isWhole(b))
        return fallback.CreateCollisionAlgorithm(info, a, b);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlap));
    return new (memory) TriggerOverlap(info, a, b);
}

TriggerOverlap::TriggerOverlap(const btCollisionAlgorithmConstructionInfo& info,
                               const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
    : btCollisionAlgorithm(info),
      manifold_(m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject())) {}

TriggerOverlap::~TriggerOverlap() {
    m_dispatcher->releaseManifold(manifold_);
}

void TriggerOverlap::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      const btDispatcherInfo&, btManifoldResult* result) {
    result->setPersistentManifold(manifold_);
    manifold_->clearManifold();
    const auto* shapeA = static_cast<const btConvexShape*>(a->getCollisionShape());
    const auto* shapeB = static_cast<const btConvexShape*>(b->getCollisionShape());
    const btTransform& at = a->getWorldTransform();
    const btTransform& bt = b->getWorldTransform();
    // The distance between the shapes' cores (a capsule's segment, a sphere's centre, a box less its
    // margin); the margins make up the rest of each shape.
    btGjkEpaSolver2::sResults found;
    const btVector3 guess = bt.getOrigin() - at.getOrigin();
    const bool apart = btGjkEpaSolver2::Distance(shapeA, at, shapeB, bt, guess, found);
    const btScalar gap = apart ? found.distance - shapeA->getMargin() - shapeB->getMargin() : 0.0f;
    if (gap > 0.0f) return;
    // Inside each other, or just touching where the test could not settle (it says so at a touch).
    const bool witnessed = apart && found.distance > SIMD_EPSILON;
    const btVector3 normal = witnessed ? found.normal : btVector3(0, 1, 0);
    const btVector3 onB = witnessed ? found.witnesses[1] + normal * shapeB->getMargin() : bt.getOrigin();
    result->addContactPoint(normal, onB, apart ? gap : -SIMD_EPSILON);
}

}
