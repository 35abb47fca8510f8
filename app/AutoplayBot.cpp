#include "app/AutoplayBot.h"

#include "app/InputRecorder.h"
#include "app/Runtime.h"
#include "app/ScratchDir.h"
#include "app/StateDump.h"
#include "crowd/EnemPhase.h"
#include "crowd/KnockdownRunner.h"
#include "crowd/MentalRunner.h"
#include "crowd/RunEnemy.h"
#include "gameflow/GameController.h"
#include "gameflow/LevelActive.h"
#include "gameflow/LevelManager.h"
#include "gameflow/Levels.h"
#include "gameflow/RaceCourse.h"
#include "platform/core/World.h"
#include "platform/input/PlayerInput.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <glm/geometric.hpp>
#include <limits>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace {

// Each mode's saved level, in mode number order.
constexpr engine::PrefKey<int> kModeLevels[] = {PrefKeys::BullFight, PrefKeys::StreetRampage,
                                                PrefKeys::RacingBull, PrefKeys::Rampage};

struct Target {
    const engine::Component* person;
    engine::Vec3 position;
    bool fighter;
};

// The level's people the mission still asks for: standing, awake people of the wanted kind.
template <class Kind> void addTargets(engine::World& world, bool fighter, std::vector<Target>& out) {
    for (Kind* person : world.enabledComponents<Kind>())
        if (person->isActiveAndEnabled() && !person->isDead)
            out.push_back({person, person->transform().position(), fighter});
}

// The nearest wave gate whose runners still wait: where a player runs once the awake ones are down.
std::optional<engine::Vec3> waitingWave(engine::World& world, const engine::Vec3& from) {
    std::optional<engine::Vec3> nearest;
    for (EnemPhase* gate : world.enabledComponents<EnemPhase>()) {
        if (!gate->isActiveAndEnabled()) continue;
        const bool waiting =
            std::any_of(gate->nextEnemies.begin(), gate->nextEnemies.end(), [](const auto& p) {
                const auto* runner = p ? p->template GetComponent<MentalRunner>() : nullptr;
                return runner && !runner->enabled();
            });
        const engine::Vec3 at = gate->transform().position();
        if (waiting && (!nearest || glm::length(at - from) < glm::length(*nearest - from))) nearest = at;
    }
    return nearest;
}

const LevelManager* currentMission(engine::World& world) {
    for (LevelManager* mission : world.enabledComponents<LevelManager>())
        if (mission->isActiveAndEnabled()) return mission;
    return nullptr;
}

// An offset on the ground as the bull sees it: x to its right, y ahead.
engine::Vec2 asBullSees(const engine::Transform& bull, const engine::Vec3& offset) {
    const engine::Vec3 f = bull.forward(), r = bull.right();
    return {offset.x * r.x + offset.z * r.z, offset.x * f.x + offset.z * f.z};
}

// Signed angle in degrees from the bull's facing to `to`, positive to the right, on the ground.
float headingTo(const engine::Transform& bull, const engine::Vec3& to) {
    const engine::Vec2 d = asBullSees(bull, to - bull.position());
    return std::atan2(d.x, d.y) * 57.2957795f;
}

// Full stick towards the side the angle lies on, none within the dead zone: the bull turns at one
// rate whatever the push.
float steerFor(float angle, float deadZone) {
    return std::abs(angle) < deadZone ? 0.0f : (angle > 0.0f ? 1.0f : -1.0f);
}

float groundDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2{a.x - b.x, a.z - b.z});
}

// The nearest knocked-down person of a wanted kind: they get up once the bull is far enough away.
template <class Kind>
void nearestDowned(engine::World& world, const engine::Vec3& from, std::optional<engine::Vec3>& nearest) {
    for (Kind* person : world.enabledComponents<Kind>()) {
        const engine::Vec3 at = person->transform().position();
        if (person->isActiveAndEnabled() && person->isDead &&
            (!nearest || groundDistance(at, from) < groundDistance(*nearest, from)))
            nearest = at;
    }
}

// Whole seconds, as the clock shows them.
int secondsLeft(const GameController& game) {
    return game.t_timer.myMinutes * 60 + static_cast<int>(std::max(0.0f, game.t_timer.myTime));
}

}

