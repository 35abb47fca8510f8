// Whole levels headless, as fast as they run: the play scene driven by the autoplay bot, which plays
// as a player would (the bull attacks the people the mission asks for). For each place (the bullring,
// the streets, the race track) the level with the most people is played from its start for up to a
// minute of game time, or until it is decided, and its simulated seconds per second of wall-clock time
// (and of this thread's CPU time, which a loaded machine disturbs less) are reported. Goal: at least
// 100x real time in every place. Levels are found in the scene, so levels added later are measured too.

#include "app/AutoplayBot.h"
#include "app/Runtime.h"
#include "app/ScratchDir.h"
#include "gameflow/GameController.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <glm/geometric.hpp>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The place roots of the play scene, by the name their templates give them.
const char* const kPlaces[] = {"Bullring", "Streets", "RaceTrack"};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One level loaded and played up to its start, in a runtime of its own.
class Session {
public:
    Session(int mode, int level) : runtime_(optionsFor(scratch_)), world_(runtime_.world()) {
        openLevel(world_, mode, level);
        // The bot presses through the start panel; then the people are awake.
        for (int frame = 0; frame < 600 && !(GameController::ins && GameController::ins->isStartGame);
             ++frame)
            frame_();
        for (int frame = 0; frame < 30; ++frame)
            frame_();
    }
    // NavMeshAgents at work: the level's people, rivals and allies.
    int people() const {
        int count = 0;
        for (const engine::NavMeshAgent* a : world_.enabledComponents<engine::NavMeshAgent>())
            count += a->isActiveAndEnabled();
        return count;
    }
    // The place root nearest the bull.
    std::string place() const {
        const engine::GameObject* bull = world_.FindWithTag("Player");
        std::string nearest = "?";
        float best = std::numeric_limits<float>::infinity();
        for (const char* name : kPlaces)
            if (const engine::GameObject* root = world_.Find(name); root && bull) {
                const float d = glm::distance(root->transform().position(), bull->transform().position());
                if (d < best) {
                    best = d;
                    nearest = name;
                }
            }
        return nearest;
    }
    struct Run {
        double simulated, wall, cpu;
        double physics = 0.0, navigation = 0.0; // milliseconds the systems took, in all
    };
    // Plays on for up to `seconds` of game time, or until the level is decided. Kept out of line so
    // that a profiler can collect this part alone (valgrind --toggle-collect='*Session::play*').
    [[gnu::noinline]] Run play(float seconds) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        const long frames = static_cast<long>(seconds / kFrame);
        long played = 0;
        double physics = 0.0, navigation = 0.0;
        while (played < frames && !(GameController::ins && GameController::ins->outcomeDecided())) {
            frame_();
            ++played;
            for (const engine::World::SystemCost& cost : world_.systemCosts()) {
                if (!std::strcmp(cost.name, "physics")) physics += cost.milliseconds;
                if (!std::strcmp(cost.name, "navigation")) navigation += cost.milliseconds;
            }
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        return {static_cast<double>(played) * kFrame, wall, cpuSeconds() - cpuStart, physics, navigation};
    }

private:
    static RuntimeOptions optionsFor(const ScratchDir& scratch) {
        RuntimeOptions o;
        o.dataDir = scratch.path;
        return o;
    }
    void frame_() {
        bot_.act(world_);
        world_.step(kFrame);
    }
    ScratchDir scratch_;
    Runtime runtime_;
    engine::World& world_;
    AutoplayBot bot_{false};
};

struct Level {
    int mode, level, people;
    std::string place;
};

}

int main(int argc, char** argv) {
    int rounds = 3;
    float seconds = 60.0f;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::max(1.0f, static_cast<float>(std::atof(argv[i + 1])));
    }
    std::vector<Level> levels;
    const std::vector<int> counts = levelCounts();
    std::printf("every level of the play scene, after its start:\n  %-14s %5s  %-10s %6s\n", "mode", "level",
                "place", "people");
    for (int mode = 0; mode < static_cast<int>(counts.size()); ++mode)
        for (int level = 0; level < counts[static_cast<std::size_t>(mode)]; ++level) {
            const Session s(mode, level);
            levels.push_back({mode, level, s.people(), s.place()});
            std::printf("  %-14s %5d  %-10s %6d\n", modeName(mode).c_str(), level + 1,
                        levels.back().place.c_str(), levels.back().people);
        }
    // The busiest level of each place.
    std::map<std::string, Level> busiest;
    for (const Level& l : levels)
        if (auto it = busiest.find(l.place); it == busiest.end() || l.people > it->second.people)
            busiest[l.place] = l;

    std::map<std::string, std::vector<Session::Run>> runs;
    for (int round = 0; round < rounds; ++round)
        for (const auto& [place, l] : busiest) {
            Session s(l.mode, l.level);
            runs[place].push_back(s.play(seconds));
        }
    std::printf(
        "\nthe busiest level of each place, played by the bot for up to %.0f s (medians of %d rounds):\n",
        seconds, rounds);
    std::printf("  %-10s %-14s %5s %6s %8s %12s %12s %9s %9s\n", "place", "mode", "level", "people", "game s",
                "x real time", "x (cpu)", "physics", "nav");
    bool allMet = true;
    for (const auto& [place, l] : busiest) {
        std::vector<double> simulated, wall, cpu, physics, navigation;
        for (const Session::Run& r : runs[place]) {
            simulated.push_back(r.simulated);
            wall.push_back(r.simulated / r.wall);
            cpu.push_back(r.simulated / r.cpu);
            // As shares of the wall-clock time.
            physics.push_back(r.physics / 1000.0 / r.wall * 100.0);
            navigation.push_back(r.navigation / 1000.0 / r.wall * 100.0);
        }
        const double speed = median(wall);
        allMet = allMet && speed >= 100.0;
        std::printf("  %-10s %-14s %5d %6d %8.1f %11.0fx %11.0fx %8.0f%% %8.0f%%%s\n", place.c_str(),
                    modeName(l.mode).c_str(), l.level + 1, l.people, median(simulated), speed, median(cpu),
                    median(physics), median(navigation), speed >= 100.0 ? "" : "  under 100x");
    }
    std::printf("\ngoal: every place at least 100x real time: %s\n", allMet ? "met" : "not met");
    return 0;
}
