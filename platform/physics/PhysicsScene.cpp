/*
 * Mirrors the physics components in a Bullet world through proxies. Joining, leaving and changed
 * settings mostly just mark proxies dirty; flush() then rebuilds them, and the step, the queries
 * and character moves call it before they use the world. A step looks for changed components,
 * flushes, passes poses and pushes to Bullet, simulates, writes poses back and queues contact
 * events. tell() later delivers such an event to the components on one side.
 */
#include "platform/physics/PhysicsScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/CapsuleMover.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below these speeds (units and radians per second) for two seconds a body falls asleep. Bullet's
// defaults (0.8, 1.0) would stop a body that drifts slowly on purpose.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

// Drag takes drag x dt of the velocity away per step; Bullet's damping keeps (1 - damping)^dt of it.
float dampingFor(float drag, float seconds) {
    // Drag 2 at a step of 0.02 s keeps 1 - 0.04 = 0.96 of the velocity; the damping is 1 -
    // 0.96^50, about 0.87, and Bullet's (1 - 0.87)^0.02 gives 0.96 again. Negative drag counts as
    // none, and drag of 1 / seconds or more stops the body within a step.
    const float kept = std::clamp(1.0f - std::max(drag, 0.0f) * seconds, 0.0f, 1.0f);
    return 1.0f - std::pow(kept, 1.0f / seconds);
}

// The user index says which type the untyped user pointer has, so both must be set together. The
// child index matters only for bodies, whose compound may hold several colliders.
ColliderProxy* colliderAt(const btCollisionObject* object, int childIndex) {
    switch (object->getUserIndex()) {
    case ColliderProxy::kOwnObject:
        return static_cast<ColliderProxy*>(object->getUserPointer());
    case BodyProxy::kBody:
        return static_cast<BodyProxy*>(object->getUserPointer())->solidAt(childIndex);
    default:
        return nullptr;
    }
}

bool movedByPhysics(const ColliderProxy& c) {
    return c.body && !c.body->kinematic;
}

// Moves the last proxy into the gap and corrects its index: erasing 1 of 5 puts number 4 at 1. The
// proxy is destroyed here, so this must be the last use of it. List order changes, which is
// harmless to contact order because that goes by id.
template <class P> void eraseProxy(std::vector<std::unique_ptr<P>>& list, P* proxy) {
    const std::size_t at = proxy->index;
    if (at + 1 != list.size()) {
        std::swap(list[at], list.back());
        list[at]->index = at;
    }
    list.pop_back();
}

void place(Transform& transform, const BodyPose& pose) {
    transform.setPosition(pose.position);
    transform.setRotation(pose.rotation);
}

// The closest hit, and which child of a compound shape it was.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    // Neither group nor mask carries layer bits, and Bullet's default callback test needs only one
    // shared bit each way, so collision layers do not limit rays.
    RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        m_collisionFilterGroup = groups::kQuery;
        m_collisionFilterMask = groups::kSolid | groups::kStaticTrigger | groups::kBodyTrigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child's number into m_triangleIndex. For a triangle mesh
        // it is a real triangle, but a mesh has an object of its own and colliderAt() ignores the
        // number there.
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int child = -1;
};

}

PhysicsScene::PhysicsScene(Log& log, ContactQueue& contacts) : log_(log), contacts_(contacts) {
    contacts_.setTeller(this);
}

PhysicsScene::~PhysicsScene() {
    // First of all, so the queue no longer points at a scene that is being torn down.
    contacts_.setTeller(nullptr);
    // Normally every component has left already; whatever is left is taken out before the world goes.
    for (auto& c : colliders_) {
        if (c->own) bullet_.remove(*c->own);
        // The component may outlive the scene; a null proxy makes a later remove() return at once.
        c->collider.proxy_.value = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) bullet_.remove(*b->body);
        b->rigidbody.proxy_.value = nullptr;
    }
}

// --- joining and leaving ---------------------------------------------------------------------------

void PhysicsScene::add(Collider& collider) {
    auto proxy = std::make_unique<ColliderProxy>(collider);
    proxy->controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    proxy->index = colliders_.size();
    // markDirty() returns early for a proxy already flagged, so the flag must be down for the new
    // one to enter the list. Nothing joins Bullet until the next flush().
    proxy->dirty = false;
    collider.proxy_.value = proxy.get();
    markDirty(*proxy);
    colliders_.push_back(std::move(proxy));
}

