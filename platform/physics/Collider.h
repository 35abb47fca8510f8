#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/RuntimeState.h"
#include "platform/physics/ShapeDescription.h"

#include <string>

namespace engine {

class ColliderProxy;
class Rigidbody;

// A world-space box: its middle and its half sizes.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};
};

// A shape that touches other shapes. A collider moves with the nearest enabled Rigidbody on its object
// or above it; without one it is static. A trigger reports overlaps (OnTriggerEnter/Stay/Exit on both
// objects) and is passed through; a solid collider is collided with.
class Collider : public Component {
    ABSTRACT_COMPONENT(Collider)

public:
    bool isTrigger = false;
    Vec3 center{0.0f}; // the shape's middle in the object's frame
    // Its collision layer, one of the scene's CollisionLayers; colliders of layers that ignore each
    // other never touch or report.
    std::string layer = "Default";

    // The rigid body this collider moves with; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The box around the collider in the world; zero extents at the object's position while it is not
    // simulated (disabled, or the world has no physics).
    Bounds bounds() const;

    // The shape in the object's frame, before scale.
    virtual ShapeDescription shape() const = 0;
    // Whether it moves with a Rigidbody above it; ground and character controllers never do.
    virtual bool joinsBody() const { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsScene;
    RuntimeState<ColliderProxy*> proxy_;
};

}
