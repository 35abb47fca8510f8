#pragma once

#include "platform/adsdk/AdSettings.h"
#include "platform/core/Preferences.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Everything one run of the game needs, put together the same way for the windowed game, the
// headless runner, the validator, the tests and the benchmarks.
struct RuntimeOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;  // empty: the user's data folder
    std::filesystem::path cacheDir; // empty: the user's cache folder
    std::uint64_t seed = 1;
    bool headless = true;
    bool sound = false; // play through the sound device (falls back to silence without one)
    // A replay's: the advertising network's recorded settings, and its answers come from the
    // recording (see AdvertSystem) rather than from its own clock and draws.
    std::optional<adsdk::AdSettings> replayedAdverts;
};

class Runtime {
public:
    // Throws std::runtime_error when no data folder is given and the user's cannot be found.
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    engine::World& world() { return *world_; }
    engine::Preferences& prefs() { return *prefs_; }
    engine::TypeRegistry& types() { return types_; }

private:
    engine::TypeRegistry types_;
    std::vector<std::string> storeWarnings_; // said before the world's log exists
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<engine::World> world_;
};

// The content folder: $CORVALENTA_CONTENT, else content/ beside the executable's source tree.
std::filesystem::path defaultContentDir();
// Every component class of the engine and the game.
void registerAllTypes(engine::TypeRegistry& types);