void PhysicsScene::remove(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_.value;
    if (!proxy) return;
    release(*proxy);
    std::erase(dirtyColliders_, proxy);
    // The exit events read the handles of both proxies, so the tracker must forget the pairs
    // before eraseProxy() destroys this one. The dirty list held a plain pointer and was cleared
    // of it for the same reason.
    for (ContactEvent& exit : tracker_.forget(proxy->id))
        contacts_.push(std::move(exit));
    collider.proxy_.value = nullptr;
    eraseProxy(colliders_, proxy);
}

void PhysicsScene::forget(Collider& collider) {
    // Separate from remove(), which leaves the ignored pairs listed: a collider that leaves and
    // joins again gets them back when it is rebuilt.
    std::erase_if(ignored_,
                  [&](const auto& pair) { return pair.first == &collider || pair.second == &collider; });
}

void PhysicsScene::setLayers(const CollisionLayers* settings) {
    layerSettings_ = settings;
    layerNames_.clear();
    ignoredLayers_.clear();
    layers_ = settings ? LayerMatrix(*settings) : LayerMatrix();
    if (settings) {
        // Copies of the lists, for refreshLayers() to compare with the live component and so
        // notice edits made while the scene runs.
        layerNames_ = settings->layers;
        ignoredLayers_ = settings->ignored;
    }
    // Layer bits are given to Bullet when an object is added, so new settings mean adding each one
    // again.
    for (auto& c : colliders_)
        markDirty(*c);
}

void PhysicsScene::refreshLayers() {
    if (layerSettings_ &&
        (layerSettings_->layers != layerNames_ || layerSettings_->ignored != ignoredLayers_))
        setLayers(layerSettings_);
}

void PhysicsScene::unsetLayers(const CollisionLayers* settings) {
    // Settings that are not the current ones may leave without disturbing those that are.
    if (settings == layerSettings_) setLayers(nullptr);
}

int PhysicsScene::layerOf(const Collider& collider) {
    const int layer = layers_.find(collider.layer);
    if (layer >= 0) return layer;
    // The set remembers collider and name together, so a collider rebuilt often complains once per
    // wrong name, and again if it is given a different wrong one.
    if (warnedLayers_.emplace(collider.sequence(), collider.layer).second)
        log_.error("collider on \"" + collider.transform().path() + "\" names layer \"" + collider.layer +
                   "\", which the scene's collision layers (" + layers_.namesText() +
                   ") do not list; it is on \"" + LayerMatrix::kDefault + "\"");
    return 0;
}

void PhysicsScene::add(Rigidbody& rigidbody) {
    auto proxy = std::make_unique<BodyProxy>(rigidbody, nextBodyNumber_++);
    proxy->index = bodies_.size();
    proxy->dirty = false;
    rigidbody.proxy_.value = proxy.get();
    markDirty(*proxy);
    bodies_.push_back(std::move(proxy));
    // Colliders on it and below it may move with it from now on.
    for (Collider* c : rigidbody.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->proxy_.value) markDirty(*c->proxy_.value);
}

void PhysicsScene::remove(Rigidbody& rigidbody) {
    BodyProxy* proxy = rigidbody.proxy_.value;
    if (!proxy) return;
    // Velocities are kept in the component's pending values, where rebuild() picks them up if the
    // body joins again. A kinematic body's are not kept.
    if (proxy->body && !proxy->kinematic) {
        rigidbody.pending_.value.velocity = toVec(proxy->body->getLinearVelocity());
        rigidbody.pending_.value.angularVelocity = toVec(proxy->body->getAngularVelocity());
    }
    takeOut(*proxy);
    for (auto* list : {&proxy->solids, &proxy->triggers})
        for (ColliderProxy* c : *list) {
            if (c->own) {
                dropIgnores(*c->own);
                bullet_.remove(*c->own);
                c->own.reset();
            }
            // Cleared before the collider is rebuilt, since release() would otherwise reach for a
            // body proxy destroyed below. The rebuild then finds another body or makes the
            // collider stand alone.
            c->body = nullptr;
            markDirty(*c);
        }
    std::erase(dirtyBodies_, proxy);
    rigidbody.proxy_.value = nullptr;
    eraseProxy(bodies_, proxy);
}

void PhysicsScene::markDirty(ColliderProxy& collider) {
    // The flag keeps a proxy from being listed twice, however many changes it sees before the next
    // flush.
    if (collider.dirty) return;
    collider.dirty = true;
    dirtyColliders_.push_back(&collider);
}

void PhysicsScene::markDirty(BodyProxy& body) {
    if (body.dirty) return;
    body.dirty = true;
    dirtyBodies_.push_back(&body);
}

// --- building ----------------------------------------------------------------------------------------

