#include "app/Runtime.h"

#include "ads/AdsTypes.h"
#include "behaviours/BehavioursTypes.h"
#include "bull/BullTypes.h"
#include "content/recipes/Animations.h"
#include "content/recipes/HudTextures.h"
#include "content/recipes/MenuTextures.h"
#include "content/recipes/Models.h"
#include "content/recipes/Sounds.h"
#include "content/recipes/Textures.h"
#include "crowd/CrowdTypes.h"
#include "crowd/LevelPeopleCheck.h"
#include "gameflow/GameflowTypes.h"
#include "menus/MenusTypes.h"
#include "platform/adsdk/AdvertSystem.h"
#include "platform/anim/AnimModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/OpenAudio.h"
#include "platform/core/Transform.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/input/DeviceControls.h"
#include "platform/input/Input.h"
#include "platform/input/InputTypes.h"
#include "platform/input/PlayerInput.h"
#include "platform/nav/NavModule.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/OverlayGui.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiTypes.h"

#include <cstdlib>
#include <iostream>

std::filesystem::path defaultContentDir() {
    if (const char* env = std::getenv("CORVALENTA_CONTENT"); env && *env) return env;
    return std::filesystem::path(CORVALENTA_SOURCE_DIR) / "content";
}

void registerAllTypes(engine::TypeRegistry& types) {
    types.add<engine::Transform>();
    engine::registerPhysicsTypes(types);
    engine::registerNavTypes(types);
    engine::registerUiTypes(types);
    engine::registerInputTypes(types);
    engine::registerAudioTypes(types);
    engine::registerRenderTypes(types);
    engine::registerAnimTypes(types);
    registerGameflowTypes(types);
    engine::registerFrameworkTypes(types);
    registerBullTypes(types);
    registerCrowdTypes(types);
    registerMenusTypes(types);
    registerBehavioursTypes(types);
    registerAdsTypes(types);
}

namespace {
// The advertising SDK reads its behaviour from the data folder and the environment (see README).
// Its clock follows the frame's, in the window too, so a seed and the frame times give the same
// adverts on every run, and a recorded play's adverts answer in the same frames.
std::unique_ptr<engine::AdvertSystem> makeAdverts(const std::filesystem::path& dataDir,
                                                  const RuntimeOptions& options, engine::World& world) {
    if (options.replayedAdverts)
        return std::make_unique<engine::AdvertSystem>(*options.replayedAdverts, world.mainThread(),
                                                      adsdk::AdClock::Replayed);
    adsdk::AdSettings base;
    base.seed = options.seed;
    // A player closes a watched advert; a headless run has nobody to.
    base.closeWhenWatched = options.headless;
    std::vector<std::string> problems;
    const char* environment = std::getenv("CORVALENTA_ADVERTS");
    const adsdk::AdSettings settings =
        adsdk::readAdSettings(base, dataDir / "adverts.json", environment ? environment : "", problems);
    for (const std::string& p : problems)
        world.log().warning("adverts: " + p);
    return std::make_unique<engine::AdvertSystem>(settings, world.mainThread(), adsdk::AdClock::Driven);
}
}

Runtime::Runtime(const RuntimeOptions& options) {
    registerAllTypes(types_);
    const auto dataDir = options.dataDir.empty() ? engine::defaultDataDir() : options.dataDir;
    // The store warns for as long as it lives, before the world's log exists and after it is gone.
    prefs_ = engine::SqlitePreferences::open(dataDir, [this](const std::string& w) {
        if (world_)
            world_->log().warning(w);
        else
            storeWarnings_.push_back(w);
    });
    engine::WorldSettings settings;
    settings.contentDir = options.contentDir.empty() ? defaultContentDir() : options.contentDir;
    settings.seed = options.seed;
    settings.headless = options.headless;
    world_ = std::make_unique<engine::World>(settings, types_, *prefs_);
    for (const std::string& w : storeWarnings_)
        world_->log().warning(w);
    storeWarnings_.clear();

    // Pointer and device controls sample first: what they set on Input reaches this same frame.
    world_->addSystem(std::make_unique<engine::PointerInput>());
    world_->addSystem(std::make_unique<engine::UiFocus>());
    auto& devices = world_->addSystem(std::make_unique<engine::DeviceControls>());
    auto& input = world_->addSystem(std::make_unique<engine::Input>());
    // Keys, pad and stick of the window and of scripts come in through this one path.
    world_->addSystem(std::make_unique<engine::PlayerInput>(input, devices));
    world_->addSystem(std::make_unique<engine::OverlayGui>());
    engine::installPhysics(*world_);
    engine::installNavigation(*world_);
    // Without a cache folder (no HOME) every start builds the navigation mesh.
    if (const auto cache = options.cacheDir.empty() ? engine::defaultCacheDir() : options.cacheDir;
        !cache.empty())
        world_->system<engine::Navigation>()->setCacheFolder(cache / "navmesh");
    engine::installAnimation(*world_);
    world_->addSystem(makeAdverts(dataDir, options, *world_));
    world_->addSystem(std::make_unique<engine::AudioSystem>(
        options.sound ? engine::openAudio(world_->log()) : std::make_unique<engine::SilentAudioBackend>()));
    world_->addSystem(std::make_unique<LevelPeopleCheck>());
    content::addSounds(world_->assets());
    content::addTextures(world_->assets());
    content::addHudTextures(world_->assets());
    content::addMenuTextures(world_->assets());
    content::addModels(world_->assets());
    content::addAnimations(world_->assets());
}

Runtime::~Runtime() {
    // The world's teardown still runs game hooks that may touch the store.
    world_.reset();
}
