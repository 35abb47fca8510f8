#pragma once

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace engine {

// Bullet's dynamics world with the pieces it is built from, set up the way the physics layer needs
// it: pairs filtered by collision group and by ignored pairs, bounding boxes refreshed only for
// objects that are awake, bodies that keep their own gravity, triggers tested for overlap only.
class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

    // Adds with the group's mask (see CollisionGroups.h), on layer `layer` meeting the layers of
    // `meets` (bits by layer number).
    void add(btCollisionObject& object, int group, int layer, unsigned meets);
    void add(btRigidBody& body, int group, unsigned layers, unsigned meets);
    void remove(btCollisionObject& object);
    // Drops the object's pairs; they are found again, through the filter, at the next step.
    void refreshPairs(btCollisionObject& object);
    // One step of exactly `seconds`.
    void step(float seconds);

private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> triggerTests_;
};

}
