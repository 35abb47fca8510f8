#pragma once

#include "platform/core/Object.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PoseWatch.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <memory>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace engine {

class ColliderProxy;
class Rigidbody;

// What the simulation keeps for one enabled Rigidbody: a Bullet body whose shape is its solid colliders
// (one shape directly, several as a compound in list order), and the triggers that ride along with it.
// Its Bullet body carries the proxy as user pointer, with user index kBody.
class BodyProxy {
public:
    static constexpr int kBody = 2;

    BodyProxy(Rigidbody& rigidbody, int number);
    ~BodyProxy();
    BodyProxy(const BodyProxy&) = delete;
    BodyProxy& operator=(const BodyProxy&) = delete;

    Rigidbody& rigidbody;
    const int number; // tags every collision object of this body, so its parts never pair up
    std::vector<ColliderProxy*> solids;
    std::vector<ColliderProxy*> triggers;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    bool inWorld = false;
    bool dirty = true;
    std::size_t index = 0;

    // The settings the Bullet body was last given, to notice what game code changed.
    bool kinematic = false;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool freezeRotation = false;
    btVector3 gravity{0, 0, 0};
    BodyPose pose;               // the object's placement the body was last at
    PoseWatch watch;             // whether game code may have moved the object since
    bool wasActive = false;      // awake after the previous step
    bool placeAfterStep = false; // a kinematic MovePosition: the object follows the body after the step

    // The collider that a contact on the body's shape touched (compound child index, else the one).
    ColliderProxy* solidAt(int childIndex) const;
    // The object's placement the body's transform stands for.
    btTransform objectTransform() const;
    // The body's transform for its object standing at `pose`.
    btTransform bodyTransformAt(const BodyPose& pose) const;
    // The body's frame in its object's frame.
    const btTransform& centre() const { return centre_.by; }
    void setCentre(const btTransform& frame);

private:
    Shift centre_;
    Shift toObject_; // the way back
};

}
