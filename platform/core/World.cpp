#include "platform/core/World.h"

#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {
// Catch-up cap: after a long stall the game slows down rather than spiralling.
constexpr int kMaxFixedStepsPerFrame = 8;

bool runsBefore(const Component* a, const Component* b) {
    const int oa = a->type().executionOrder, ob = b->type().executionOrder;
    return oa != ob ? oa < ob : a->sequence() < b->sequence();
}
}

World::World(WorldSettings settings, TypeRegistry& types, Preferences& prefs)
    : settings_(std::move(settings)), types_(types), prefs_(prefs), random_(settings_.seed),
      loader_(std::make_unique<SceneLoader>(*this)) {}

World::~World() {
    // Teardown runs the same exit hooks as a scene change, so systems see every component leave.
    for (auto& object : objects_)
        if (!object->destroyQueued_) queueDestroy(*object);
    removeDestroyed();
    systems_.clear();
}

// The frame, in this order (hooks on behaviours run only on the classes that override them, on
// enabled components of active objects; system hooks run on every system, in the order added):
//  1. a scene load requested during the previous frame: old objects go (OnDisable, OnDestroy), new
//     ones Awake/OnEnable, then each system's sceneLoaded
//  2. time
//  3. Start for everything woken that has not started (what wakes now waits for the next frame)
//  4. fixed steps, 0..n as the accumulated time allows, each: FixedUpdate, the live field checks (a
//     changed field value that fails its declared checks is put back, see LiveFieldChecks), each system's
//     fixedStep (physics steps and queues its trigger and collision reports), then the queued reports are
//     delivered: OnTriggerEnter/Stay/Exit and OnCollisionEnter
//  5. each system's sampleInput (devices, scripts, button clicks)
//  6. actions other threads handed over (the main-thread queue, drained here only), then Update
//  7. delayed calls that are due, then timed routines that are due
//  8. each system's animate (animators, clip players)
//  9. LateUpdate, then the live field checks again
// 10. each system's render (the 3D scene, then the UI canvases), OnGUI, then each system's
//     renderOverlay (what OnGUI drew)
// 11. end of frame: reports still queued (exits of colliders disabled since the last step) are
//     delivered, then objects and components destroyed during the frame are removed: OnDisable, the
//     exits their colliders' leaving causes, OnDestroy
// 12. each system's endFrame
void World::step(float frameSeconds) {
    if (pendingScene_) applySceneLoad();

    time_.frameCount += 1;
    time_.unscaledDeltaTime = frameSeconds;
    time_.deltaTime = frameSeconds * time_.timeScale;
    time_.unscaledTime += frameSeconds;
    time_.time += time_.deltaTime;

    runStart();
    runFixedSteps();
    runSystems([&](System& s) { s.sampleInput(*this); });
    mainThread_.drain();
    forEachRunning(Hook::Update, [](Component& c) { c.Update(); });
    scheduler_.run(time_);
    runSystems([&](System& s) { s.animate(*this, time_.deltaTime); });
    forEachRunning(Hook::LateUpdate, [](Component& c) { c.LateUpdate(); });
    liveChecks_.run();
    const float alpha = static_cast<float>(fixedAccumulator_ / time_.fixedDeltaTime);
    runSystems([&](System& s) { s.render(*this, alpha); });
    forEachRunning(Hook::OnGUI, [](Component& c) { c.OnGUI(); });
    runSystems([&](System& s) { s.renderOverlay(*this); });
    removeDestroyed();
    runSystems([&](System& s) { s.endFrame(*this); });
    costs_ = frameCosts_;
    for (SystemCost& cost : frameCosts_)
        cost.milliseconds = 0.0;
}

template <class Hook> void World::runSystems(Hook&& hook) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        hook(*systems_[i]);
        frameCosts_[i].milliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
}

template <class Fn> void World::forEachRunning(Hook hook, Fn&& fn) {
    // The list does not change while it is walked: additions wait in added_, removals at frame end.
    const std::vector<Component*>& list = hookLists_[static_cast<std::size_t>(hook)];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        if (!hookTime_) {
            fn(*c);
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        fn(*c);
        hookTime_->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++hookTime_->calls;
    }
}

