// Physics per step, our layer against Bullet driven directly, on the same two scenes:
//  Bodies:  dynamic balls on a ground box, each pushed every step towards a point circling its own
//           spot, so all of them keep rolling and touching the ground.
//  Runners: kinematic capsules running round circuits (moved through their transforms, as navigation
//           agents move them) through static trigger boxes (their waypoints), a quarter as many as
//           runners; Bullet's side gathers the overlapping pairs, ours also reports enter/stay/exit.

#include "bench/BenchWorld.h"
#include "bench/SceneStepper.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;

// Where body or runner `i` of `count` circles, and the push towards its point at `time`.
// A square slab whose top is the plane y = 0.
void addGround(engine::World& world, float side) {
    engine::GameObject& ground = world.createObject("Ground");
    // The box is 1 thick, so its centre goes half of that below the plane.
    ground.transform().localPosition = Vec3(0, -0.5f, 0);
    ground.AddComponent<engine::BoxCollider>().size = Vec3(side, 1, side);
}

// A path depends only on the index, the settings and the time, so the raw and layer scenes, given
// the same arguments, follow the same motion without sharing any state.
struct Circuit {
    Vec3 centre;
    float radius;
    float phase;

    // Lays the circles out on a square grid centred on the origin. For 100 runners, four to a
    // circle and 12 apart: 25 circles, side 5, offset 24. Runner 7 is then on circle 1, centred at
    // (-12, 0, -24), with phase 3 x 1.5708 + 0.37, about 5.08.
    static Circuit of(int i, int count, float spacing, float radius, int sharing) {
        // Rounds up so that a partly filled last circle still counts: 10 runners at 4 to a circle
        // need 3.
        const int circles = (count + sharing - 1) / sharing;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(circles))));
        const int c = i / sharing;
        const float offset = (side - 1) * spacing * 0.5f;
        return {Vec3((c % side) * spacing - offset, 0.0f, (c / side) * spacing - offset), radius,
                static_cast<float>(i % sharing) * 1.5708f + static_cast<float>(c) * 0.37f};
    }
    // The angle grows by one radian per second, so a lap takes about 314 steps and the speed along
    // the circle equals its radius.
    Vec3 point(double time) const {
        const float a = phase + static_cast<float>(time);
        return centre + Vec3(std::cos(a) * radius, 0.0f, std::sin(a) * radius);
    }
    // A damped spring: the pull grows with the distance to the point, the brake with the speed. A
    // ball at rest 0.5 away gets a force of 10.
    Vec3 push(double time, const Vec3& position, const Vec3& velocity) const {
        Vec3 f = 20.0f * (point(time) - position) - 4.0f * velocity;
        // A ball's centre rides 0.4 above the circuit's plane, so without this the spring would
        // also press it down with a force of 8.
        f.y = 0.0f;
        return f;
    }
};

// Bullet's dynamics world as the library's own samples set it up, with our gravity and sleep thresholds.
struct RawWorld {
    // The world is built from pointers to these four, so they must be declared before it;
    // destruction runs in reverse, so they also outlive it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    RawWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
    // Bodies point to their motion states, so the states are declared first and freed after them.
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    btRigidBody& addBody(btCollisionShape& shape, float mass, const Vec3& at, int group, int mask) {
        btVector3 inertia(0, 0, 0);
        // Mass 0 makes a body static in Bullet, and its inertia stays zero. The runners start out
        // this way too and are flagged kinematic afterwards.
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        states.push_back(std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z))));
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, states.back().get(), &shape, inertia)));
        btRigidBody& body = *bodies.back();
        body.setSleepingThresholds(0.05f, 0.05f);
        world.addRigidBody(&body, group, mask);
        return body;
    }
    // The vectors are declared after the world and so are freed before it; this takes their
    // contents out while both sides still exist.
    ~RawWorld() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
};

// --- bodies ------------------------------------------------------------------------------------------

