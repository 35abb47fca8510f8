#include "crowd/Tumble.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

using engine::HumanBone;
using engine::Vec3;

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
// Touches this soon after a hit are the ground the body is lifted from, not a landing.
constexpr float kLiftOffSeconds = 0.15f;
// Slower than this on the ground, a body has come to rest and may get up.
constexpr float kRestingSpeed = 1.0f;
// How high the lowest joint of a lying body stays over the ground: about a limb's thickness.
constexpr float kJointOverGround = 0.06f;
constexpr float kMostLift = 0.1f;

enum Slot {
    Hips,
    Spine,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    // Not turned, only looked at for the lowest joint.
    Chest,
    Head,
    LeftHand,
    RightHand,
    LeftFoot,
    RightFoot,
    Neck,
    LeftShoulder,
    RightShoulder
};
constexpr std::array<HumanBone, 19> kBones{
    HumanBone::Hips,         HumanBone::Spine,         HumanBone::LeftUpperArm, HumanBone::RightUpperArm,
    HumanBone::LeftLowerArm, HumanBone::RightLowerArm, HumanBone::LeftUpperLeg, HumanBone::RightUpperLeg,
    HumanBone::LeftLowerLeg, HumanBone::RightLowerLeg, HumanBone::Chest,        HumanBone::Head,
    HumanBone::LeftHand,     HumanBone::RightHand,     HumanBone::LeftFoot,     HumanBone::RightFoot,
    HumanBone::Neck,         HumanBone::LeftShoulder,  HumanBone::RightShoulder};

float smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The closest point to `p` on the segment from `a` to `b`.
Vec3 closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 <= 0.0f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
}

}

const engine::TypeInfo& Tumble::describe() {
    using T = Tumble;
    static const engine::TypeInfo info = engine::TypeBuilder<T>()
                                             .FIELD(hitEffect)
                                             .FIELD(spin)
                                             .atLeast(0)
                                             .FIELD(twist)
                                             .atLeast(0)
                                             .FIELD(flailDegrees)
                                             .FIELD(flailRate)
                                             .atLeast(0)
                                             .FIELD(limpSeconds)
                                             .atLeast(0)
                                             .FIELD(landedAngularDrag)
                                             .atLeast(0)
                                             .FIELD(landedDrag)
                                             .atLeast(0)
                                             .FIELD(riseSeconds)
                                             .FIELD(flightSpeed)
                                             .atLeast(0)
                                             .build();
    return info;
}

engine::Rigidbody* Tumble::body() const {
    return gameObject().GetComponent<engine::Rigidbody>();
}

void Tumble::findBones() {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    for (std::size_t i = 0; i < kBones.size(); ++i)
        bones_.value[i] = animator ? animator->GetBoneTransform(kBones[i]) : nullptr;
}

Vec3 Tumble::middle() const {
    const auto* capsule = gameObject().GetComponent<engine::CapsuleCollider>();
    return capsule ? transform().TransformPoint(capsule->center) : transform().position();
}

std::optional<float> Tumble::groundUnder(const Vec3& from, float reach) {
    constexpr float kProbe = 0.05f;
    auto* physics = world().system<engine::Physics>();
    engine::RaycastHit ground;
    if (!physics || !physics->SphereCast(from, kProbe, -engine::kUp, ground, reach)) return std::nullopt;
    return ground.point.y;
}

float Tumble::groundReach() const {
    // From the middle of the body whether it lies or stands, with room for a slope.
    const auto* capsule = gameObject().GetComponent<engine::CapsuleCollider>();
    return capsule ? 0.5f * capsule->height + 0.3f : 1.0f;
}

Vec3 Tumble::impactPoint(const Vec3& attack) const {
    const auto* capsule = gameObject().GetComponent<engine::CapsuleCollider>();
    if (!capsule) return transform().position();
    const Vec3 centre = transform().TransformPoint(capsule->center);
    Vec3 axis(0.0f);
    axis[std::clamp(capsule->direction, 0, 2)] = 1.0f;
    axis = transform().TransformDirection(axis) * std::max(0.0f, capsule->height * 0.5f - capsule->radius);
    const Vec3 onAxis = closestOnSegment(attack, centre - axis, centre + axis);
    const Vec3 out = attack - onAxis;
    const float distance = glm::length(out);
    if (distance < 1e-4f) return onAxis;
    return onAxis + out * (std::min(distance, capsule->radius) / distance);
}

