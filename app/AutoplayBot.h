#pragma once

#include "gameflow/LineProgress.h"
#include "platform/core/Math.h"

#include <cstdint>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Component;
class GameObject;
class PlayerInput;
class World;
}
class RaceCourse;

// Plays the play scene as a player would: it looks at the scene (where the bull, the people and the
// finish line are) and answers only through the player's own input — the stick, the keys, the
// buttons. It never moves an object or calls into game state, so a level it wins can be won by hand.
class AutoplayBot {
public:
    // A lazy bot presses Play and then nothing: every level must beat it. A forward-only bot holds
    // the stick forward and presses nothing else: no race may be won that way. Without bursts the
    // bot races the line as well as ever but never presses Burst.
    explicit AutoplayBot(bool lazy, bool forwardOnly = false, bool bursts = true)
        : lazy_(lazy), forwardOnly_(forwardOnly), bursts_(bursts) {}

    // Decides this frame's input; call before each World::step.
    void act(engine::World& world);

private:
    void startLevel(engine::World& world, engine::PlayerInput& input);
    void chase(engine::World& world, engine::PlayerInput& input, const engine::GameObject& bull);
    void race(engine::World& world, engine::PlayerInput& input, const engine::GameObject& bull,
              const RaceCourse& course);

    bool lazy_;
    bool forwardOnly_;
    bool bursts_;
    LineProgress line_;        // the bull's way along the race's line
    float lastBurst_ = -10.0f; // game time of the last Burst press
    bool boosted_ = false;
    float lastStartKey_ = -1.0f; // unscaled time Return was last pressed before play
    float lastAttack_ = -10.0f;  // game time of the last attack key
    // Where the bull and each person stood last frame, to judge their speed as a player would.
    std::optional<engine::Vec3> lastBull_;
    std::unordered_map<const engine::Component*, engine::Vec3> lastSeen_;
};

// One level played to its end by the bot.
struct BotLevelResult {
    std::string mode;
    int level = 0;
    bool won = false;
    bool decided = false; // false when the run stopped before any outcome
    int timeLeft = 0;     // whole seconds on the clock when the level was decided
    int timeLimit = 0;    // the level's countdown at its start
    int knockdowns = 0;
    nlohmann::json finalState; // the state dump at the end, when the run asked for it
};

struct BotRun {
    int mode = 0;
    int level = 0;
    std::uint64_t seed = 1;
    bool lazy = false;
    bool forwardOnly = false;
    bool bursts = true; // in a race, press Burst where the line runs straight
    float frameTime = 1.0f / 60.0f;
    bool keepState = false;
    std::ostream* record = nullptr; // when set, the play is recorded into it, on to the fail or success panel
};

// Plays one level headless from a save that selects it, as the level select would.
BotLevelResult playLevel(const BotRun& run);
// The save's name for the levels of `mode` ("BullFight" for 0, and so on).
std::string modeName(int mode);
// Saves the choice of the level of `mode`, as the level select would.
void selectLevel(engine::World& world, int mode, int level);
// Loads the play scene from a save that selects the level of `mode`.
void openLevel(engine::World& world, int mode, int level);

// The number of levels in each mode's set, read from the play scene.
std::vector<int> levelCounts();

// `corvalenta bot`: plays the chosen levels (every level when mode or level is negative) and prints
// How the bot plays: every style but the full one must lose every level it is run on.
struct BotStyle {
    bool lazy = false;
    bool forwardOnly = false;
    bool bursts = true;
    bool mustLose() const { return lazy || forwardOnly || !bursts; }
};

// one line per level; exits non-zero when the playing bot lost a level or a bot of a losing style won
// one.
// The playing bot's levels that are not as they should be are saved as recordings in
// `failuresDir` (empty: "bot-failures" in the user's data folder), named on their lines.
int runBot(int mode, int level, std::uint64_t seed, const BotStyle& style = {},
           const std::filesystem::path& failuresDir = {});
