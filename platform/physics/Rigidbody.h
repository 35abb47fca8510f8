#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RuntimeState.h"

namespace engine {

class BodyProxy;

// Puts its object under physics: the colliders on it and below it move together as one body. The
// flags are plain fields; the physics step applies their current values before it simulates.
class Rigidbody final : public Component {
    COMPONENT(Rigidbody)

public:
    float mass = 1.0f;
    float drag = 0.0f;         // slows linear motion: velocity loses about drag x dt of itself per step
    float angularDrag = 0.05f; // the same for spin
    bool useGravity = true;
    bool isKinematic = false;    // moved by its transform (or MovePosition), pushes others, is never pushed
    bool freezeRotation = false; // collisions and torques do not turn it

    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const; // radians per second about world axes
    void setAngularVelocity(const Vec3& velocity);
    // Force: the velocity changes by force x fixedDeltaTime / mass at the next step; forces given within
    // one step add up. Every mode wakes a sleeping body.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A kinematic body travels there during the next step, pushing what is in its way; any other body
    // is placed there at the next step.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);
    void WakeUp();
    // True while the simulation has put the body to rest; false when it is not simulated.
    bool IsSleeping() const;

    // Set by a navigation agent while it drives the object: the body then follows its transform as a
    // kinematic one does, whatever isKinematic says.
    void setDrivenExternally(bool driven) { driven_.value = driven; }
    bool kinematicNow() const { return isKinematic || driven_.value; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BodyProxy;
    friend class PhysicsScene;

    // What the game asked for since the last step, and the motion kept while the body is not simulated.
    struct Pending {
        Vec3 velocity{0.0f};
        Vec3 angularVelocity{0.0f};
        Vec3 force{0.0f};
        Vec3 impulse{0.0f};
        Vec3 torque{0.0f};
        Vec3 torqueImpulse{0.0f};
        Vec3 spin{0.0f}; // angular velocity change that ignores inertia
        bool movePosition = false;
        bool moveRotation = false;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool wake = false;
    };

    RuntimeState<BodyProxy*> proxy_;
    RuntimeState<Pending> pending_;
    RuntimeState<bool> driven_;
};

}
