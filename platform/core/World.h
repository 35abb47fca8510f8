#pragma once

#include "platform/core/App.h"
#include "platform/core/Asset.h"
#include "platform/core/ContactQueue.h"
#include "platform/core/GameObject.h"
#include "platform/core/LiveFieldChecks.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneLoader;

struct WorldSettings {
    std::filesystem::path contentDir = "content"; // holds scenes/ and templates/
    std::uint64_t seed = 1;
    bool headless = true;
};

// The running game: the objects of the loaded scene and the survivors, the frame, and the services
// game code reaches through its components.
class World {
public:
    World(WorldSettings settings, TypeRegistry& types, Preferences& prefs);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- the frame -------------------------------------------------------------------------------
    // Runs one frame of `frameSeconds` (unscaled). The order is written down once, in World.cpp.
    void step(float frameSeconds);

    // --- scenes ----------------------------------------------------------------------------------
    // Requests a scene by name; it replaces the current one at the start of the next frame.
    void LoadScene(const std::string& name) { pendingScene_ = name; }
    // Loads a scene now, outside the frame (start-up, tests). Throws SceneError on a broken file.
    void loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    const std::optional<std::string>& pendingScene() const { return pendingScene_; }
    SceneLoader& loader() { return *loader_; }

    // --- objects ---------------------------------------------------------------------------------
    GameObject& createObject(const std::string& name, Transform* parent = nullptr);
    // Deep-copies `original` with its children and components; handles inside the copied tree are
    // remapped to the copies; the copy is called "<name> (Clone)".
    GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Removal happens at the end of the frame (or `seconds` of game time later).
    void Destroy(GameObject& object, float seconds = 0.0f);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // Active objects only, as game code expects.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    // Any object, active or not, by "/"-separated path from a root.
    GameObject* findByPath(const std::string& path) const;
    // Root objects in creation order (templates excluded).
    std::vector<GameObject*> roots() const;
    std::vector<GameObject*> allObjects() const;
    // Every live component of class T in the scene, active or not, in execution order. A scan of the
    // world: for checks and tools, not for every frame.
    template <class T> std::vector<T*> componentsOfType() const {
        std::vector<T*> found;
        for (const auto* list : {&components_, &added_})
            for (Component* c : *list)
                if (auto* t = dynamic_cast<T*>(c); t && !c->destroyQueued_) found.push_back(t);
        return found;
    }
    // Every component of class T that is enabled (its OnEnable ran, its OnDisable has not, and it is
    // not being destroyed), in creation order. The list is kept as components are enabled, disabled
    // and destroyed, so systems read it every frame without scanning the world.
    template <class T> std::vector<T*> enabledComponents() const {
        const std::vector<Component*>& list = enabledList<T>();
        std::vector<T*> found;
        found.reserve(list.size());
        for (Component* c : list)
            found.push_back(static_cast<T*>(c));
        return found;
    }
    // Moves on whenever a component is enabled or disabled or an object changes parent or activity:
    // a system whose view depends only on those (what the UI shows) looks again only when it moved.
    std::uint64_t layoutChanges() const { return layoutChanges_; }
    template <class T> T* FindObjectOfType() const {
        for (Component* c : enabledList<T>())
            if (c->isActiveAndEnabled()) return static_cast<T*>(c);
        return nullptr;
    }

    // An object outside the scene that runs nothing until a copy of it enters (a template built in
    // code); the scene loader makes its objects this way too.
    GameObject& newDetachedObject(const std::string& name, Transform* parent);
    // A deep copy outside the scene, its handles remapped into the copy; `created` gets every new
    // object in tree order.
    GameObject& cloneTree(const GameObject& original, Transform* parent, std::vector<GameObject*>& created);

    // --- services --------------------------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    Random& random() { return random_; }
    Preferences& prefs() { return prefs_; }
    const Preferences& prefs() const { return prefs_; }
    Scheduler& scheduler() { return scheduler_; }
    AssetRegistry& assets() { return assets_; }
    // Where physics leaves its trigger and collision reports; see World::step for when they go out.
    ContactQueue& contacts() { return contacts_; }
    // Where other threads hand actions to the frame thread; drained once a frame, before Update.
    MainThreadQueue& mainThread() { return mainThread_; }
    TypeRegistry& types() { return types_; }
    const WorldSettings& settings() const { return settings_; }