void PhysicsScene::flush() {
    refreshLayers();
    // Colliders first: they decide which bodies need their shapes rebuilt.
    while (!dirtyColliders_.empty() || !dirtyBodies_.empty()) {
        // The list is moved out before the loop because rebuilding can mark further proxies, which
        // must not change the vector being walked.
        const std::vector<ColliderProxy*> colliders = std::move(dirtyColliders_);
        dirtyColliders_.clear();
        for (ColliderProxy* c : colliders) {
            // Lowered before the rebuild, so that a mark made during it queues the proxy again
            // instead of getting lost.
            c->dirty = false;
            rebuild(*c);
        }
        const std::vector<BodyProxy*> bodies = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (BodyProxy* b : bodies) {
            b->dirty = false;
            rebuild(*b);
        }
    }
}

void PhysicsScene::takeOut(BodyProxy& body) {
    if (!body.inWorld) return;
    // Ignores are dropped while the body still exists, as both sides hold pointers to each other.
    // A body already out is skipped above, so calling this twice does no harm.
    dropIgnores(*body.body);
    bullet_.remove(*body.body);
    body.inWorld = false;
    // Its compound may hold shapes that are about to go.
    body.body->setCollisionShape(&body.empty);
}

void PhysicsScene::release(ColliderProxy& c) {
    if (c.body) {
        BodyProxy& b = *c.body;
        // The body leaves the world before the shape is freed below, because its collision shape
        // may be this very one or a compound that points to it.
        takeOut(b);
        std::erase(b.solids, &c);
        std::erase(b.triggers, &c);
        markDirty(b);
        c.body = nullptr;
    }
    if (c.own) {
        dropIgnores(*c.own);
        bullet_.remove(*c.own);
        c.own.reset();
    }
    c.shape.reset();
}