void World::runStart() {
    if (!added_.empty()) {
        // Both sorted, so each list takes the newcomers by a merge.
        std::stable_sort(added_.begin(), added_.end(), runsBefore);
        auto mergeInto = [&](std::vector<Component*>& list, auto&& keep) {
            const auto middle = static_cast<std::ptrdiff_t>(list.size());
            std::copy_if(added_.begin(), added_.end(), std::back_inserter(list), keep);
            std::inplace_merge(list.begin(), list.begin() + middle, list.end(), runsBefore);
        };
        mergeInto(components_, [](const Component*) { return true; });
        for (std::size_t h = 0; h < hookLists_.size(); ++h)
            mergeInto(hookLists_[h], [h](const Component* c) { return c->overrides(static_cast<Hook>(h)); });
        added_.clear();
    }
    // Only what is ready now starts now: whatever a Start wakes waits for the next frame's Start.
    std::vector<Component*> waiting = std::move(unstarted_);
    unstarted_.clear();
    std::sort(waiting.begin(), waiting.end(), runsBefore);
    waiting.erase(std::unique(waiting.begin(), waiting.end()), waiting.end());
    std::vector<Ref<Component>> ready;
    for (Component* c : waiting) {
        if (c->started_ || c->destroyQueued_) continue;
        if (c->isActiveAndEnabled())
            ready.emplace_back(c);
        else if (c->enabledCalled_)
            unstarted_.push_back(c); // woken but out of the running for now (moved under an inactive parent)
    }
    for (const Ref<Component>& c : ready) {
        if (!c || c->started_) continue;
        if (c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        } else if (c->enabledCalled_ && !c->destroyQueued_) {
            unstarted_.push_back(c.get());
        }
    }
}

