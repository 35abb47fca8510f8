// The crowd as a level runs it, one fixed step: runners on the navigation mesh of the benchmarks'
// field, each carrying an overlap sphere (a trigger on a kinematic body that the agent moves), sent on
// to a new point when they arrive, each measuring its distance to a player who circles the field.
// The overlap spheres sit on a collision layer that ignores itself, and the runners steer with the low
// avoidance quality of fleeing people. Navigation and physics both step, and the step's reports are
// delivered. Our layer only: the report gives its time per runner.

#include "bench/BenchWorld.h"
#include "bench/NavField.h"
#include "bench/SceneStepper.h"

#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace {

using bench::arrived;
using bench::Field;
using bench::kStep;
using engine::Vec3;

constexpr float kOverlapRadius = 1.0f;
constexpr float kPlayerCircle = 20.0f, kPlayerSpeed = 6.0f;
constexpr float kNoticeDistance = 6.0f; // runners nearer the player than this would flee
// A thousand fleeing people need no more than the lowest quality. (The game's dozen keep High: lower
// qualities changed how its levels play.)
constexpr auto kRunnerAvoidance = engine::ObstacleAvoidance::Low;

struct CrowdRunners {
    explicit CrowdRunners(int count)
        : world(bench.world()), navigation(*world.system<engine::Navigation>()),
          physics(*world.system<engine::Physics>()) {
        Field::build(world);
        // The runners' overlap spheres look for the player, never for each other.
        auto& layers = world.createObject("Physics Settings").AddComponent<engine::CollisionLayers>();
        layers.layers = {"Runners"};
        layers.ignored = {{"Runners", "Runners"}};
        engine::GameObject& p = world.createObject("Player");
        auto& body = p.AddComponent<engine::CapsuleCollider>();
        body.radius = 0.6f;
        body.height = 1.6f;
        body.center = Vec3(0, 0.8f, 0);
        p.AddComponent<engine::Rigidbody>().isKinematic = true;
        player = &p.transform();
        for (int i = 0; i < count; ++i) {
            random.emplace_back(i + 1);
            engine::GameObject& o = world.createObject("Runner");
            o.transform().localPosition = Field::point(random.back());
            agents.push_back(&o.AddComponent<engine::NavMeshAgent>());
            agents.back()->obstacleAvoidanceType = kRunnerAvoidance;
            o.AddComponent<engine::Rigidbody>().isKinematic = true;
            auto& overlap = o.AddComponent<engine::SphereCollider>();
            overlap.radius = kOverlapRadius;
            overlap.center = Vec3(0, 0.9f, 0);
            overlap.isTrigger = true;
            overlap.layer = "Runners";
            targets.push_back(Field::point(random.back()));
        }
        navigation.Build(world);
        for (std::size_t i = 0; i < agents.size(); ++i)
            agents[i]->SetDestination(targets[i]);
    }
    void step() {
        time += kStep;
        const float angle = static_cast<float>(time) * kPlayerSpeed / kPlayerCircle;
        player->localPosition = Vec3(std::cos(angle), 0.0f, std::sin(angle)) * kPlayerCircle;
        const Vec3 playerAt = player->localPosition;
        near = 0;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const Vec3 at = agents[i]->transform().position();
            near += glm::length(at - playerAt) < kNoticeDistance;
            if (arrived(at, targets[i])) {
                targets[i] = Field::point(random[i]);
                agents[i]->SetDestination(targets[i]);
            }
        }
        benchmark::DoNotOptimize(near);
        navigation.fixedStep(world, kStep);
        physics.fixedStep(world, kStep);
        world.contacts().deliver();
    }
    BenchWorld bench;
    engine::World& world;
    engine::Navigation& navigation;
    engine::Physics& physics;
    engine::Transform* player = nullptr;
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<Vec3> targets;
    std::vector<std::mt19937> random;
    double time = 0.0;
    int near = 0;
};

BENCHMARK(stepScene<CrowdRunners>)->Name("CrowdRunners/layer")->Apply(sizes);

}
