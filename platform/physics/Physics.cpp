#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsScene.h"

namespace engine {

Physics::Physics(Log& log, ContactQueue& contacts) : scene_(std::make_unique<PhysicsScene>(log, contacts)) {}

Physics::~Physics() = default;

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) {
    return scene_->raycast(origin, direction, hit, maxDistance);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance) {
    return scene_->sphereCast(origin, radius, direction, hit, maxDistance);
}

bool Physics::CheckSphere(const Vec3& centre, float radius) {
    return scene_->checkSphere(centre, radius);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    scene_->ignore(a, b, ignore);
}

void Physics::fixedStep(World&, float seconds) {
    scene_->step(seconds, gravity);
}

}