void PhysicsScene::rebuild(ColliderProxy& c) {
    release(c);
    Transform& transform = c.collider.transform();
    // Watch, spec and scale record what this build was made from; step() compares them with the
    // component to find later changes.
    c.watch.take(transform);
    c.spec = c.collider.shape();
    c.scale = shapeScale(transform);
    c.shape = makeShape(c.spec, c.scale);
    if (!c.shape) {
        log_.error("collider on \"" + transform.path() + "\" has no usable shape; it is not simulated");
        return;
    }
    c.offset = shapeOffset(c.spec, c.scale);
    c.layerName = c.collider.layer;
    c.layer = layerOf(c.collider);
    Rigidbody* rigidbody = c.collider.attachedRigidbody();
    // A Rigidbody without a proxy is not being simulated, so its colliders are built as if there
    // were none.
    BodyProxy* body = rigidbody ? rigidbody->proxy_.value : nullptr;
    if (body) {
        c.body = body;
        (c.isTrigger() ? body->triggers : body->solids).push_back(&c);
        takeOut(*body);
        markDirty(*body);
        // A solid is done here, as the body's own shape will contain it. A trigger goes on to get
        // a separate object that follows the body, so it reports overlaps without adding to the
        // body's shape or mass.
        if (!c.isTrigger()) return;
    }
    // An object of its own.
    auto own = std::make_unique<btCollisionObject>();
    own->setCollisionShape(c.shape.get());
    own->setUserPointer(&c);
    own->setUserIndex(ColliderProxy::kOwnObject);
    c.pose = BodyPose::of(transform);
    own->setWorldTransform(c.placement(c.pose));
    // The body case is tested first, so a trigger with a body becomes kBodyTrigger rather than
    // kStaticTrigger. CF_NO_CONTACT_RESPONSE makes Bullet find the contacts of triggers without
    // pushing anything apart.
    int group = groups::kStatic;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (body) {
        group = groups::kBodyTrigger;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // The same number its body carries, which ties the two objects together.
        own->setUserIndex2(body->number);
    } else if (c.isTrigger()) {
        group = groups::kStaticTrigger;
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else if (c.controller) {
        group = groups::kCharacter;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    own->setCollisionFlags(flags);
    c.own = std::move(own);
    bullet_.add(*c.own, group, c.layer, layers_.meets(c.layer));
    // Awake for its first step, so it meets what already rests where it appears.
    c.movedThisStep = true;
    applyIgnores(*c.own);
}

void PhysicsScene::rebuild(BodyProxy& b) {
    takeOut(b);
    Rigidbody& rigidbody = b.rigidbody;
    // Each shape is expressed in the frame of the body's object, so that object * local is its
    // place in the world. Scale is already in the shape and its offset.
    const btTransform object = BodyPose::of(rigidbody.transform()).toBt();
    const btTransform toObject = object.inverse();
    for (auto* list : {&b.solids, &b.triggers})
        for (ColliderProxy* c : *list)
            c->local = toObject * (BodyPose::of(c->collider.transform()).toBt() * c->offset);

    btCollisionShape* shape = &b.empty;
    b.setCentre(btTransform::getIdentity());
    // The old Bullet body no longer refers to the compound, since takeOut() gave it the empty
    // shape.
    b.compound.reset();
    if (b.solids.size() == 1) {
        // One shape: the body's frame is the shape's, so its mass centres on it.
        shape = b.solids.front()->shape.get();
        // A box set 1 unit above the object's origin thus puts the centre of mass 1 unit up. With
        // several solids the centre stays at the object's origin.
        b.setCentre(b.solids.front()->local);
    } else if (b.solids.size() > 1) {
        b.compound = std::make_unique<btCompoundShape>();
        for (ColliderProxy* c : b.solids)
            b.compound->addChildShape(c->local, c->shape.get());
        shape = b.compound.get();
    }

    // A fresh Bullet body each time: nothing of the old one's pairs or ignore lists is left over.
    const bool wasKinematic = b.body && b.kinematic;
    const btVector3 linear = b.body ? b.body->getLinearVelocity() : toBt(rigidbody.pending_.value.velocity);
    const btVector3 angular =
        b.body ? b.body->getAngularVelocity() : toBt(rigidbody.pending_.value.angularVelocity);
    // No motion state: poses are read from and written to the body itself, once a step.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, btVector3(0, 0, 0));
    info.m_startWorldTransform = b.bodyTransformAt(BodyPose::of(rigidbody.transform()));
    // The mass of 1 and the zero inertia given above last only until applySettings() puts in the
    // real values.
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(BodyProxy::kBody);
    b.body->setUserIndex2(b.number);
    // Bullet would otherwise set the world's gravity on the body when it is added; here each body
    // has its own, depending on useGravity.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    applySettings(b);
    // Velocity is carried over only when the body was and stays dynamic; one that switches to or
    // from kinematic starts at rest.
    if (!b.kinematic && !wasKinematic) {
        b.body->setLinearVelocity(linear);
        b.body->setAngularVelocity(angular);
    }
    // A body meets what any of its solid colliders meets (contacts are sorted out per collider); one
    // without solids takes part in no pair.
    unsigned layers = 0, meets = 0;
    // Solids on layers 1 and 3 give the mask 1010 in binary. This may let in pairs that only one
    // of the solids should meet, which gatherContacts() then filters out by collider.
    for (const ColliderProxy* c : b.solids) {
        layers |= 1u << c->layer;
        meets |= layers_.meets(c->layer);
    }
    bullet_.add(*b.body, b.kinematic ? groups::kKinematic : groups::kDynamic, layers, meets);
    b.inWorld = true;
    // Remembered so that syncBody() can tell a changed gravity from an unchanged one.
    b.gravity = rigidbody.useGravity ? gravity_ : btVector3(0, 0, 0);
    b.body->setGravity(b.gravity);
    b.body->activate(true);
    b.pose = BodyPose::of(rigidbody.transform());
    b.watch.take(rigidbody.transform());
    b.wasActive = true;
    applyIgnores(*b.body);
    for (ColliderProxy* t : b.triggers) {
        // Bullet's body transform is object * centre, so applying centre inverse * local to it
        // leads back to object * local. The triggers' own objects exist by now because flush()
        // rebuilds colliders before bodies.
        t->onBody = Shift(b.centre().inverse() * t->local);
        t->own->setWorldTransform(object * t->local);
    }
}

void PhysicsScene::applySettings(BodyProxy& b) {
    Rigidbody& r = b.rigidbody;
    btRigidBody& body = *b.body;
    // Used both on a freshly built body, before it joins the world, and on a live one whose mass,
    // drag or freezeRotation changed.
    b.kinematic = r.kinematicNow();
    // A massless body is fine while kinematic; Bullet keeps the last positive mass for when it is not.
    // The world's live field checks have refused a bad mass or drag before the step gets here.
    if (r.mass > 0.0f) b.mass = r.mass;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        // Without solids the inertia stays zero, which Bullet takes as unable to turn, so torques
        // have no effect on such a body.
        if (body.getCollisionShape() != &b.empty)
            body.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
        body.setMassProps(b.mass, inertia);
    }
    // setMassProps marks a massless body static; a kinematic one must stay among the moving bodies.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    b.drag = r.drag;
    b.angularDrag = r.angularDrag;
    // The result depends on the step length, which is why step() stores seconds_ before it
    // flushes.
    body.setDamping(dampingFor(r.drag, seconds_), dampingFor(r.angularDrag, seconds_));
    b.freezeRotation = r.freezeRotation;
    body.setAngularFactor(r.freezeRotation ? 0.0f : 1.0f);
    // The angular factor only scales later changes, so a spin the body already has must be stopped
    // by hand.
    if (r.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
}

// --- the step ----------------------------------------------------------------------------------------

void PhysicsScene::step(float seconds, const Vec3& gravity) {
    // Set before flush(), because rebuilding a body reads both for its damping and gravity.
    seconds_ = seconds;
    gravity_ = toBt(gravity);
    // Only objects whose placement (or a parent's) was written to can have moved or changed scale.
    for (auto& c : colliders_) {
        const Transform& t = c->collider.transform();
        // update() is called once per step and its answer kept, since syncOwnObject() needs it
        // again further down.
        c->mayHaveMoved = c->watch.update(t);
        // Fields may be written directly, so shape and layer are compared every step. The scale is
        // worked out only if the transform was written to.
        if (!c->dirty && (c->collider.shape() != c->spec || c->collider.layer != c->layerName ||
                          (c->mayHaveMoved && shapeScale(t) != c->scale)))
            markDirty(*c);
    }
    flush();
    // Bodies come first, because a trigger riding on one copies the body's transform and its awake
    // state.
    for (auto& b : bodies_)
        syncBody(*b);
    for (auto& c : colliders_)
        syncOwnObject(*c);
    bullet_.step(seconds);
    writeBack();
    // Cleared only after the simulation, so a mark set by moveCharacter() or a rebuild between
    // steps lasts through the next one.
    for (auto& c : colliders_)
        c->movedThisStep = false;
    gatherContacts();
}

void PhysicsScene::syncBody(BodyProxy& b) {
    Rigidbody& r = b.rigidbody;
    // A switch to or from kinematic changes the collision group too, so it takes a full rebuild;
    // the other settings can be applied to the live body.
    if (r.kinematicNow() != b.kinematic)
        rebuild(b);
    else if (r.mass != b.mass || r.drag != b.drag || r.angularDrag != b.angularDrag ||
             r.freezeRotation != b.freezeRotation)
        applySettings(b);
    btRigidBody& body = *b.body;
    const btVector3 gravity = r.useGravity ? gravity_ : btVector3(0, 0, 0);
    // Only a real change gets through, since setting gravity wakes the body and doing so each step
    // would keep it from sleeping.
    if (gravity != b.gravity) {
        b.gravity = gravity;
        body.setGravity(gravity);
        body.activate(true);
    }

    Rigidbody::Pending& pending = r.pending_.value;
    const bool requested = pending.movePosition || pending.moveRotation;
    // A body at rest whose object nobody wrote to is left as Bullet has it.
    Transform& transform = r.transform();
    // Asked even if a move is requested, so that a write made before this step is not taken for a
    // new one at the next.
    const bool written = b.watch.update(transform);
    const BodyPose now = requested || written ? BodyPose::of(transform) : b.pose;
    BodyPose target = now;
    // A request replaces only its own half: a position request alone keeps the object's present
    // rotation.
    if (pending.movePosition) target.position = pending.position;
    if (pending.moveRotation) target.rotation = pending.rotation;
    if (requested || now != b.pose) {
        const btTransform placed = b.bodyTransformAt(target);
        // Bullet derives a kinematic body's velocity from where it was and where it is now, so it pushes
        // what it meets.
        body.setWorldTransform(placed);
        // A requested move has not reached the object yet, so writeBack() must place it after the
        // step. If the transform itself was written, the object is there already. For a dynamic
        // body the interpolation transform jumps along, so the jump does not count as motion.
        if (b.kinematic)
            b.placeAfterStep = requested;
        else
            body.setInterpolationWorldTransform(placed);
        body.activate(true);
        b.pose = now;
    }

    const bool pushed = pending.force != Vec3(0.0f) || pending.impulse != Vec3(0.0f) ||
                        pending.torque != Vec3(0.0f) || pending.torqueImpulse != Vec3(0.0f) ||
                        pending.spin != Vec3(0.0f);
    // Pushes on a kinematic body have no effect and are not saved for later, as they are cleared
    // below either way.
    if (pushed && !b.kinematic) {
        body.activate(true);
        body.applyCentralForce(toBt(pending.force));
        body.applyCentralImpulse(toBt(pending.impulse));
        body.applyTorque(toBt(pending.torque));
        body.applyTorqueImpulse(toBt(pending.torqueImpulse));
        // Spin changes the velocity regardless of inertia. setAngularVelocity() does not apply the
        // angular factor by itself, so it is multiplied in here to keep a frozen body from
        // turning.
        body.setAngularVelocity(body.getAngularVelocity() + toBt(pending.spin) * body.getAngularFactor());
    }
    if (pending.wake) body.activate(true);
    // Each request counts for one step; left in place, an impulse would be applied again at the
    // next.
    pending.force = pending.impulse = pending.torque = pending.torqueImpulse = pending.spin = Vec3(0.0f);
    pending.movePosition = pending.moveRotation = pending.wake = false;
}

void PhysicsScene::syncOwnObject(ColliderProxy& c) {
    if (!c.own) return;
    if (c.body) {
        // A trigger riding on its body, awake while the body is.
        c.own->setWorldTransform(c.onBody.of(c.body->body->getWorldTransform()));
        c.own->forceActivationState(c.body->body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
        return;
    }
    // A character moved by moveCharacter() comes through here, as its watch was already brought up
    // to date; movedThisStep is what keeps it awake.
    if (!c.mayHaveMoved) {
        c.own->forceActivationState(c.movedThisStep ? ACTIVE_TAG : ISLAND_SLEEPING);
        return;
    }
    const BodyPose now = BodyPose::of(c.collider.transform());
    // A write may leave the pose as it was, for instance by setting the same position again, and
    // then the object can go on sleeping.
    if (now != c.pose) {
        c.pose = now;
        c.own->setWorldTransform(c.placement(now));
        bullet_.world().updateSingleAabb(c.own.get());
        c.movedThisStep = true;
    }
    // Static things sleep, so pairs with sleeping bodies are not tested again until something moves.
    c.own->forceActivationState(c.movedThisStep ? ACTIVE_TAG : ISLAND_SLEEPING);
}

void PhysicsScene::writeBack() {
    for (auto& b : bodies_) {
        const bool active = b->body->isActive();
        // The step that put a body to sleep still moved it a little.
        if ((!b->kinematic && (active || b->wasActive)) || b->placeAfterStep) {
            Transform& t = b->rigidbody.transform();
            place(t, BodyPose::of(b->objectTransform()));
            // Read back from the Transform, not taken from Bullet: rounding on the way through
            // parent transforms would otherwise look like a new edit to syncBody().
            b->pose = BodyPose::of(t);
            b->watch.take(t);
        }
        b->placeAfterStep = false;
        b->wasActive = active;
    }
}

// --- contacts ----------------------------------------------------------------------------------------

void PhysicsScene::gatherContacts() {
    btCollisionDispatcher& dispatcher = bullet_.dispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // A manifold's points mostly belong to one pair (all of them, unless a body is a compound).
        const ColliderProxy* done[2] = {nullptr, nullptr};
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& point = m->getContactPoint(j);
            // For a compound, the point's index is the child's number, so each point can be traced
            // to the collider it belongs to.
            ColliderProxy* a = colliderAt(m->getBody0(), point.m_index0);
            ColliderProxy* b = colliderAt(m->getBody1(), point.m_index1);
            // Layers are tested again per collider, because a body's mask joins those of all its
            // solids.
            if (!a || !b || a == b || (a == done[0] && b == done[1]) || !layers_.meet(a->layer, b->layer))
                continue;
            // Stays false for two solids neither of which physics moves, such as a kinematic
            // platform and a character, so they report no collision.
            bool touching = false;
            if (a->isTrigger() || b->isTrigger()) {
                // Real overlap only: Bullet keeps points a little apart, too.
                touching = point.getDistance() <= 0.0f;
            } else if (movedByPhysics(*a) || movedByPhysics(*b)) {
                // A resting contact flickers around zero; once touching, any kept point keeps it so.
                touching = point.getDistance() <= 0.0f || tracker_.touched(*a, *b);
            }
            if (!touching) continue;
            tracker_.touch(*a, *b, a->isTrigger() || b->isTrigger());
            // Just the last touching pair is remembered, to save work; if points of several pairs
            // alternate, finishStep() removes the repeats.
            done[0] = a;
            done[1] = b;
        }
    }
    for (const ContactEvent& e : tracker_.finishStep())
        contacts_.push(e);
}

template <class Fn> void PhysicsScene::forEachListener(Collider& collider, Hook hook, Fn&& fn) {
    auto tellObject = [&](GameObject& object) {
        // By index: a report may add components to the object.
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            Component& c = *object.components()[i];
            // Checked right before each call, since an earlier listener may have disabled this
            // component.
            if (c.overrides(hook) && c.isActiveAndEnabled()) fn(c);
        }
    };
    GameObject& own = collider.gameObject();
    tellObject(own);
    // The body it moves with hears of it too; a collider that has left has no proxy to ask.
    const ColliderProxy* proxy = collider.proxy_.value;
    Rigidbody* r = !proxy ? collider.attachedRigidbody() : proxy->body ? &proxy->body->rigidbody : nullptr;
    // The test against the collider's own object prevents telling it twice when the Rigidbody sits
    // there as well.
    if (r && &r->gameObject() != &own) tellObject(r->gameObject());
}

