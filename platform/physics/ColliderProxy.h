#pragma once

#include "platform/core/Object.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PoseWatch.h"
#include "platform/physics/ShapeDescription.h"

#include <memory>
#include <string>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class BodyProxy;
class Collider;

// What the simulation keeps for one enabled collider: its shape, and either its place in a rigid body
// (solid colliders of a body) or a collision object of its own (static colliders, triggers,
// character controllers). Objects of its own carry the proxy as user pointer, with user index kOwnObject.
class ColliderProxy {
public:
    static constexpr int kOwnObject = 1;

    explicit ColliderProxy(Collider& collider);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider& collider;
    const Ref<Collider> handle;
    const long id; // the collider's creation order: the order pairs are reported in

    ShapeDescription spec; // what the shape was built from
    Vec3 scale{1.0f};
    std::unique_ptr<btCollisionShape> shape; // null while the collider cannot be simulated
    btTransform offset;                      // the shape in its object's frame
    BodyProxy* body = nullptr;               // the body it moves with
    btTransform local;                       // the shape in the body object's frame, when it has a body
    Shift onBody;                            // a trigger's own object in its body's frame
    std::unique_ptr<btCollisionObject> own;
    BodyPose pose;              // its object's placement the own object was last put at
    PoseWatch watch;            // whether its object may have moved since the last step
    bool mayHaveMoved = true;   // what the watch said this step
    bool movedThisStep = false; // an own object that moved is awake for one step
    bool dirty = true;          // rebuilt before the next step or query
    bool controller = false;    // a character controller: its capsule stays upright
    std::string layerName;      // the collider's layer when it was filed
    int layer = 0;              // its number in the scene's layers
    std::size_t index = 0;      // its place in the scene's list

    bool isTrigger() const { return spec.trigger; }
    // The collision object it takes part in: its own, its body's, or null.
    btCollisionObject* object() const;
    // Where its own object goes when its object stands at `pose`.
    btTransform placement(const BodyPose& pose) const;
};

}
