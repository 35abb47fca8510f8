// The engine's own cost per frame, as two ratios:
//  - dispatch: N behaviours with a trivial Update run by World::step, against a plain loop doing the
//    same work over the same data laid out contiguously (goal: at most 2x);
//  - MainScene: the share of a headless frame that is neither behaviours' hook bodies nor physics nor
//    navigation (goal: at most 10%).
// Plain timing loops with medians of several rounds; see README.md.

#include "app/InputScript.h"
#include "bench/BenchWorld.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The trivial work: a phase that turns at its own speed.
struct Spin {
    float phase = 0.0f;
    float speed = 1.0f;
};

[[gnu::noinline]] void turn(Spin& spin, float dt) {
    spin.phase += spin.speed * dt;
    if (spin.phase > 1.0f) spin.phase -= 1.0f;
}

class Spinner final : public engine::Component {
    COMPONENT(Spinner)

public:
    Spin spin;
    void Update() override { turn(spin, kFrame); }
};

const engine::TypeInfo& Spinner::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<Spinner>("Spinner").build();
    return info;
}

// The dispatch world reads and writes no preferences; this answers with the defaults.
class NoPreferences final : public engine::Preferences {
public:
    int GetInt(const std::string&, int fallback) override { return fallback; }
    float GetFloat(const std::string&, float fallback) override { return fallback; }
    void SetInt(const std::string&, int) override {}
    void SetFloat(const std::string&, float) override {}
    std::vector<Entry> entries() const override { return {}; }
};

struct DispatchResult {
    int count;
    double worldMicroseconds;
    double loopMicroseconds;
};

// A world with nothing but `count` spinners (each on an object of its own, as in a scene) and no
// systems: what World::step costs around the hook bodies.
DispatchResult dispatch(int count, int frames, int rounds) {
    engine::TypeRegistry types;
    NoPreferences prefs;
    engine::World world(engine::WorldSettings{}, types, prefs);
    for (int i = 0; i < count; ++i)
        world.createObject("Spinner " + std::to_string(i)).AddComponent<Spinner>().spin.speed = 0.5f + i % 7;
    std::vector<Spin> spins(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        spins[static_cast<std::size_t>(i)].speed = 0.5f + i % 7;
    world.step(kFrame); // Start
    std::vector<double> inWorld, inLoop;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        for (int f = 0; f < frames; ++f)
            world.step(kFrame);
        inWorld.push_back(seconds(Clock::now() - start) / frames * 1e6);
        start = Clock::now();
        for (int f = 0; f < frames; ++f)
            for (Spin& s : spins)
                turn(s, kFrame);
        inLoop.push_back(seconds(Clock::now() - start) / frames * 1e6);
    }
    return {count, median(inWorld), median(inLoop)};
}

struct FrameShare {
    double frame = 0.0, bodies = 0.0, physics = 0.0, navigation = 0.0; // milliseconds per frame
    long calls = 0;                                                    // hook calls per frame
    bool stillPlaying = false;                                         // the level undecided at the end
    std::vector<std::pair<std::string, double>> systems;               // each system's milliseconds
    double engine() const { return frame - bodies - physics - navigation; }
};

double systemMilliseconds(const engine::World& world, const char* name) {
    for (const auto& cost : world.systemCosts())
        if (std::strcmp(cost.name, name) == 0) return cost.milliseconds;
    return 0.0;
}

// What one steady_clock reading costs: each timed hook call carries one inside its interval.
double clockReadSeconds() {
    constexpr int kReads = 200000;
    const auto start = Clock::now();
    Clock::time_point last{};
    for (int i = 0; i < kReads; ++i)
        last = Clock::now();
    return seconds(last - start) / kReads;
}

// Whether the level is being played: started and not yet decided.
bool playing(engine::World& world) {
    for (engine::GameObject* o : world.allObjects())
        if (engine::Component* controller = o->findComponent("GameController")) {
            const engine::TypeInfo* declaring = nullptr;
            const engine::FieldInfo* field = controller->type().findField("isStartGame", &declaring);
            return field && field->write(declaring->self(controller)) == true;
        }
    return false;
}

// The play scene headless, started as a player starts it: the opening line read (E twice), Play on
// the start panel, then the bull running in a wide circle through the ring while its people run their
// circuits. Frames are timed whole in one pass and with every hook body timed in the next, in turns,
// so the clock's cost inside the hooks does not count against the frame.
// One round's world: the scene loaded and started. Each round starts afresh so that every measured
// frame falls within the level's countdown.
class StartedScene {
public:
    StartedScene() {
        const std::filesystem::path scriptFile = bench_.dataDir() / "start.json";
        std::ofstream(scriptFile) << R"({"events": [{"at": 0.1, "key": "e"}, {"at": 0.2, "key": "e"},
            {"at": 0.6, "press": "Hud/StartPanel/Play"}, {"at": 1.0, "axes": [0.35, 1.0]}]})";
        InputScript script = InputScript::read(scriptFile);
        world().loadSceneNow("MainScene");
        for (int i = 0; i < 120; ++i) {
            script.feed(world());
            world().step(kFrame);
        }
        if (!script.errors().empty() || !playing(world())) {
            std::fprintf(stderr, "engine_bench: the level did not start%s%s\n",
                         script.errors().empty() ? "" : ": ",
                         script.errors().empty() ? "" : script.errors().front().c_str());
            std::exit(1);
        }
    }
    engine::World& world() { return bench_.world(); }