void PhysicsScene::tell(ContactEvent::Kind kind, Collider& side, Collider& other) {
    using Kind = ContactEvent::Kind;
    // Only `side` is told, so informing both objects takes two calls with the colliders swapped.
    switch (kind) {
    case Kind::TriggerEnter:
        forEachListener(side, Hook::OnTriggerEnter, [&](Component& c) { c.OnTriggerEnter(other); });
        break;
    case Kind::TriggerStay:
        forEachListener(side, Hook::OnTriggerStay, [&](Component& c) { c.OnTriggerStay(other); });
        break;
    case Kind::TriggerExit:
        forEachListener(side, Hook::OnTriggerExit, [&](Component& c) { c.OnTriggerExit(other); });
        break;
    case Kind::CollisionEnter: {
        const Collision with{&other.gameObject(), &other};
        forEachListener(side, Hook::OnCollisionEnter, [&](Component& c) { c.OnCollisionEnter(with); });
        break;
    }
    }
}

// --- ignored pairs -----------------------------------------------------------------------------------

btCollisionObject* PhysicsScene::objectOf(const Ref<Collider>& collider) const {
    const Collider* c = collider.get();
    return c && c->proxy_.value ? c->proxy_.value->object() : nullptr;
}

template <class Fn> void PhysicsScene::forEachIgnoredPartner(const btCollisionObject* object, Fn&& fn) const {
    for (const auto& [a, b] : ignored_) {
        btCollisionObject* oa = objectOf(a);
        btCollisionObject* ob = objectOf(b);
        // Colliders without a Bullet object are passed over, and so are two solids of one body,
        // which resolve to the same object.
        if (!oa || !ob || oa == ob) continue;
        if (oa == object)
            fn(*ob);
        else if (ob == object)
            fn(*oa);
    }
}