void World::runFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // A small tolerance keeps frame times that are whole multiples of the step from drifting.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        ++steps;
        const float frameDelta = time_.deltaTime;
        time_.deltaTime = time_.fixedDeltaTime;
        time_.inFixedStep = true;
        forEachRunning(Hook::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
        liveChecks_.run();
        runSystems([&](System& s) { s.fixedStep(*this, time_.fixedDeltaTime); });
        contacts_.deliver();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    if (steps == kMaxFixedStepsPerFrame)
        fixedAccumulator_ = std::fmod(fixedAccumulator_, time_.fixedDeltaTime);
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

void World::registerComponent(Component& component) {
    component.sequence_ = nextSequence_++;
    component.hooks_ = component.hooks();
    added_.push_back(&component);
}

void World::wake(Component& c) {
    if (c.destroyQueued_ || c.enabledCalled_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have disabled it, deactivated the object or destroyed it.
        if (!c.isActiveAndEnabled()) return;
    }
    c.enabledCalled_ = true;
    list(c);
    if (!c.started_) unstarted_.push_back(&c);
    c.OnEnable();
}

void World::sleep(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    unlist(c);
    c.OnDisable();
}

namespace {
bool bySequence(const Component* a, const Component* b) {
    return a->sequence() < b->sequence();
}
}

void World::fillEnabledList(EnabledList& list) const {
    for (const auto* all : {&components_, &added_})
        for (Component* c : *all)
            if (c->listed_ && list.fits(*c)) list.members.push_back(c);
    std::sort(list.members.begin(), list.members.end(), bySequence);
}

void World::list(Component& c) {
    if (c.listed_) return;
    c.listed_ = true;
    ++layoutChanges_;
    liveChecks_.watch(c);
    for (auto& [type, list] : enabled_)
        if (list.fits(c))
            list.members.insert(std::upper_bound(list.members.begin(), list.members.end(), &c, bySequence),
                                &c);
}

void World::unlist(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    ++layoutChanges_;
    liveChecks_.forget(c);
    for (auto& [type, list] : enabled_) {
        auto at = std::lower_bound(list.members.begin(), list.members.end(), &c, bySequence);
        if (at != list.members.end() && *at == &c) list.members.erase(at);
    }
}

GameObject& World::createObject(const std::string& name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject& object = *objects_.back();
    object.inScene_ = true;
    registerComponent(object.transform());
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

GameObject& World::copyTree(const GameObject& original, Transform* parent, Remap& remap,
                            std::vector<GameObject*>& created) {
    objects_.push_back(std::make_unique<GameObject>(*this, original.name));
    GameObject& copy = *objects_.back();
    created.push_back(&copy);
    copy.tag = original.tag;
    copy.active_ = original.active_;
    remap.add(&original, &copy);
    // The transform exists already; copy its placement, not its links.
    Transform& t = copy.transform();
    t.localPosition = original.transform().localPosition;
    t.localRotation = original.transform().localRotation;
    t.localScale = original.transform().localScale;
    remap.add(&original.transform(), &t);
    if (parent) {
        t.parent_ = parent;
        parent->children_.push_back(&t);
    }
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& source = *original.components_[i];
        if (source.destroyQueued_) continue;
        std::unique_ptr<Component> clone = source.clone();
        clone->owner_ = &copy;
        copy.componentHooks_ |= clone->hooks();
        remap.add(&source, clone.get());
        copy.components_.push_back(std::move(clone));
    }
    copy.refreshActivity();
    for (Transform* child : original.transform().children())
        if (!child->gameObject().destroyQueued_) copyTree(child->gameObject(), &t, remap, created);
    return copy;
}

GameObject& World::cloneTree(const GameObject& original, Transform* parent,
                             std::vector<GameObject*>& created) {
    Remap remap;
    const std::size_t first = created.size();
    GameObject& root = copyTree(original, parent, remap, created);
    for (std::size_t i = first; i < created.size(); ++i)
        for (auto& c : created[i]->components_)
            for (auto [declaring, field] : c->type().allFields())
                field->remap(declaring->self(c.get()), remap);
    return root;
}

GameObject& World::newDetachedObject(const std::string& name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject& object = *objects_.back();
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

void World::dropDetached(const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects) {
        if (object->inScene_ || !object->alive()) continue;
        for (auto& c : object->components_)
            c->endLife();
        object->endLife();
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
}

void World::enterScene(const std::vector<GameObject*>& created) {
    // Everything enters first, then Awake/OnEnable run in list (file or tree) order, so a hook can
    // already find every new object.
    for (GameObject* object : created) {
        object->inScene_ = true;
        for (auto& c : object->components_)
            registerComponent(*c);
    }
    for (GameObject* object : created) {
        if (!object->alive() || !object->activeInHierarchy()) continue;
        const std::vector<Component*> snapshot = [&] {
            std::vector<Component*> list;
            for (auto& c : object->components_)
                list.push_back(c.get());
            return list;
        }();
        for (Component* c : snapshot)
            if (c->enabled_) wake(*c);
    }
}

GameObject& World::instantiate(const GameObject& original, Transform* parent, const Vec3* position,
                               const Quat* rotation) {
    std::vector<GameObject*> created;
    GameObject& root = cloneTree(original, parent, created);
    root.name = original.name + " (Clone)";
    // Placed before it wakes, so Awake and OnEnable see the final placement.
    if (position) root.transform().setPosition(*position);
    if (rotation) root.transform().setRotation(*rotation);
    enterScene(created);
    return root;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    return instantiate(original, parent, nullptr, nullptr);
}

GameObject& World::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    return instantiate(original, parent, &position, &rotation);
}

void World::Destroy(GameObject& object, float seconds) {
    if (seconds > 0.0f)
        scheduler_.destroyLater(object, time_.time + seconds);
    else
        queueDestroy(object);
}

void World::Destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        log_.error("Destroy: a transform cannot be removed from its object; destroy the object instead");
        return;
    }
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    unlist(component);
    componentDestroyQueue_.push_back(&component);
}

void World::queueDestroy(GameObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    object.refreshComponents();
    for (auto& c : object.components_)
        unlist(*c);
    destroyQueue_.push_back(&object);
    for (Transform* child : object.transform().children())
        queueDestroy(child->gameObject());
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) object.transform().SetParent(nullptr, true);
    object.survives_ = true;
}

