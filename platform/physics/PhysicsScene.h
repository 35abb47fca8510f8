#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerMatrix.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class BodyProxy;
class CharacterController;
class Collider;
class ColliderProxy;
class Component;
class ContactQueue;
class Log;
class Rigidbody;
struct Bounds;
struct RaycastHit;

// The simulation behind the Physics system: the Bullet world, what it keeps for each enabled collider
// and rigid body, and the contact reports. Components join and leave through add/remove as they are
// enabled and disabled; their Bullet objects are (re)built lazily, before the next step or query, so
// the order in which a scene's components wake does not matter. Contact reports go to the world's
// queue; when the world hands them out, this tells the behaviours of each side.
class PhysicsScene final : public ContactTeller {
public:
    PhysicsScene(Log& log, ContactQueue& contacts);
    ~PhysicsScene() override;
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void add(Collider& collider);
    // Queues the trigger exits its leaving causes.
    void remove(Collider& collider);
    // The collider is destroyed: forget the pairs told to ignore it.
    void forget(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    // The scene's collision layers from now on; every collider is filed anew before the next step, and
    // again whenever the settings' lists change.
    void setLayers(const CollisionLayers* settings);
    // The settings go: back to "Default" alone, unless others took their place meanwhile.
    void unsetLayers(const CollisionLayers* settings);

    // One fixed step: the game's changes go in, Bullet steps, bodies' poses come out, then the contact
    // reports of the step are queued.
    void step(float seconds, const Vec3& gravity);

    // The behaviours on `side`'s object, and on the object of the body it moves with, hear of `other`.
    void tell(ContactEvent::Kind kind, Collider& side, Collider& other) override;

    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance);
    // Static solid colliders only.
    bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance);
    bool checkSphere(const Vec3& centre, float radius);
    void ignore(Collider& a, Collider& b, bool ignore);
    // Moves the controller's object; returns how far it went and what it touched.
    std::pair<Vec3, CollisionFlags> moveCharacter(CharacterController& controller, const Vec3& displacement);
    Bounds bounds(const Collider& collider);

private:
    void markDirty(ColliderProxy& collider);
    void markDirty(BodyProxy& body);
    void flush();
    void rebuild(ColliderProxy& collider);
    void rebuild(BodyProxy& body);
    void release(ColliderProxy& collider);
    void takeOut(BodyProxy& body);
    void applySettings(BodyProxy& body);
    void syncBody(BodyProxy& body);
    void syncOwnObject(ColliderProxy& collider);
    int layerOf(const Collider& collider);
    // Takes in the settings' lists when they differ from the ones the layers were made from.
    void refreshLayers();
    void writeBack();
    void gatherContacts();
    template <class Fn> void forEachListener(Collider& collider, Hook hook, Fn&& fn);

    btCollisionObject* objectOf(const Ref<Collider>& collider) const;
    template <class Fn> void forEachIgnoredPartner(const btCollisionObject* object, Fn&& fn) const;
    void applyIgnores(btCollisionObject& object);
    void dropIgnores(btCollisionObject& object);

    Log& log_;
    ContactQueue& contacts_;
    BulletWorld bullet_;
    ContactTracker tracker_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<ColliderProxy*> dirtyColliders_;
    std::vector<BodyProxy*> dirtyBodies_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignored_;
    const CollisionLayers* layerSettings_ = nullptr; // cleared when they are disabled
    std::vector<std::string> layerNames_;            // the settings' lists the layers were made from
    std::vector<LayerPair> ignoredLayers_;
    LayerMatrix layers_;
    std::set<std::pair<long, std::string>> warnedLayers_; // (collider sequence, layer) told of once
    int nextBodyNumber_ = 1;
    float seconds_ = 0.02f;
    btVector3 gravity_{0.0f, -9.81f, 0.0f};
};

}