void AutoplayBot::act(engine::World& world) {
    auto* input = world.system<engine::PlayerInput>();
    if (!input || !GameController::ins || GameController::ins->outcomeDecided()) return;
    if (!GameController::ins->isStartGame) {
        startLevel(world, *input);
        return;
    }
    const engine::GameObject* bull = world.FindWithTag("Player");
    if (lazy_ || !bull) return;
    if (forwardOnly_) {
        input->padStick({0.0f, 1.0f});
        return;
    }
    const RaceCourse* course = nullptr;
    for (RaceCourse* c : world.enabledComponents<RaceCourse>())
        if (c->isActiveAndEnabled()) course = c;
    if (course) {
        race(world, *input, *bull, *course);
        return;
    }
    if (!boosted_) {
        input->keyTap("left shift");
        boosted_ = true;
    }
    chase(world, *input, *bull);
}

void AutoplayBot::startLevel(engine::World& world, engine::PlayerInput& input) {
    // Return skips an opening dialogue, and presses Play once the start panel shows with its focus.
    const float now = world.time().unscaledTime;
    if (now - lastStartKey_ < 0.5f) return;
    input.keyTap("return");
    lastStartKey_ = now;
}

void AutoplayBot::chase(engine::World& world, engine::PlayerInput& input, const engine::GameObject& bull) {
    const LevelManager* mission = currentMission(world);
    if (!mission) return;
    const GameController& game = *GameController::ins;
    std::vector<Target> targets;
    if (mission->isRunninMission && game._runninCounter < mission->totalrunning)
        addTargets<MentalRunner>(world, false, targets);
    if (mission->isFlagMission && game._bullCounter < mission->totalbullfighter)
        addTargets<RunEnemy>(world, true, targets);

    // What a player judges by eye: where each person is heading and how fast.
    const float dt = std::max(world.time().deltaTime, 1e-4f);
    std::unordered_map<const engine::Component*, engine::Vec3> seen;
    const engine::Transform& me = bull.transform();
    const engine::Vec3 myVelocity = lastBull_ ? (me.position() - *lastBull_) / dt : engine::Vec3{0.0f};
    lastBull_ = me.position();
    auto velocityOf = [&](const Target& t) {
        auto it = lastSeen_.find(t.person);
        return it == lastSeen_.end() ? engine::Vec3{0.0f} : (t.position - it->second) / dt;
    };

    const Target* best = nullptr;
    engine::Vec3 aim{0.0f};
    float bestCost = std::numeric_limits<float>::max();
    for (const Target& t : targets) {
        seen[t.person] = t.position;
        const float distance = groundDistance(me.position(), t.position);
        const engine::Vec3 ahead = t.position + velocityOf(t) * std::min(distance / 10.0f, 1.5f);
        // A target behind costs a turn: at 70 degrees a second that is worth several units.
        const float cost = distance + std::abs(headingTo(me, ahead)) * 0.08f;
        if (cost < bestCost) bestCost = cost, best = &t, aim = ahead;
    }
    if (!best) {
        lastSeen_ = std::move(seen);
        // Nobody left standing: wake a waiting wave, or else walk off so the downed get up again.
        std::optional<engine::Vec3> go = waitingWave(world, me.position());
        if (!go) {
            std::optional<engine::Vec3> downed;
            if (mission->isRunninMission) nearestDowned<MentalRunner>(world, me.position(), downed);
            if (mission->isFlagMission) nearestDowned<RunEnemy>(world, me.position(), downed);
            if (downed) go = me.position() + (me.position() - *downed);
        }
        input.padStick(go ? engine::Vec2{steerFor(headingTo(me, *go), 5.0f), 1.0f}
                          : engine::Vec2{0.0f, 0.0f});
        return;
    }
    const float angle = headingTo(me, aim);
    // Too close for the horns to reach: back off while turning to face them. Running, the bull turns
    // on a circle of about 8 units: it turns on the spot for anyone well off to the side, or it would
    // circle a person standing inside that circle for ever.
    const float distance = groundDistance(me.position(), best->position);
    const float drive = distance < 2.0f ? -1.0f : (std::abs(angle) > 45.0f ? 0.0f : 1.0f);
    input.padStick({steerFor(angle, 5.0f), drive});

    // Strike when the person will be inside the attack's reach as it lands: the charge reaches
    // 1.7-3.9 ahead 0.4 s after the key, the leap about 2-4.5 ahead 1.1 s after.
    const float now = world.time().time;
    const float delay = best->fighter ? 1.1f : 0.45f;
    const engine::Vec2 rel =
        asBullSees(me, (best->position + velocityOf(*best) * delay) - (me.position() + myVelocity * delay));
    const bool inReach = std::abs(rel.x) < 1.2f && rel.y > 1.2f && rel.y < (best->fighter ? 4.8f : 4.2f);
    if (inReach && now - lastAttack_ > 0.9f) {
        // Runners fall to the charge; bullfighters dodge the horns and are tossed by the leap.
        input.keyTap(best->fighter ? "l" : "k");
        lastAttack_ = now;
    }
    lastSeen_ = std::move(seen);
}