void PhysicsScene::applyIgnores(btCollisionObject& object) {
    forEachIgnoredPartner(&object, [&](btCollisionObject& other) {
        // Set on both objects, because each keeps its own list of what it ignores.
        object.setIgnoreCollisionCheck(&other, true);
        other.setIgnoreCollisionCheck(&object, true);
    });
}

void PhysicsScene::dropIgnores(btCollisionObject& object) {
    // The partner must not keep a pointer to an object that is about to go.
    forEachIgnoredPartner(&object, [&](btCollisionObject& other) {
        object.setIgnoreCollisionCheck(&other, false);
        other.setIgnoreCollisionCheck(&object, false);
    });
}

void PhysicsScene::ignore(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // Brings pending rebuilds to an end first, so the ignores go onto the objects that will stay
    // in use.
    flush();
    auto same = [&](const auto& pair) {
        return (pair.first == &a && pair.second == &b) || (pair.first == &b && pair.second == &a);
    };
    const bool listed = std::any_of(ignored_.begin(), ignored_.end(), same);
    if (ignore == listed) return;
    btCollisionObject* oa = objectOf(&a);
    btCollisionObject* ob = objectOf(&b);
    if (ignore) {
        ignored_.emplace_back(&a, &b);
    } else {
        // Several listed pairs can lead to the same two objects, for example two solids of one
        // body against a wall. So all ignores of the object are lifted while the pair is still
        // listed, and the remaining ones are put back below.
        if (oa && ob) dropIgnores(*oa);
        std::erase_if(ignored_, same);
    }
    // The pair stays recorded even if one side has no object yet; applyIgnores() takes care of it
    // when that side is built.
    if (!oa || !ob || oa == ob) return;
    applyIgnores(*oa);
    bullet_.refreshPairs(*oa);
    bullet_.refreshPairs(*ob);
}