void Tumble::hit(const engine::Collider& attack) {
    const engine::Transform& blow = attack.transform();
    if (hitEffect) world().Instantiate(*hitEffect, impactPoint(blow.position()), blow.rotation());
    // Head over heels away from the attack: the top of the body goes the way the blow goes.
    Vec3 along = blow.forward();
    along.y = 0.0f;
    if (glm::length(along) < 1e-3f) along = -transform().forward();
    along = glm::normalize(along);
    const Vec3 axis = glm::normalize(glm::cross(engine::kUp, along));
    const float twistNow = twist > 0.0f ? world().random().Range(-twist, twist) : 0.0f;
    if (auto* rigidbody = body())
        rigidbody->AddTorque(axis * spin + along * twistNow, engine::ForceMode::VelocityChange);
    State& s = state_.value;
    s.sinceHit = 0.0f;
    s.landed = false;
    s.sinceLanding = 0.0f;
    s.hasGround = false;
}

void Tumble::fall() {
    State& s = state_.value;
    if (s.down) return;
    if (!bones_.value[Hips]) findBones();
    s.down = true;
    s.rising = -1.0f;
    s.phase = world().random().Range(0.0f, kTau);
    if (auto* rigidbody = body()) {
        s.drag = rigidbody->drag;
        s.angularDrag = rigidbody->angularDrag;
        rigidbody->freezeRotation = false;
    }
}

void Tumble::getUp() {
    State& s = state_.value;
    if (!s.down) return;
    s.down = false;
    const auto* capsule = gameObject().GetComponent<engine::CapsuleCollider>();
    const Vec3 lay = middle();
    // Facing the way the head lay, on the ground under the middle of the body: the lying capsule
    // keeps its radius clear of everything around its middle, so the standing one is clear too.
    Vec3 facing = transform().up();
    facing.y = 0.0f;
    if (glm::length(facing) < 1e-3f) facing = transform().forward() * Vec3(1.0f, 0.0f, 1.0f);
    if (glm::length(facing) < 1e-3f) facing = engine::kForward;
    const Vec3 feet(
        lay.x, groundUnder(lay, groundReach()).value_or(lay.y - (capsule ? capsule->radius : 0.0f)), lay.z);

    engine::Transform* hips = bones_.value[Hips].get();
    const engine::Quat hipsRotation = hips ? hips->rotation() : engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 hipsAt = hips ? hips->position() : Vec3(0.0f);
    transform().setPosition(feet);
    transform().setRotation(engine::lookRotation(glm::normalize(facing)));
    if (auto* rigidbody = body()) {
        rigidbody->freezeRotation = true;
        rigidbody->setAngularVelocity(Vec3(0.0f));
        rigidbody->setVelocity(Vec3(0.0f));
        rigidbody->drag = s.drag;
        rigidbody->angularDrag = s.angularDrag;
    }
    if (hips && hips->parent()) {
        // The hips keep the pose they lay in, seen from the standing body, and rise from it.
        s.hipsLying = glm::inverse(hips->parent()->rotation()) * hipsRotation;
        s.hipsLyingAt = hips->parent()->InverseTransformPoint(hipsAt);
        s.rising = 0.0f;
    }
}

bool Tumble::isResting() {
    if (auto* rigidbody = body(); rigidbody && glm::length(rigidbody->velocity()) > kRestingSpeed)
        return false;
    return groundUnder(middle(), groundReach()).has_value();
}

void Tumble::OnCollisionEnter(const engine::Collision&) {
    State& s = state_.value;
    if (!s.down || s.landed || s.sinceHit < kLiftOffSeconds) return;
    s.landed = true;
    if (auto* rigidbody = body()) {
        rigidbody->drag = std::max(rigidbody->drag, landedDrag);
        rigidbody->angularDrag = std::max(rigidbody->angularDrag, landedAngularDrag);
    }
}