void AutoplayBot::race(engine::World& world, engine::PlayerInput& input, const engine::GameObject& bull,
                       const RaceCourse& course) {
    // The line as the track shows it; the bull aims a little way along it, further at speed.
    const std::vector<engine::Vec3> line = course.points();
    const engine::Transform& me = bull.transform();
    const float along = line_.update(line, me.position());
    const float angle = headingTo(me, LineProgress::pointAt(line, along + 7.0f));
    // Far off the line's way the bull turns on the spot rather than run wide into the wall.
    input.padStick({steerFor(angle, 4.0f), std::abs(angle) > 40.0f ? 0.0f : 1.0f});

    // A burst is spent where the line runs straight on for a good way and the bull already points
    // along it: in a bend the extra speed only throws it wide.
    const engine::Vec3 now = LineProgress::directionAt(line, along);
    float bend = 0.0f;
    for (float ahead = 5.0f; ahead <= 35.0f; ahead += 5.0f) {
        const engine::Vec3 later = LineProgress::directionAt(line, along + ahead);
        bend = std::max(bend, std::acos(std::clamp(glm::dot(now, later), -1.0f, 1.0f)) * 57.2957795f);
    }
    const float time = world.time().time;
    if (bursts_ && bend < 20.0f && std::abs(angle) < 10.0f && time - lastBurst_ > 0.5f) {
        input.keyTap("left shift"); // ignored while the Burst button recharges
        lastBurst_ = time;
    }
}

std::string modeName(int mode) {
    return std::string(kModeLevels[mode].name);
}

void selectLevel(engine::World& world, int mode, int level) {
    // The save a player has when the level select chooses this level with the first skin on.
    auto& prefs = world.prefs();
    prefs.set(PrefKeys::GameModesIndex, mode);
    prefs.set(kModeLevels[mode], level);
    prefs.set(PrefKeys::MaxSpeed, 10.0f);
    prefs.set(PrefKeys::FlagForce, 350.0f);
}

void openLevel(engine::World& world, int mode, int level) {
    selectLevel(world, mode, level);
    world.loadSceneNow("MainScene");
}

BotLevelResult playLevel(const BotRun& run) {
    ScratchDir scratch;
    RuntimeOptions options;
    options.dataDir = scratch.path;
    options.seed = run.seed;
    options.headless = true;
    Runtime runtime(options);
    engine::World& world = runtime.world();
    selectLevel(world, run.mode, run.level);
    std::optional<InputRecorder> recorder;
    if (run.record) recorder.emplace(world, *run.record, "headless", "MainScene", run.frameTime);
    world.loadSceneNow("MainScene");

    AutoplayBot bot(run.lazy, run.forwardOnly, run.bursts);
    BotLevelResult result;
    result.mode = modeName(run.mode);
    result.level = run.level;
    // Longest level plus the start panel and the outcome's wait.
    const long maxFrames = static_cast<long>(300.0f / run.frameTime);
    // A recording goes on to the panel that shows the outcome, 2.5 s after it.
    long tail = recorder ? static_cast<long>(3.0f / run.frameTime) : 0;
    for (long frame = 0; frame < maxFrames; ++frame) {
        bot.act(world);
        world.step(run.frameTime);
        if (recorder) recorder->frameDone(run.frameTime);
        if (result.decided && --tail <= 0) break;
        if (!result.decided && GameController::ins && GameController::ins->outcomeDecided()) {
            const GameController& game = *GameController::ins;
            result.decided = true;
            result.won = game.levelCompleted;
            result.timeLeft = secondsLeft(game);
            if (const LevelManager* mission = currentMission(world))
                result.timeLimit = mission->GameInMinutes * 60 + static_cast<int>(mission->secondsGame);
            result.knockdowns = game._runninCounter + game._bullCounter;
            if (tail <= 0) break;
        }
    }
    if (recorder) recorder->finish();
    if (run.keepState) result.finalState = dumpState(world);
    return result;
}