// --- queries -----------------------------------------------------------------------------------------

namespace {

// What a ray or a sweep hit, told as the game sees it; false for something that is no collider.
bool fillHit(ColliderProxy* c, const btVector3& point, const btVector3& normal, float distance,
             RaycastHit& hit) {
    if (!c) return false;
    hit.point = toVec(point);
    hit.normal = glm::normalize(toVec(normal));
    hit.distance = distance;
    hit.collider = &c->collider;
    return true;
}

}

bool PhysicsScene::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (length < 1e-6f || !(maxDistance > 0.0f)) return false;
    // Brings in colliders that were added or marked since the last step. A pose written straight
    // to a Transform otherwise reaches Bullet only in step().
    flush();
    // Gives an infinite maxDistance a finite end point, which the multiplication below needs.
    const float reach = std::min(maxDistance, 1e6f);
    const btVector3 from = toBt(origin);
    // Dividing by the length makes the ray exactly `reach` long: with direction (0, 0, 2) and
    // reach 10 it ends 10 units away, and a hit fraction of 0.25 means distance 2.5.
    const btVector3 to = toBt(origin + direction / length * reach);
    RayCallback callback(from, to);
    bullet_.world().rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    return fillHit(colliderAt(callback.m_collisionObject, callback.child), callback.m_hitPointWorld,
                   callback.m_hitNormalWorld, callback.m_closestHitFraction * reach, hit);
}