struct RawBodies {
    // Bullet's boxes take half extents, so this is the same slab, 400 wide and 1 thick, as the
    // layer's ground.
    explicit RawBodies(int count) : ground(btVector3(200, 0.5f, 200)), ball(0.4f) {
        raw.addBody(ground, 0.0f, Vec3(0, -0.5f, 0), 1, -1);
        for (int i = 0; i < count; ++i) {
            // One ball to a circle. Points on neighbouring circles stay at least 1 apart, more
            // than a ball's 0.8 diameter.
            circuits.push_back(Circuit::of(i, count, 3.0f, 1.0f, 1));
            balls.push_back(&raw.addBody(ball, 1.0f, circuits.back().point(0) + Vec3(0, 0.4f, 0), 2, -1));
        }
        poses.resize(count);
    }
    void step() {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            btRigidBody& b = *balls[i];
            const btVector3& p = b.getWorldTransform().getOrigin();
            const btVector3& v = b.getLinearVelocity();
            const Vec3 f = circuits[i].push(time, Vec3(p.x(), p.y(), p.z()), Vec3(v.x(), v.y(), v.z()));
            // Applying a force does not wake a sleeping body in Bullet, so the ball is activated
            // first.
            b.activate(true);
            b.applyCentralForce(btVector3(f.x, f.y, f.z));
        }
        // With 0 substeps Bullet advances by exactly kStep in one go, instead of splitting time
        // into its own fixed steps and interpolating.
        raw.world.stepSimulation(kStep, 0);
        time += kStep;
        // What a game must do next: put its objects where the bodies went.
        for (std::size_t i = 0; i < balls.size(); ++i)
            poses[i] = balls[i]->getWorldTransform();
    }
    RawWorld raw;
    btBoxShape ground;
    btSphereShape ball;
    std::vector<btRigidBody*> balls;
    std::vector<Circuit> circuits;
    std::vector<btTransform> poses;
    double time = 0.0;
};

struct LayerBodies {
    explicit LayerBodies(int count) : world(bench.world()), physics(*world.system<engine::Physics>()) {
        addGround(world, 400.0f);
        for (int i = 0; i < count; ++i) {
            circuits.push_back(Circuit::of(i, count, 3.0f, 1.0f, 1));
            engine::GameObject& o = world.createObject("Ball");
            o.transform().localPosition = circuits.back().point(0) + Vec3(0, 0.4f, 0);
            o.AddComponent<engine::SphereCollider>().radius = 0.4f;
            balls.push_back(&o.AddComponent<engine::Rigidbody>());
            balls.back()->angularDrag = 0.0f; // undamped, like Bullet's own bodies
        }
    }
    void step() {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            engine::Rigidbody& b = *balls[i];
            b.AddForce(circuits[i].push(time, b.transform().position(), b.velocity()));
        }
        // Steps the physics system alone rather than the whole world, so no other system's work is
        // counted.
        physics.fixedStep(world, kStep);
        time += kStep;
    }
    // Declared first because the references below are taken from it while the members are
    // initialised.
    BenchWorld bench;
    engine::World& world;
    engine::Physics& physics;
    std::vector<engine::Rigidbody*> balls;
    std::vector<Circuit> circuits;
    double time = 0.0;
};

// --- runners -----------------------------------------------------------------------------------------

constexpr int kRunnersPerCircuit = 4;
// Runners a quarter turn apart are about 5.7 from each other, and circles spaced 12 apart leave a
// gap of 4.
constexpr float kCircuitRadius = 4.0f;

// The waypoint of a circuit: a gate where it crosses the x axis.
Vec3 waypointOf(const Circuit& c) {
    // The height of 1 is half the gate's, so the gate stands on the ground.
    return c.centre + Vec3(c.radius, 1.0f, 0.0f);
}