std::vector<int> levelCounts() {
    ScratchDir scratch;
    RuntimeOptions options;
    options.dataDir = scratch.path;
    options.headless = true;
    Runtime runtime(options);
    engine::World& world = runtime.world();
    world.loadSceneNow("MainScene");
    std::vector<int> counts;
    for (Levels* levels : world.enabledComponents<Levels>())
        for (const auto& set :
             {levels->levelsFighter, levels->levelsStRampage, levels->levelsRacing, levels->levelsRampage}) {
            const LevelActive* active = set ? set->GetComponent<LevelActive>() : nullptr;
            counts.push_back(active ? static_cast<int>(active->_levels.size()) : 0);
        }
    return counts;
}

namespace {
// Keeps a recording of a level the bot did not play as it should; says where, or why not.
std::string saveFailure(const std::filesystem::path& folder, const BotLevelResult& r, std::uint64_t seed,
                        const std::string& recording) {
    try {
        const std::filesystem::path dir = folder.empty() ? engine::defaultDataDir() / "bot-failures" : folder;
        std::filesystem::create_directories(dir);
        const auto file = dir / (r.mode + "-level" + std::to_string(r.level + 1) + "-seed" +
                                 std::to_string(seed) + ".jsonl");
        std::ofstream out(file, std::ios::binary);
        out << recording;
        if (!out) return "; its recording could not be written to " + file.string();
        return "; watch it: corvalenta --replay " + file.string() + " --window";
    } catch (const std::exception& e) {
        return std::string("; its recording could not be saved: ") + e.what();
    }
}
}

int runBot(int mode, int level, std::uint64_t seed, const BotStyle& style,
           const std::filesystem::path& failuresDir) {
    const std::vector<int> counts = levelCounts();
    int wrong = 0;
    for (int m = 0; m < static_cast<int>(counts.size()); ++m) {
        if (mode >= 0 && m != mode) continue;
        for (int l = 0; l < counts[static_cast<std::size_t>(m)]; ++l) {
            if (level >= 0 && l != level) continue;
            BotRun run;
            run.mode = m;
            run.level = l;
            run.seed = seed;
            run.lazy = style.lazy;
            run.forwardOnly = style.forwardOnly;
            run.bursts = style.bursts;
            // The losing styles' losses are the point of them; the playing bot's are worth watching.
            std::ostringstream recording;
            if (!style.mustLose()) run.record = &recording;
            const BotLevelResult r = playLevel(run);
            // The playing bot must win with a tenth of the time to spare; the others must lose.
            const bool expected = style.mustLose() ? !r.won : r.won && r.timeLeft * 10 >= r.timeLimit;
            if (!expected) ++wrong;
            const std::string saved =
                expected || style.mustLose() ? "" : saveFailure(failuresDir, r, seed, recording.str());
            std::printf("%-13s level %d: %s, %3d of %3d s left, %2d knocked down%s%s\n", r.mode.c_str(),
                        l + 1, !r.decided ? "undecided" : (r.won ? "won " : "lost"), r.timeLeft, r.timeLimit,
                        r.knockdowns, expected ? "" : "  <- not as it should be", saved.c_str());
            std::fflush(stdout);
        }
    }
    return wrong == 0 ? 0 : 1;
}