bool PhysicsScene::sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance) {
    const float length = glm::length(direction);
    if (length < 1e-6f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    flush();
    const float reach = std::min(maxDistance, 1e6f);
    const Vec3 unit = direction / length;
    const btSphereShape sphere(radius);
    btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
    from.setOrigin(toBt(origin));
    to.setOrigin(toBt(origin + unit * reach));
    btCollisionWorld::ClosestConvexResultCallback callback(from.getOrigin(), to.getOrigin());
    callback.m_collisionFilterGroup = groups::kQuery;
    // Restricts the sweep to solid colliders without a body, leaving out triggers, characters and
    // bodies.
    callback.m_collisionFilterMask = groups::kStatic;
    bullet_.world().convexSweepTest(&sphere, from, to, callback);
    if (!callback.hasHit()) return false;
    // No child number is needed, as everything in kStatic is an object of its own.
    return fillHit(colliderAt(callback.m_hitCollisionObject, -1), callback.m_hitPointWorld,
                   callback.m_hitNormalWorld, callback.m_closestHitFraction * reach, hit);
}

bool PhysicsScene::checkSphere(const Vec3& centre, float radius) {
    if (!(radius > 0.0f)) return false;
    flush();
    btSphereShape sphere(radius);
    // A temporary object that is tested against the world without being added to it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform at = btTransform::getIdentity();
    at.setOrigin(toBt(centre));
    probe.setWorldTransform(at);
    struct Overlap final : btCollisionWorld::ContactResultCallback {
        Overlap() {
            m_collisionFilterGroup = groups::kQuery;
            m_collisionFilterMask = groups::kStatic;
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Points with a gap left between the surfaces do not count as overlap; exact touching,
            // at distance 0, does.
            if (point.getDistance() <= 0.0f) found = true;
            return 0.0f;
        }
        bool found = false;
    } overlap;
    bullet_.world().contactTest(&probe, overlap);
    return overlap.found;
}

std::pair<Vec3, CollisionFlags> PhysicsScene::moveCharacter(CharacterController& controller,
                                                            const Vec3& displacement) {
    flush();
    ColliderProxy* c = controller.proxy_.value;
    if (!c || !c->own) return {Vec3(0.0f), CollisionFlags::None};
    Transform& t = controller.transform();
    const BodyPose start = BodyPose::of(t);
    // This is the capsule's centre, which includes the collider's offset, and not the object's
    // position.
    const Vec3 from = toVec(c->placement(start).getOrigin());
    // The cast relies on a controller's shape being convex, as a capsule is.
    const CapsuleMover mover(bullet_.world(), *c->own, static_cast<const btConvexShape&>(*c->shape),
                             controller.stepOffset, controller.slopeLimit);
    const CapsuleMover::Result moved = mover.move(from, displacement);
    const Vec3 travelled = moved.position - from;
    // Only the difference is applied to the object: a centre going from height 1 to 1.3 lifts an
    // object at height 0 to 0.3.
    t.setPosition(start.position + travelled);
    c->pose = BodyPose::of(t);
    // Taking the watch keeps the next step from treating this move as an outside edit. The Bullet
    // object is moved right below, so later queries already find the character in its new place.
    c->watch.take(t);
    c->own->setWorldTransform(c->placement(c->pose));
    bullet_.world().updateSingleAabb(c->own.get());
    c->movedThisStep = true;
    return {travelled, moved.flags};
}

Bounds PhysicsScene::bounds(const Collider& collider) {
    flush();
    const ColliderProxy* c = collider.proxy_.value;
    if (!c || !c->shape) return {collider.transform().position(), Vec3(0.0f)};
    // A collider with a shape but no object of its own is a solid inside a body, so its place
    // follows from the body's.
    const btTransform at = c->own ? c->own->getWorldTransform() : c->body->objectTransform() * c->local;
    btVector3 low, high;
    c->shape->getAabb(at, low, high);
    // The second value is half the size: corners at 1 and 5 give centre 3 and extent 2.
    return {toVec((low + high) * 0.5f), toVec((high - low) * 0.5f)};
}

}
