// Crowd update per step: our Navigation (the crowd, then every agent's object placed and turned)
// against a DetourCrowd driven directly, on the same navigation mesh (built by our builder from a
// 100 x 100 floor with 16 box obstacles), with the same agents, settings and destinations. Agents that
// arrive are sent on to the next point of their own sequence.

#include "bench/BenchWorld.h"
#include "bench/NavField.h"
#include "bench/SceneStepper.h"

#include "platform/core/World.h"
#include "platform/nav/CrowdParams.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWalkable.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"

#include <DetourCrowd.h>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using bench::arrived;
using bench::Field;
using bench::kStep;
using engine::Vec3;

struct LayerCrowd {
    // Built as a scene load builds it: the agents are there when the mesh is made.
    explicit LayerCrowd(int count) : world(bench.world()), navigation(*world.system<engine::Navigation>()) {
        Field::build(world);
        for (int i = 0; i < count; ++i) {
            random.emplace_back(i + 1);
            engine::GameObject& o = world.createObject("Agent");
            o.transform().localPosition = Field::point(random.back());
            agents.push_back(&o.AddComponent<engine::NavMeshAgent>());
            targets.push_back(Field::point(random.back()));
        }
        navigation.Build(world);
        for (std::size_t i = 0; i < agents.size(); ++i)
            agents[i]->SetDestination(targets[i]);
    }
    void step() {
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (arrived(agents[i]->transform().position(), targets[i])) {
                targets[i] = Field::point(random[i]);
                agents[i]->SetDestination(targets[i]);
            }
        navigation.fixedStep(world, kStep);
    }
    BenchWorld bench;
    engine::World& world;
    engine::Navigation& navigation;
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<Vec3> targets;
    std::vector<std::mt19937> random;
};

struct RawCrowd {
    explicit RawCrowd(int count) : mesh(buildMesh(bench.world())) {
        crowd->init(count, 0.5f, &mesh.mesh());
        const dtCrowdAgentParams params = engine::crowdParams(0.5f, 2.0f, 3.5f, 8.0f);
        for (int i = 0; i < count; ++i) {
            random.emplace_back(i + 1);
            float start[3];
            nearest(Field::point(random.back()), start);
            slots.push_back(crowd->addAgent(start, &params));
            targets.push_back(Field::point(random.back()));
            head(i);
        }
        positions.resize(count);
    }
    ~RawCrowd() { dtFreeCrowd(crowd); }
    static engine::NavMesh& buildMesh(engine::World& world) {
        Field::build(world);
        world.system<engine::Navigation>()->Build(world);
        return *world.system<engine::Navigation>()->mesh();
    }
    dtPolyRef nearest(const Vec3& p, float* onMesh) const {
        const float reach[3] = {1, 2, 1};
        dtPolyRef ref = 0;
        mesh.query().findNearestPoly(&p.x, reach, &mesh.filter(), &ref, onMesh);
        return ref;
    }
    void head(std::size_t i) {
        float onMesh[3];
        if (const dtPolyRef ref = nearest(targets[i], onMesh))
            crowd->requestMoveTarget(slots[i], ref, onMesh);
    }
    void step() {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const float* p = crowd->getAgent(slots[i])->npos;
            if (arrived(Vec3(p[0], p[1], p[2]), targets[i])) {
                targets[i] = Field::point(random[i]);
                head(i);
            }
        }
        crowd->update(kStep, nullptr);
        // What a game must do next: put its objects where the agents went.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const float* p = crowd->getAgent(slots[i])->npos;
            positions[i] = Vec3(p[0], p[1], p[2]);
        }
    }
    BenchWorld bench;
    engine::NavMesh& mesh;
    dtCrowd* crowd = dtAllocCrowd();
    std::vector<int> slots;
    std::vector<Vec3> targets;
    std::vector<Vec3> positions;
    std::vector<std::mt19937> random;
};

BENCHMARK(stepScene<RawCrowd>)->Name("Crowd/raw")->Apply(sizes);
BENCHMARK(stepScene<LayerCrowd>)->Name("Crowd/layer")->Apply(sizes);

}