    // Adds a system; systems run in the order added.
    template <class S> S& addSystem(std::unique_ptr<S> system) {
        S& ref = *system;
        systemIndex_[typeid(S)] = system.get();
        frameCosts_.push_back({system->name(), 0.0});
        systems_.push_back(std::move(system));
        return ref;
    }
    // Time spent inside components' frame hooks (FixedUpdate, Update, LateUpdate, OnGUI) while a
    // measure is set: what a profile needs to tell the engine's own cost from the game's.
    struct HookTime {
        double seconds = 0.0;
        long calls = 0;
    };
    void measureHooks(HookTime* into) { hookTime_ = into; }
    // What each system cost in the last whole frame, in the order they run.
    struct SystemCost {
        const char* name;
        double milliseconds;
    };
    const std::vector<SystemCost>& systemCosts() const { return costs_; }
    template <class S> S* system() const {
        auto it = systemIndex_.find(typeid(S));
        return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // --- application -----------------------------------------------------------------------------
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Opens a link with the desktop's handler; every link is also recorded.
    void OpenURL(const std::string& url);
    const std::vector<std::string>& openedLinks() const { return openedLinks_; }
    // How links are opened for real (windowed driver); headless runs only record them.
    void setLinkOpener(std::function<void(const std::string&)> opener) { linkOpener_ = std::move(opener); }

    App& app() { return app_; }
    const App& app() const { return app_; }

private:
    friend class Component;
    friend class GameObject;
    friend class SceneLoader;

    // --- for the scene loader: objects it read but that did not enter the scene are freed; what the
    // systems find wrong with objects read from `file`.
    void dropDetached(const std::vector<GameObject*>& objects);
    std::vector<std::string> systemProblems(const std::string& file, const std::vector<GameObject*>& objects);

    void registerComponent(Component& component);
    // The enabled components of one class; made on first use from a scan, then kept.
    struct EnabledList {
        bool (*fits)(const Component&);
        std::vector<Component*> members; // by creation order
    };
    template <class T> const std::vector<Component*>& enabledList() const {
        auto [it, fresh] = enabled_.try_emplace(typeid(T));
        if (fresh) {
            it->second.fits = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            fillEnabledList(it->second);
        }
        return it->second.members;
    }
    void fillEnabledList(EnabledList& list) const;
    void list(Component& component);
    void unlist(Component& component);
    // Awake (once) then OnEnable, when the component is effectively enabled.
    void wake(Component& component);
    void sleep(Component& component);
    void runStart();
    void runFixedSteps();
    template <class Fn> void forEachRunning(Hook hook, Fn&& fn);
    void applySceneLoad();
    void removeDestroyed();
    void queueDestroy(GameObject& object);
    void finalizeObject(GameObject& object);
    GameObject& instantiate(const GameObject& original, Transform* parent, const Vec3* position,
                            const Quat* rotation);
    GameObject& copyTree(const GameObject& original, Transform* parent, Remap& remap,
                         std::vector<GameObject*>& created);
    void enterScene(const std::vector<GameObject*>& created);

    WorldSettings settings_;
    TypeRegistry& types_;
    Preferences& prefs_;
    Time time_;
    Log log_;
    LiveFieldChecks liveChecks_{log_};
    Random random_;
    Scheduler scheduler_;
    AssetRegistry assets_;
    ContactQueue contacts_; // outlives the systems, which tell it who hears the reports
    MainThreadQueue mainThread_;
    std::unique_ptr<SceneLoader> loader_;

    std::vector<std::unique_ptr<GameObject>> objects_; // creation order
    // Every live component, sorted by (execution order, creation order); additions made during a
    // frame wait in `added_` so the frame's loops never see the list change under them.
    std::vector<Component*> components_;
    std::vector<Component*> added_;
    // The same order, per frame hook, holding only the classes that override it.
    std::array<std::vector<Component*>, 4> hookLists_;
    // Woken and not yet started: the candidates for the next Start.
    std::vector<Component*> unstarted_;
    mutable std::unordered_map<std::type_index, EnabledList> enabled_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    long nextSequence_ = 0;
    std::uint64_t layoutChanges_ = 0;
    double fixedAccumulator_ = 0.0;

    // Runs `hook` on every system, adding the time each takes to this frame's costs.
    template <class Hook> void runSystems(Hook&& hook);

    HookTime* hookTime_ = nullptr;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<SystemCost> costs_, frameCosts_;
    std::unordered_map<std::type_index, System*> systemIndex_;

    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    App app_;
    bool quitRequested_ = false;
    std::vector<std::string> openedLinks_;
    std::function<void(const std::string&)> linkOpener_;
};

}