struct RawRunners {
    // Bullet's capsule height leaves out the round ends: 1.0 + 2 x 0.4 gives the 1.8 of the
    // layer's capsule.
    explicit RawRunners(int count)
        : ground(btVector3(300, 0.5f, 300)), capsule(0.4f, 1.0f), gate(btVector3(0.75f, 1, 0.75f)) {
        // Groups as a careful user would give them: runners meet gates only.
        raw.addBody(ground, 0.0f, Vec3(0, -0.5f, 0), 1, 2);
        for (int i = 0; i < count; ++i) {
            circuits.push_back(Circuit::of(i, count, 12.0f, kCircuitRadius, kRunnersPerCircuit));
            // A pair is tested only if each one's group is in the other's mask. Runner (4, 16) and
            // gate (16, 4) pass; two runners fail, as 4 & 16 is 0, and the ground's mask of 2
            // matches neither.
            btRigidBody& r = raw.addBody(capsule, 0.0f, circuits.back().point(0) + Vec3(0, 0.9f, 0), 4, 16);
            r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet reads a kinematic body's motion state only while the body is awake, so a
            // runner must not fall asleep.
            r.setActivationState(DISABLE_DEACTIVATION);
            runners.push_back(&r);
            // The first runner of each circuit brings its gate, so 10 runners make 3 gates, at
            // indices 0, 4 and 8.
            if (i % kRunnersPerCircuit == 0) {
                auto o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(&gate);
                o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
                const Vec3 at = waypointOf(circuits.back());
                // Placed before it is added, since adding it computes its bounds for the
                // broadphase from this transform.
                o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
                raw.world.addCollisionObject(o.get(), 16, 4);
                // The world keeps only a plain pointer; ownership goes to this list, which
                // RawWorld's destructor empties out of the world.
                raw.objects.push_back(std::move(o));
            }
        }
    }
    void step() {
        for (std::size_t i = 0; i < runners.size(); ++i) {
            const Vec3 p = circuits[i].point(time) + Vec3(0, 0.9f, 0);
            // A kinematic body is moved through its motion state, which Bullet reads during the
            // next step.
            runners[i]->getMotionState()->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        raw.world.stepSimulation(kStep, 0);
        time += kStep;
        // Who is inside which gate: the least a game needs to act on triggers.
        inside.clear();
        // A manifold can exist for a pair whose bounds overlap while the shapes are still apart,
        // so its contact distances decide whether they touch.
        for (int m = 0; m < raw.dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = raw.dispatcher.getManifoldByIndexInternal(m);
            for (int j = 0; j < manifold->getNumContacts(); ++j)
                if (manifold->getContactPoint(j).getDistance() <= 0) {
                    // One touching point is enough, and stopping there keeps a manifold from being
                    // listed twice. The pair is unsorted: either side may be the gate.
                    inside.emplace_back(manifold->getBody0(), manifold->getBody1());
                    break;
                }
        }
    }
    RawWorld raw;
    btBoxShape ground;
    btCapsuleShape capsule;
    btBoxShape gate;
    std::vector<btRigidBody*> runners;
    std::vector<Circuit> circuits;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> inside;
    double time = 0.0;
};

struct LayerRunners {
    explicit LayerRunners(int count) : world(bench.world()), physics(*world.system<engine::Physics>()) {
        addGround(world, 600.0f);
        for (int i = 0; i < count; ++i) {
            circuits.push_back(Circuit::of(i, count, 12.0f, kCircuitRadius, kRunnersPerCircuit));
            engine::GameObject& o = world.createObject("Runner");
            // The object's origin is at the runner's feet, and the collider's centre lifts the
            // capsule by 0.9; the raw side adds that height to the body itself.
            o.transform().localPosition = circuits.back().point(0);
            auto& capsule = o.AddComponent<engine::CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 1.8f;
            capsule.center = Vec3(0, 0.9f, 0);
            o.AddComponent<engine::Rigidbody>().isKinematic = true;
            runners.push_back(&o.transform());
            if (i % kRunnersPerCircuit == 0) {
                engine::GameObject& g = world.createObject("Waypoint");
                g.transform().localPosition = waypointOf(circuits.back());
                auto& box = g.AddComponent<engine::BoxCollider>();
                // Full extents here, twice the half extents of the raw side's gate.
                box.size = Vec3(1.5f, 2, 1.5f);
                box.isTrigger = true;
            }
        }
    }
    void step() {
        // Poses are set from the time before the step, as on the raw side, so both run the same
        // positions at the same step.
        for (std::size_t i = 0; i < runners.size(); ++i)
            runners[i]->localPosition = circuits[i].point(time);
        physics.fixedStep(world, kStep);
        time += kStep;
    }
    BenchWorld bench;
    engine::World& world;
    engine::Physics& physics;
    std::vector<engine::Transform*> runners;
    std::vector<Circuit> circuits;
    double time = 0.0;
};

// Raw and layer versions of a scene run at the same sizes, so their times can be compared count by
// count.
BENCHMARK(stepScene<RawBodies>)->Name("Bodies/raw")->Apply(sizes);
BENCHMARK(stepScene<LayerBodies>)->Name("Bodies/layer")->Apply(sizes);
BENCHMARK(stepScene<RawRunners>)->Name("Runners/raw")->Apply(sizes);
BENCHMARK(stepScene<LayerRunners>)->Name("Runners/layer")->Apply(sizes);

}
