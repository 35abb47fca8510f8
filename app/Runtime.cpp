#include "app/Runtime.h"

#include "behaviours/BehaviourTypes.h"
#include "bull/BullTypes.h"
#include "content/recipes/Animations.h"
#include "content/recipes/Models.h"
#include "content/recipes/Sounds.h"
#include "content/recipes/Textures.h"
#include "crowd/CrowdTypes.h"
#include "gameflow/GameflowTypes.h"
#include "platform/anim/AnimModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/OpenAudio.h"
#include "platform/core/Transform.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/input/DeviceControls.h"
#include "platform/input/Input.h"
#include "platform/input/InputTypes.h"
#include "platform/nav/NavModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/OverlayGui.h"
#include "platform/ui/PointerInput.h"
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
    registerBehaviourTypes(types);
}

Runtime::Runtime(const RuntimeOptions& options) {
    registerAllTypes(types_);
    std::vector<std::string> warnings;
    const auto dataDir = options.dataDir.empty() ? engine::defaultDataDir() : options.dataDir;
    prefs_ = engine::SqlitePreferences::open(dataDir, [&](const std::string& w) { warnings.push_back(w); });
    engine::WorldSettings settings;
    settings.contentDir = options.contentDir.empty() ? defaultContentDir() : options.contentDir;
    settings.seed = options.seed;
    settings.headless = options.headless;
    world_ = std::make_unique<engine::World>(settings, types_, *prefs_);
    for (const std::string& w : warnings)
        world_->log().warning(w);

    // Pointer and device controls sample first: what they set on Input reaches this same frame.
    world_->addSystem(std::make_unique<engine::PointerInput>());
    world_->addSystem(std::make_unique<engine::DeviceControls>());
    world_->addSystem(std::make_unique<engine::Input>());
    world_->addSystem(std::make_unique<engine::OverlayGui>());
    engine::installPhysics(*world_);
    engine::installNavigation(*world_);
    engine::installAnimation(*world_);
    world_->addSystem(std::make_unique<engine::AudioSystem>(
        options.sound ? engine::openAudio(world_->log()) : std::make_unique<engine::SilentAudioBackend>()));
    content::addSounds(world_->assets());
    content::addTextures(world_->assets());
    content::addModels(world_->assets());
    content::addAnimations(world_->assets());
}

Runtime::~Runtime() {
    // The world's teardown still runs game hooks that may touch the store.
    world_.reset();
}