void Tumble::FixedUpdate() {
    const State& s = state_.value;
    engine::Rigidbody* rigidbody = s.down && !s.landed ? body() : nullptr;
    if (!rigidbody) return;
    Vec3 v = rigidbody->velocity();
    const float along = std::hypot(v.x, v.z);
    if (along <= flightSpeed) return;
    v.x *= flightSpeed / along;
    v.z *= flightSpeed / along;
    rigidbody->setVelocity(v);
}

void Tumble::LateUpdate() {
    State& s = state_.value;
    const float dt = world().time().deltaTime;
    if (s.down) {
        s.sinceHit += dt;
        if (s.landed) s.sinceLanding += dt;
        const float weight =
            s.landed ? 1.0f - smoothstep(s.sinceLanding / std::max(limpSeconds, 1e-3f)) : 1.0f;
        if (weight > 0.0f) flail(weight);
        if (s.landed) lieOnGround(1.0f - weight);
    } else if (s.rising >= 0.0f) {
        rise();
    }
}

void Tumble::flail(float weight) {
    const State& s = state_.value;
    const float a = flailDegrees * weight;
    const float phase = kTau * flailRate * s.sinceHit + s.phase;
    auto turn = [&](int slot, const Vec3& degrees) {
        if (engine::Transform* bone = bones_.value[slot].get())
            bone->localRotation = bone->localRotation * engine::eulerDegrees(degrees);
    };
    // Arms windmill out of step with each other and the legs kick; a roll of -1 lifts the left arm out.
    for (int side = 0; side < 2; ++side) {
        const float out = side == 0 ? -1.0f : 1.0f;
        const float p = phase + static_cast<float>(side) * 2.1f;
        turn(LeftUpperArm + side, {-a * std::sin(p), 0.0f, out * a * 0.5f * (1.0f + std::cos(p))});
        turn(LeftLowerArm + side, {-a * 0.7f * (0.5f + 0.5f * std::sin(1.3f * p + 1.0f)), 0.0f, 0.0f});
        turn(LeftUpperLeg + side, {a * 0.8f * std::sin(p + 1.6f), 0.0f, 0.0f});
        turn(LeftLowerLeg + side, {a * 1.1f * (0.5f + 0.5f * std::sin(p + 0.4f)), 0.0f, 0.0f});
    }
    turn(Spine, {a * 0.25f * std::sin(0.7f * phase), 0.0f, 0.0f});
}

void Tumble::lieOnGround(float amount) {
    State& s = state_.value;
    engine::Transform* hips = bones_.value[Hips].get();
    if (!hips) return;
    // The capsule rests on its radius, which holds the body a hand's width up: the model comes down
    // until its lowest joint is on the ground. The ground is looked for again while the body moves.
    auto* rigidbody = body();
    if (!s.hasGround || !rigidbody || !rigidbody->IsSleeping()) {
        const std::optional<float> ground = groundUnder(middle(), groundReach());
        s.hasGround = ground.has_value();
        s.groundY = ground.value_or(0.0f);
    }
    if (!s.hasGround) return;
    float lowest = hips->position().y;
    for (const auto& bone : bones_.value)
        if (bone) lowest = std::min(lowest, bone->position().y);
    // Up a little too, when an outflung limb would touch the ground.
    const float drop = std::max(lowest - (s.groundY + kJointOverGround), -kMostLift) * amount;
    hips->setPosition(hips->position() - Vec3(0.0f, drop, 0.0f));
}

void Tumble::rise() {
    State& s = state_.value;
    engine::Transform* hips = bones_.value[Hips].get();
    s.rising += world().time().deltaTime;
    const float up = smoothstep(s.rising / std::max(riseSeconds, 1e-3f));
    if (hips) {
        hips->localRotation = glm::slerp(s.hipsLying, hips->localRotation, up);
        hips->localPosition = glm::mix(s.hipsLyingAt, hips->localPosition, up);
    }
    if (up >= 1.0f) s.rising = -1.0f;
}
