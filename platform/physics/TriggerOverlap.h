#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <btBulletCollisionCommon.h>

namespace engine {

// The narrow phase of a pair where one side is a trigger: a trigger only asks whether the two overlap,
// so this runs the distance test alone and, when they overlap, leaves one contact point at or below
// zero distance. The full convex test would work out how deep they overlap on every step (people stand
// inside a trigger for many steps), which is most of its cost and tells a trigger nothing.
class TriggerOverlap final : public btCollisionAlgorithm {
public:
    // Takes the pairs of convex shapes it is registered for: a trigger's against a whole object's
    // shape; every other pair (no trigger, a part of a compound) goes to `fallback`.
    struct Create final : btCollisionAlgorithmCreateFunc {
        explicit Create(btCollisionAlgorithmCreateFunc& fallback) : fallback(fallback) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
        btCollisionAlgorithmCreateFunc& fallback;
    };

    TriggerOverlap(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                   const btCollisionObjectWrapper* b);
    ~TriggerOverlap() override;
    TriggerOverlap(const TriggerOverlap&) = delete;
    TriggerOverlap& operator=(const TriggerOverlap&) = delete;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

private:
    btPersistentManifold* manifold_;
};

}