private:
    BenchWorld bench_;
};

FrameShare mainScene(int frames, int rounds) {
    const double clockRead = clockReadSeconds();
    std::vector<double> frameMs, bodiesMs, physicsMs, navigationMs, calls;
    std::vector<std::pair<std::string, double>> systems;
    FrameShare share;
    share.stillPlaying = true;
    for (int r = 0; r < rounds; ++r) {
        StartedScene scene;
        engine::World& world = scene.world();
        if (systems.empty())
            for (const auto& cost : world.systemCosts())
                systems.emplace_back(cost.name, 0.0);
        double physics = 0.0, navigation = 0.0;
        auto start = Clock::now();
        for (int f = 0; f < frames; ++f) {
            world.step(kFrame);
            physics += systemMilliseconds(world, "physics");
            navigation += systemMilliseconds(world, "navigation");
            for (std::size_t i = 0; i < systems.size(); ++i)
                systems[i].second += world.systemCosts()[i].milliseconds / frames / rounds;
        }
        frameMs.push_back(seconds(Clock::now() - start) / frames * 1e3);
        physicsMs.push_back(physics / frames);
        navigationMs.push_back(navigation / frames);
        engine::World::HookTime hooks;
        world.measureHooks(&hooks);
        for (int f = 0; f < frames; ++f)
            world.step(kFrame);
        world.measureHooks(nullptr);
        bodiesMs.push_back((hooks.seconds - static_cast<double>(hooks.calls) * clockRead) / frames * 1e3);
        calls.push_back(static_cast<double>(hooks.calls) / frames);
        share.stillPlaying = share.stillPlaying && playing(world);
    }
    share.frame = median(frameMs);
    share.bodies = median(bodiesMs);
    share.physics = median(physicsMs);
    share.navigation = median(navigationMs);
    share.calls = static_cast<long>(median(calls));
    share.systems = systems;
    return share;
}

}

int main(int argc, char** argv) {
    int rounds = 7;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--rounds") rounds = std::max(1, std::stoi(argv[i + 1]));

    std::printf("dispatch: World::step running N trivial Updates, against a direct call per item of a\n"
                "contiguous array (medians of %d rounds)\n",
                rounds);
    std::printf("%8s %14s %14s %8s\n", "N", "world us/frame", "loop us/frame", "ratio");
    for (int count : {1000, 10000}) {
        const DispatchResult d = dispatch(count, count >= 10000 ? 200 : 2000, rounds);
        const double ratio = d.worldMicroseconds / d.loopMicroseconds;
        std::printf("%8d %14.1f %14.1f %7.2fx%s\n", d.count, d.worldMicroseconds, d.loopMicroseconds, ratio,
                    ratio > 2.0 ? "  over the 2x goal" : "");
    }

    const FrameShare s = mainScene(300, rounds);
    std::printf("\nMainScene headless frame (medians of %d rounds of 300 frames)\n", rounds);
    std::printf("  frame            %8.3f ms\n", s.frame);
    std::printf("  hook bodies      %8.3f ms  (%ld calls)\n", s.bodies, s.calls);
    if (!s.stillPlaying)
        std::printf("  (a level was decided within a round: not every frame measured was of play)\n");
    std::printf("  physics          %8.3f ms\n", s.physics);
    std::printf("  navigation       %8.3f ms\n", s.navigation);
    std::printf("  each system, on average:");
    for (const auto& [name, ms] : s.systems)
        std::printf(" %s %.3f ms;", name.c_str(), ms);
    std::printf("\n");
    const double share = s.engine() / s.frame;
    std::printf("  engine's own     %8.3f ms  = %.1f%% of the frame%s\n", s.engine(), share * 100.0,
                share > 0.10 ? "  over the 10% goal" : "");
    double otherSystems = 0.0;
    for (const auto& [name, ms] : s.systems)
        if (name != "physics" && name != "navigation") otherSystems += ms;
    const double core = s.engine() - otherSystems;
    std::printf("    of which the other systems %.3f ms, and the frame itself (lists, dispatch, Start,\n"
                "    routines, contact delivery, removal) %.3f ms = %.1f%% of the frame\n",
                otherSystems, core, core / s.frame * 100.0);
    return 0;
}