void World::finalizeObject(GameObject& object) {
    // OnDisable for whatever was enabled, then the exits its colliders' leaving caused, while both
    // sides still exist, then OnDestroy for every component that woke.
    for (auto& c : object.components_)
        sleep(*c);
    contacts_.deliver();
    for (auto& c : object.components_)
        if (c->awoken_) c->OnDestroy();
    for (auto& c : object.components_) {
        c->destroyQueued_ = true;
        c->endLife();
    }
    object.endLife();
}

void World::removeDestroyed() {
    // Exits of colliders disabled since the last fixed step go out before anything is removed.
    contacts_.deliver();
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Hooks run here may destroy more; loop until nothing is left.
        std::vector<Component*> components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        // Only these objects lose a component while they live on (a dying object takes its own along).
        std::vector<GameObject*> owners;
        for (Component* c : components) {
            if (!c->alive()) continue;
            sleep(*c);
            contacts_.deliver();
            if (c->awoken_) c->OnDestroy();
            c->endLife();
            if (std::find(owners.begin(), owners.end(), &c->gameObject()) == owners.end())
                owners.push_back(&c->gameObject());
        }
        std::vector<GameObject*> objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* o : objects)
            if (o->alive()) finalizeObject(*o);
        // Unlink and free.
        auto dead = [](const Component* c) { return !c->alive(); };
        std::erase_if(components_, dead);
        std::erase_if(added_, dead);
        for (auto& list : hookLists_)
            std::erase_if(list, dead);
        std::erase_if(unstarted_, dead);
        for (GameObject* o : owners) {
            if (!o->alive()) continue;
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
            o->componentHooks_ = 0;
            for (auto& c : o->components_)
                o->componentHooks_ |= c->hooks();
        }
        for (auto& o : objects_) {
            if (o->alive()) continue;
            Transform& t = o->transform();
            if (t.parent_ && t.parent_->alive()) std::erase(t.parent_->children_, &t);
        }
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
    }
    scheduler_.prune();
}

void World::applySceneLoad() {
    const std::string name = *pendingScene_;
    pendingScene_.reset();
    loadSceneNow(name);
}

void World::loadSceneNow(const std::string& name) {
    // Read and check the whole file before anything of the old scene goes: a broken scene
    // leaves the running one as it was.
    SceneLoader::Loaded loaded = loader_->readScene(name);
    if (auto problems = systemProblems(loaded.file, loaded.objects); !problems.empty()) {
        loader_->discard(loaded);
        throw SceneError(problems);
    }
    for (auto& object : objects_)
        if (object->inScene_ && !object->survives_ && !object->transform().parent() &&
            !object->destroyQueued_)
            queueDestroy(*object);
    removeDestroyed();
    sceneName_ = name;
    loader_->enterScene(loaded);
    for (auto& s : systems_)
        s->sceneLoaded(*this);
}

std::vector<std::string> World::systemProblems(const std::string& file,
                                               const std::vector<GameObject*>& objects) {
    std::vector<std::string> problems;
    for (auto& s : systems_)
        s->checkScene(*this, file, objects, problems);
    return problems;
}

GameObject* World::Find(const std::string& name) const {
    if (name.find('/') != std::string::npos) {
        GameObject* o = findByPath(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (auto& o : objects_)
        if (o->inScene_ && !o->destroyQueued_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o->inScene_ && !o->destroyQueued_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    for (auto& o : objects_)
        if (o->inScene_ && !o->destroyQueued_ && o->tag == tag && o->activeInHierarchy())
            found.push_back(o.get());
    return found;
}

GameObject* World::findByPath(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (auto& o : objects_) {
        if (!o->inScene_ || o->destroyQueued_ || o->transform().parent() || o->name != rootName) continue;
        if (slash == std::string::npos) return o.get();
        if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->inScene_ && !o->destroyQueued_ && !o->transform().parent()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::allObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->inScene_ && !o->destroyQueued_) out.push_back(o.get());
    return out;
}

void World::OpenURL(const std::string& url) {
    openedLinks_.push_back(url);
    log_.info("open link: " + url);
    if (linkOpener_) linkOpener_(url);
}

}
