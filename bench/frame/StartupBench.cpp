// Start to first frame of a scene (MainScene unless told): the runtime made (assets, textures),
// the scene loaded (objects, navigation mesh), and one frame stepped, drawn and finished when
// windowed. Headless with --headless. The window itself is opened once, before: it is the system's
// cost, not the game's. Each start finds the navigation mesh an earlier start kept on disk, as every
// start but a player's first does; --cold starts with none. See README.md beside this file.

#include "app/Runtime.h"
#include "app/WindowContext.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <epoxy/gl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    bool headless = false;
    bool cold = false; // no navigation mesh kept from an earlier start
    std::string scene = "MainScene";
    long runs = 7;
};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void start(benchmark::State& state, const Options& options) {
    std::unique_ptr<WindowContext> window;
    if (!options.headless) window = std::make_unique<WindowContext>(1280, 720, false);
    std::vector<double> total, made, loaded;
    int meshesKept = 0;
    const fs::path cache = fs::temp_directory_path() / "corvalenta-bench-cache";
    RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = fs::temp_directory_path() / "corvalenta-bench-data";
    runtimeOptions.cacheDir = cache;
    runtimeOptions.headless = options.headless;
    runtimeOptions.sound = false;
    fs::remove_all(cache);
    if (!options.cold) {
        // A start before the measured ones, as the player's first start leaves the cache.
        Runtime first(runtimeOptions);
        first.world().loadSceneNow(options.scene);
    }
    for (auto _ : state) {
        if (options.cold) fs::remove_all(cache);
        const auto begin = std::chrono::steady_clock::now();
        Runtime runtime(runtimeOptions);
        engine::World& world = runtime.world();
        if (window) world.addSystem(std::make_unique<engine::RenderSystem>());
        made.push_back(millisecondsSince(begin));
        world.loadSceneNow(options.scene);
        loaded.push_back(millisecondsSince(begin));
        meshesKept += world.system<engine::Navigation>()->meshFromCache();
        if (window) window->drawableSize(world.app().screenWidth, world.app().screenHeight);
        world.step(1.0f / 60.0f);
        if (window) glFinish();
        total.push_back(millisecondsSince(begin));
        state.SetIterationTime(total.back() / 1000.0);
    }
    state.counters["median_ms"] = median(total);
    state.counters["runtime_ms"] = median(made);
    state.counters["load_ms"] = median(loaded) - median(made);
    state.counters["kept_meshes"] = static_cast<double>(meshesKept) / static_cast<double>(total.size());
}

}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--headless")
            options.headless = true;
        else if (flag == "--cold")
            options.cold = true;
        else if (flag == "--scene" && i + 1 < argc)
            options.scene = argv[++i];
        else if (flag == "--runs" && i + 1 < argc)
            options.runs = std::stol(argv[++i]);
        else {
            std::fprintf(stderr, "startup_bench: unknown option %s (see bench/frame/README.md)\n",
                         flag.c_str());
            return 2;
        }
    }
    const std::string name = std::string(options.headless ? "Headless" : "Windowed") +
                             (options.cold ? "ColdStart/" : "Start/") + options.scene;
    benchmark::RegisterBenchmark(name.c_str(), [options](benchmark::State& s) { start(s, options); })
        ->Iterations(options.runs)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
