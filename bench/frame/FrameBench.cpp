// Frame time of the windowed game over a full level, drawn offscreen at 1280x720: the streets, a
// crowd, the bull running down the road with the chase camera behind it, the developer overlay's
// ImGui frame, and the buffer swap. Reports the median and 99th percentile frame and the peak
// resident memory. See README.md beside this file.

#include "app/Runtime.h"
#include "app/WindowContext.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <epoxy/gl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    long frames = 600;
    int people = 150;
    std::string scene;       // empty: the benchmark's own level
    bool overlapped = false; // each frame rasterised while the next is stepped, shown a frame late
};

// The benchmark's level: the streets with a crowd standing about, the bull, the sun and the camera.
std::string benchLevel(int people) {
    std::string objects = R"({"template": "Sun"}, {"template": "Streets"},
        {"template": "BullModel", "name": "Bull", "position": [0, 0, -50]},
        {"template": "PlayCamera", "components": [{"type": "SmoothFollow", "target": "@Bull"}]})";
    for (int i = 0; i < people; ++i) {
        const int row = i / 10, column = i % 10;
        objects += R"(, {"template": "PersonModel", "name": "Person)" + std::to_string(i) +
                   R"(", "position": [)" + std::to_string(-5.4 + column * 1.2) + ", 0, " +
                   std::to_string(-40 + row * 5.5) + R"(], "rotation": [0, )" +
                   std::to_string((i * 47) % 360) + ", 0]}";
    }
    return "{\"objects\": [" + objects + "]}";
}

// A content folder with the game's templates and the benchmark's level beside them.
struct BenchContent {
    fs::path dir;
    explicit BenchContent(int people) {
        std::string pattern = (fs::temp_directory_path() / "corvalenta-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        dir = pattern;
        fs::create_directory(dir / "scenes");
        fs::create_directory_symlink(defaultContentDir() / "templates", dir / "templates");
        std::ofstream(dir / "scenes" / "FrameBench.json") << benchLevel(people);
    }
    ~BenchContent() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

void frames(benchmark::State& state, const Options& options) {
    WindowContext window(1280, 720, false, options.overlapped);
    std::unique_ptr<BenchContent> content;
    RuntimeOptions runtimeOptions;
    if (options.scene.empty()) {
        content = std::make_unique<BenchContent>(options.people);
        runtimeOptions.contentDir = content->dir;
    }
    runtimeOptions.dataDir = fs::temp_directory_path() / "corvalenta-bench-data";
    runtimeOptions.headless = false;
    Runtime runtime(runtimeOptions);
    engine::World& world = runtime.world();
    auto& render = world.addSystem(std::make_unique<engine::RenderSystem>());
    render.shadowsOneFrameBehind(window.overlapped());
    world.loadSceneNow(options.scene.empty() ? "FrameBench" : options.scene);
    window.drawableSize(world.app().screenWidth, world.app().screenHeight);
    engine::GameObject* bull = world.Find("Bull");

    const float dt = 1.0f / 60.0f;
    auto frame = [&] {
        // The bull runs up and down the street, so the camera, shadows and culling keep changing.
        if (bull) {
            auto& t = bull->transform();
            t.localPosition += t.forward() * (8.0f * dt);
            if (std::abs(t.localPosition.z) > 55.0f) {
                t.localPosition.z = std::clamp(t.localPosition.z, -55.0f, 55.0f);
                t.Rotate({0.0f, 180.0f, 0.0f});
            }
        }
        window.beginFrame();
        world.step(dt);
        window.endOverlay(world.app().screenWidth, world.app().screenHeight);
        // Count the drawing itself, not just handing it to the driver. Overlapped, presenting shows the
        // frame before this one once it is rasterised, so each frame's drawing is counted once, in the
        // frame after it.
        if (!window.overlapped()) glFinish();
        window.present();
    };
    for (int i = 0; i < 30; ++i) // uploads and first-use costs are not what is measured
        frame();

    auto processSeconds = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    };
    auto mainThreadSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    const double cpuBefore = processSeconds(), mainBefore = mainThreadSeconds();
    std::vector<double> times;
    // Overlapped, a frame's time runs from one picture shown to the next; else from the frame's start
    // to its picture shown, as the rounds before measured it.
    auto shown = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto start = window.overlapped() ? shown : std::chrono::steady_clock::now();
        frame();
        shown = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(shown - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000.0);
    }
    const double cpuSeconds = processSeconds() - cpuBefore;
    const double mainSeconds = mainThreadSeconds() - mainBefore;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["cpu_ms"] = cpuSeconds * 1000.0 / static_cast<double>(times.size());
    state.counters["main_ms"] = mainSeconds * 1000.0 / static_cast<double>(times.size());
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["p99_ms"] = percentile(times, 0.99);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["draws"] = render.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(render.stats().triangles);
    state.counters["overlapped"] = window.overlapped() ? 1.0 : 0.0;
}

}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--overlapped") {
            options.overlapped = true;
            continue;
        }
        if (i + 1 == argc) {
            std::fprintf(stderr, "frame_bench: %s wants a value\n", flag.c_str());
            return 2;
        }
        const std::string value = argv[++i];
        if (flag == "--frames")
            options.frames = std::stol(value);
        else if (flag == "--people")
            options.people = std::stoi(value);
        else if (flag == "--scene")
            options.scene = value;
        else {
            std::fprintf(stderr, "frame_bench: unknown option %s (see bench/frame/README.md)\n",
                         flag.c_str());
            return 2;
        }
    }
    benchmark::RegisterBenchmark("FullLevelFrame", [options](benchmark::State& s) { frames(s, options); })
        ->Iterations(options.frames)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
