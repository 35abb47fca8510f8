#include "platform/physics/BulletWorld.h"

#include "platform/physics/CollisionGroups.h"
#include "platform/physics/TriggerOverlap.h"

namespace engine {

namespace {

// Group and mask, kinds and layers apart (see CollisionGroups.h), then the pairs told to ignore each other,
// then the parts of one body (its solid shape and its triggers), which never report against each other.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!groups::pairs(a->m_collisionFilterGroup, a->m_collisionFilterMask, b->m_collisionFilterGroup,
                           b->m_collisionFilterMask))
            return false;
        const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (oa->getUserIndex2() > 0 && oa->getUserIndex2() == ob->getUserIndex2()) return false;
        return oa->checkCollideWith(ob) && ob->checkCollideWith(oa);
    }
};

}

BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()), filter_(std::make_unique<PairFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setForceUpdateAllAabbs(false);
    // A moving object's box in the broadphase reaches half its size further the way it goes, so a
    // runner's box is refiled (and the trees searched for its new neighbours) every few steps, not
    // every step. Pairs then begin a little early; the narrow phase still decides every contact.
    broadphase_->m_prediction = 0.5f;
    // The convex pairs whose full test works out a penetration depth (two spheres and two boxes have
    // cheap tests of their own).
    const int convex[] = {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE};
    for (int a : convex)
        for (int b : convex) {
            if (a == b && a != CAPSULE_SHAPE_PROXYTYPE) continue;
            auto& fallback = *configuration_->getCollisionAlgorithmCreateFunc(a, b);
            triggerTests_.push_back(std::make_unique<TriggerOverlap::Create>(fallback));
            dispatcher_->registerCollisionCreateFunc(a, b, triggerTests_.back().get());
        }
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::add(btCollisionObject& object, int group, int layer, unsigned meets) {
    world_->addCollisionObject(&object, group | groups::layerBits(1u << layer),
                               groups::maskFor(group) | groups::layerBits(meets));
}

void BulletWorld::add(btRigidBody& body, int group, unsigned layers, unsigned meets) {
    world_->addRigidBody(&body, group | groups::layerBits(layers),
                         groups::maskFor(group) | groups::layerBits(meets));
}

void BulletWorld::remove(btCollisionObject& object) {
    world_->removeCollisionObject(&object);
}

void BulletWorld::refreshPairs(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world_->refreshBroadphaseProxy(&object);
}

void BulletWorld::step(float seconds) {
    // No sub-stepping: the engine's clock already runs fixed steps.
    world_->stepSimulation(seconds, 0);
}

}
