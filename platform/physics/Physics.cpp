/*
 * Fronts the simulation for game code: queries, ignored pairs and the fixed step are passed
 * straight to the PhysicsScene it owns. The work done here is the check of a loaded scene's
 * layers, which runs on component data alone and needs no simulated objects.
 */
#include "platform/physics/Physics.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsScene.h"

namespace engine {

Physics::Physics(Log& log, ContactQueue& contacts) : scene_(std::make_unique<PhysicsScene>(log, contacts)) {}

// Defined here because the header only declares PhysicsScene, and unique_ptr needs the complete
// type to delete it.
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

void Physics::checkScene(World& world, const std::string& file, const std::vector<GameObject*>& objects,
                         std::vector<std::string>& problems) {
    // A template's layers are those of the scene that places it, checked there.
    if (world.loader().isTemplate(file)) return;
    const CollisionLayers* settings = nullptr;
    int count = 0;
    for (const GameObject* o : objects)
        for (const CollisionLayers* c : o->GetComponents<CollisionLayers>()) {
            // With several settings components the last one found wins, so the layer names below
            // are still checked, against that one.
            settings = c;
            ++count;
        }
    if (count > 1)
        problems.push_back(file + ": " + std::to_string(count) +
                           " components are CollisionLayers; a scene takes at most one");
    // Without settings the matrix holds just "Default", so a collider naming another layer is
    // reported.
    const LayerMatrix layers = settings ? LayerMatrix(*settings) : LayerMatrix();
    for (const GameObject* o : objects)
        for (const Collider* c : o->GetComponents<Collider>())
            if (layers.find(c->layer) < 0)
                problems.push_back(file + ": object \"" + o->transform().path() + "\": field \"" +
                                   c->type().name + ".layer\": no collision layer \"" + c->layer +
                                   "\" (the scene's layers are " + layers.namesText() + ")");
}

void Physics::fixedStep(World&, float seconds) {
    // Gravity is handed over anew at each step, so a change to the field takes effect at the next
    // one.
    scene_->step(seconds, gravity);
}

}
