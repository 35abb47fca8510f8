// Knocked-down people, one frame (1/60 s, its fixed physics steps included): N crowd runners of the
// game's own template on a field, flung all at once and again every 2 s, so the frames hold flights,
// landings and bodies at rest as a level does; against the same N people standing and cheering. The
// whole frame counts: physics, animation, the runners' and the tumble's hooks. For scale, N ragdolls
// stepped by Bullet alone (11 capsules and 10 cone-twist joints each, thrown the same way), which is
// what a ragdoll would cost before any posing of the model from it.

#include "bench/BenchWorld.h"

#include "crowd/MentalRunner.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavWalkable.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerThrow = 120;
constexpr float kSpacing = 2.0f;

Vec3 gridPoint(int i, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float half = 0.5f * kSpacing * static_cast<float>(side - 1);
    return {kSpacing * static_cast<float>(i % side) - half, 0.0f,
            kSpacing * static_cast<float>(i / side) - half};
}

// The game's people on a field, with the bull in the middle (near enough that nobody gets up).
template <bool Flung> struct People {
    explicit People(int count) : world(bench.world()) {
        engine::GameObject& ground = world.createObject("Ground");
        ground.AddComponent<engine::PlaneCollider>().size = {200.0f, 200.0f};
        ground.AddComponent<engine::NavWalkable>();
        world.createObject("Navigation").AddComponent<engine::NavMeshSettings>();
        world.createObject("Bull").tag = "Player";
        engine::GameObject& shot = world.createObject("Shot");
        shot.tag = "Action";
        shot.transform().setPosition({0.0f, 300.0f, 0.0f});
        shot.AddComponent<engine::Rigidbody>().isKinematic = true;
        attack = &shot.AddComponent<engine::BoxCollider>();
        attack->isTrigger = true;
        engine::GameObject& person = world.loader().templateNamed("CrowdRunner");
        for (int i = 0; i < count; ++i) {
            engine::GameObject& copy =
                world.Instantiate(person, gridPoint(i, count), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            runners.push_back(copy.GetComponent<MentalRunner>());
        }
        world.system<engine::Navigation>()->Build(world);
        world.step(kFrame);
    }
    void step() {
        if (Flung && frame % kFramesPerThrow == 0) {
            for (std::size_t i = 0; i < runners.size(); ++i) {
                // Each its own way, as the bull's head meets them from all sides.
                const float heading = 137.5f * static_cast<float>(i);
                attack->transform().setEulerAngles({0.0f, heading, 0.0f});
                runners[i]->OnTriggerEnter(*attack);
                runners[i]->lifeAgain = true;
            }
        }
        ++frame;
        world.step(kFrame);
    }

    BenchWorld bench;
    engine::World& world;
    engine::Collider* attack = nullptr;
    std::vector<MentalRunner*> runners;
    int frame = 0;
};

// N ragdolls in Bullet alone: pelvis, belly, head, and two segments for each limb.
struct Ragdolls {
    explicit Ragdolls(int count)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0, -9.81f, 0));
        shapes.push_back(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0));
        addBody(0.0f, shapes.back().get(), btVector3(0, 0, 0));
        for (int i = 0; i < count; ++i)
            addRagdoll(gridPoint(i, count));
    }
    ~Ragdolls() {
        for (auto& c : constraints)
            world.removeConstraint(c.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
    btRigidBody* addBody(float mass, btCollisionShape* shape, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), shape, inertia)));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    void join(btRigidBody* a, btRigidBody* b, const btVector3& at) {
        btTransform inA(btQuaternion::getIdentity(), at - a->getCenterOfMassPosition());
        btTransform inB(btQuaternion::getIdentity(), at - b->getCenterOfMassPosition());
        auto joint = std::make_unique<btConeTwistConstraint>(*a, *b, inA, inB);
        joint->setLimit(0.8f, 0.8f, 0.5f);
        world.addConstraint(joint.get(), true);
        constraints.push_back(std::move(joint));
    }
    void addRagdoll(const Vec3& p) {
        const btVector3 o(p.x, p.y, p.z);
        auto capsule = [&](float radius, float length) {
            shapes.push_back(std::make_unique<btCapsuleShape>(radius, length));
            return shapes.back().get();
        };
        btRigidBody* pelvis = addBody(10.0f, capsule(0.15f, 0.2f), o + btVector3(0, 0.95f, 0));
        btRigidBody* belly = addBody(10.0f, capsule(0.15f, 0.28f), o + btVector3(0, 1.25f, 0));
        btRigidBody* head = addBody(4.0f, capsule(0.1f, 0.05f), o + btVector3(0, 1.6f, 0));
        thrown.push_back(pelvis);
        join(pelvis, belly, o + btVector3(0, 1.1f, 0));
        join(belly, head, o + btVector3(0, 1.5f, 0));
        for (float side : {-1.0f, 1.0f}) {
            btRigidBody* upperArm = addBody(2.0f, capsule(0.05f, 0.2f), o + btVector3(side * 0.3f, 1.3f, 0));
            btRigidBody* lowerArm = addBody(1.5f, capsule(0.04f, 0.2f), o + btVector3(side * 0.3f, 1.05f, 0));
            btRigidBody* upperLeg = addBody(5.0f, capsule(0.07f, 0.3f), o + btVector3(side * 0.1f, 0.7f, 0));
            btRigidBody* lowerLeg = addBody(3.0f, capsule(0.05f, 0.3f), o + btVector3(side * 0.1f, 0.28f, 0));
            join(belly, upperArm, o + btVector3(side * 0.2f, 1.42f, 0));
            join(upperArm, lowerArm, o + btVector3(side * 0.3f, 1.17f, 0));
            join(pelvis, upperLeg, o + btVector3(side * 0.1f, 0.88f, 0));
            join(upperLeg, lowerLeg, o + btVector3(side * 0.1f, 0.48f, 0));
        }
    }
    void step() {
        if (frame % kFramesPerThrow == 0)
            for (std::size_t i = 0; i < thrown.size(); ++i) {
                const float heading = glm::radians(137.5f * static_cast<float>(i));
                thrown[i]->activate(true);
                thrown[i]->setLinearVelocity(
                    btVector3(5.0f * std::sin(heading), 8.0f, 5.0f * std::cos(heading)));
            }
        ++frame;
        world.stepSimulation(kFrame, 4, 0.02f);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btConeTwistConstraint>> constraints;
    std::vector<btRigidBody*> thrown;
    int frame = 0;
};

// One scene per size, kept across runs; each run covers whole throw cycles' worth of frames on average.
template <class Scene> void frames(benchmark::State& state) {
    static std::map<int, std::unique_ptr<Scene>> scenes;
    const int count = static_cast<int>(state.range(0));
    auto& scene = scenes[count];
    if (!scene) scene = std::make_unique<Scene>(count);
    for (auto _ : state)
        scene->step();
    state.counters["per_body"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Standing(benchmark::State& state) {
    frames<People<false>>(state);
}
void Tumbling(benchmark::State& state) {
    frames<People<true>>(state);
}
void RagdollsInBullet(benchmark::State& state) {
    frames<Ragdolls>(state);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10)->Arg(50)->Arg(150)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
}

BENCHMARK(Standing)->Apply(sizes);
BENCHMARK(Tumbling)->Apply(sizes);
BENCHMARK(RagdollsInBullet)->Apply(sizes);

}

BENCHMARK_MAIN();
