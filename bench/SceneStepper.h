#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

// Steps taken before a scene is measured, so bodies have settled and paths are planned.
inline constexpr int kWarmUpSteps = 50;

// One scene per size, kept across the benchmark's runs so each measures steps, not set-up.
template <class Scene> void stepScene(benchmark::State& state) {
    static std::map<int, std::unique_ptr<Scene>> scenes;
    const int count = static_cast<int>(state.range(0));
    auto& scene = scenes[count];
    if (!scene) {
        scene = std::make_unique<Scene>(count);
        for (int i = 0; i < kWarmUpSteps; ++i)
            scene->step();
    }
    for (auto _ : state)
        scene->step();
}

// The sizes every scene is measured at.
inline void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
}
