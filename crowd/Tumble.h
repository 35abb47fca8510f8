#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RuntimeState.h"

#include <array>
#include <optional>

namespace engine {
class Collider;
class Rigidbody;
}

// How a knocked-down person's body goes: the hit bursts its effect where the horns meet the body and
// sets the body spinning head over heels away from the attack; the person's one capsule turns freely
// under physics, so walls and the ground hold the whole body; the limbs flail while it flies and go
// limp once it touches something; getting up stands it on its feet where it lies, the body rising
// from the ground into whatever the animator plays. One body per person keeps a crowd cheap.
class Tumble final : public engine::Component {
    COMPONENT(Tumble)

public:
    engine::Ref<engine::GameObject> hitEffect; // copied at the point of impact of every hit; may be unset
    float spin = 9.0f;                         // radians per second a hit turns the body
    float twist = 4.0f;                        // at most this much about the hit's direction, either way
    float flailDegrees = 55.0f;                // how far the limbs swing while flying
    float flailRate = 2.2f;                    // swings per second
    float limpSeconds = 0.35f;                 // the flailing dies away this long after the first touch
    float landedAngularDrag = 4.0f;            // once it has touched something, so it stops rolling
    float landedDrag = 1.5f;
    float riseSeconds = 0.45f; // from lying to standing
    float flightSpeed = 6.0f;  // along the ground, at most, while the body flies: it lands within sight

    // A hit by `attack` (its object's forward is the direction of the blow): the effect at the point
    // of impact and the spin. A body already down is struck again.
    void hit(const engine::Collider& attack);
    // Lets go of the upright hold: from now on physics turns the body.
    void fall();
    // Upright again, standing where the middle of the body lies.
    void getUp();
    bool isDown() const { return state_.value.down; }
    // The body lies or stands still on scenery, rather than flying or rolling.
    bool isResting();
    // Where the horns meet the body: the point of the body's capsule nearest the attack's placement.
    engine::Vec3 impactPoint(const engine::Vec3& attack) const;

    // However hard the blow, and however often a charging bull strikes a body still in the air, it
    // flies no faster along the ground than `flightSpeed`.
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Rigidbody* body() const;
    engine::Vec3 middle() const; // of the capsule
    // The height of the scenery under `from` within `reach`, if any.
    std::optional<float> groundUnder(const engine::Vec3& from, float reach);
    float groundReach() const;
    void findBones();
    void flail(float weight);
    void lieOnGround(float amount);
    void rise();

    struct State {
        bool down = false;
        bool landed = false;
        float sinceHit = 0.0f;
        float sinceLanding = 0.0f;
        float phase = 0.0f;     // each body flails out of step with the others
        float rising = -1.0f;   // seconds into getting up; below 0 when not
        bool hasGround = false; // `groundY` was found under the lying body
        float groundY = 0.0f;
        float drag = 0.0f; // the body's own drags, given back when it gets up
        float angularDrag = 0.0f;
        engine::Quat hipsLying{1.0f, 0.0f, 0.0f, 0.0f}; // the hips' pose lying, in the standing frame
        engine::Vec3 hipsLyingAt{0.0f};
    };
    engine::RuntimeState<State> state_;
    engine::RuntimeState<std::array<engine::Ref<engine::Transform>, 19>> bones_; // see kBones
};
