#pragma once

#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/physics/RaycastHit.h"

#include <memory>

namespace engine {

class Collider;
class ContactQueue;
class Log;
class PhysicsScene;

// Rigid bodies, colliders, triggers and character controllers, simulated by Bullet in the frame's
// fixed steps. After each step the bodies' objects are placed where the simulation put them, and the
// step's trigger (enter, stay, exit) and collision (enter) reports join the world's queue in the order
// the colliders were created; the world then tells the behaviours of both objects.
class Physics final : public System {
public:
    const char* name() const override { return "physics"; }
    // `log` hears of colliders that cannot be simulated; `contacts` gets the reports.
    Physics(Log& log, ContactQueue& contacts);
    ~Physics() override;

    Vec3 gravity{0.0f, -9.81f, 0.0f};

    // The first collider the ray meets within `maxDistance`, triggers included. A ray that starts
    // inside a collider does not hit that one. False for a zero direction.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1e6f);
    // The scenery queries below see only solid colliders without a rigid body (walls, ground,
    // buildings), never bodies, characters or triggers: what a camera must keep out of.
    // The first such collider a sphere of `radius` meets when swept from `origin` along `direction`
    // within `maxDistance`; `hit.distance` is how far the sphere's centre travelled. A sphere that
    // starts overlapping a collider is not stopped by that one (test with CheckSphere).
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance = 1e6f);
    // Whether a sphere at `centre` overlaps any scenery collider.
    bool CheckSphere(const Vec3& centre, float radius);
    // Stops (or, with false, restores) contacts and trigger reports between the two colliders. For a
    // collider that is part of a rigid body, the whole body passes through the other.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

    // A scene takes at most one CollisionLayers, and its colliders name only layers it lists.
    void checkScene(World& world, const std::string& file, const std::vector<GameObject*>& objects,
                    std::vector<std::string>& problems) override;
    void fixedStep(World& world, float seconds) override;

    // For the physics components.
    PhysicsScene& scene() { return *scene_; }

private:
    std::unique_ptr<PhysicsScene> scene_;
};

}
