/*
 * Builds a scene's navigation mesh from its colliders and moves the crowd over it in each fixed
 * step. Build sorts scenery into ground and obstacles, meshFor takes the mesh from the cache or
 * builds it, and the crowd receives the result before the old mesh is destroyed. A change of cache
 * folder matters only to later builds.
 */
#include "platform/nav/Navigation.h"

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/nav/AgentCrowd.h"
#include "platform/nav/NavInput.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavWalkable.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"

namespace engine {

namespace {

// Static, solid, and not a character controller: scenery the mesh is built from.
bool isScenery(const Collider& c) {
    return !c.isTrigger && !dynamic_cast<const CharacterController*>(&c) && !c.attachedRigidbody();
}

// A disabled NavWalkable counts as none, so its object's colliders go in as obstacles.
bool isGround(const Collider& c) {
    const auto* walkable = c.gameObject().GetComponent<NavWalkable>();
    return walkable && walkable->enabled();
}

}

Navigation::Navigation(Log& log) : log_(log), crowd_(std::make_unique<AgentCrowd>()) {}

// Defined here because the header only forward-declares the types its unique_ptrs destroy.
Navigation::~Navigation() = default;

bool Navigation::Build(World& world) {
    const NavMeshSettings defaults;
    const auto* chosen = world.FindObjectOfType<NavMeshSettings>();
    const NavMeshSettings& settings = chosen ? *chosen : defaults;
    NavInput input;
    for (const Collider* c : world.componentsOfType<Collider>())
        if (c->isActiveAndEnabled() && isScenery(*c)) input.add(*c, isGround(*c));
    std::unique_ptr<NavMesh> built;
    std::string problem;
    // Cleared first, so a build that fails does not keep the previous answer.
    meshFromCache_ = false;
    if (!input.walkable.empty()) built = meshFor(input, settings, problem);
    // A scene with neither ground nor agents stays silent. With agents but no ground, meshFor
    // never ran and `problem` is empty, hence the fallback text.
    if (!built && (!input.walkable.empty() || !world.componentsOfType<NavMeshAgent>().empty()))
        log_.error("navigation mesh of scene \"" + world.sceneName() +
                   "\": " + (problem.empty() ? "there is no walkable ground" : problem));
    // The crowd moves off the old mesh before that goes.
    crowd_->setMesh(built.get());
    mesh_ = std::move(built);
    return mesh_ != nullptr;
}

void Navigation::setCacheFolder(const std::filesystem::path& folder) {
    cache_ = folder.empty() ? nullptr : std::make_unique<NavMeshCache>(folder);
}

std::unique_ptr<NavMesh> Navigation::meshFor(const NavInput& input, const NavMeshSettings& settings,
                                             std::string& problem) {
    const std::uint64_t key = cache_ ? NavMeshCache::key(input, settings) : 0;
    // A kept mesh that fromData does not accept falls through to a fresh build, whose store
    // replaces the file.
    if (cache_)
        if (std::optional<NavMeshData> kept = cache_->load(key))
            if (std::unique_ptr<NavMesh> mesh = NavMesh::fromData(*kept)) {
                meshFromCache_ = true;
                return mesh;
            }
    const std::optional<NavMeshData> data = buildNavMesh(input, settings, problem);
    if (!data) return nullptr;
    std::unique_ptr<NavMesh> mesh = NavMesh::fromData(*data);
    if (!mesh) {
        problem = "Detour refused the navigation mesh data";
        return nullptr;
    }
    // Stored only once fromData has accepted the data. The result is ignored because the mesh is
    // usable either way.
    if (cache_) cache_->store(key, *data);
    return mesh;
}

bool Navigation::SamplePosition(const Vec3& near, Vec3& onMesh, float maxDistance) const {
    // Written as a negated comparison so that NaN is refused too.
    if (!mesh_ || !(maxDistance >= 0.0f)) return false;
    Vec3 found;
    if (!mesh_->nearest(near, Vec3(maxDistance), found)) return false;
    found = mesh_->toGround(found);
    // The search extent is per axis, and toGround may move the point, so the true distance is
    // checked last. With a limit of 1, an offset of (1, 1, 1) is about 1.73 away and is refused;
    // onMesh is then left unchanged.
    if (glm::distance(found, near) > maxDistance) return false;
    onMesh = found;
    return true;
}

void Navigation::checkScene(World& world, const std::string& file, const std::vector<GameObject*>& objects,
                            std::vector<std::string>& problems) {
    // A template is placed by scenes that bring their own ground.
    if (world.loader().isTemplate(file)) return;
    const GameObject* agent = nullptr;
    bool ground = false;
    int settings = 0;
    for (const GameObject* o : objects) {
        // Keeps the first agent found, to name it in the message.
        if (!agent && o->GetComponent<NavMeshAgent>()) agent = o;
        if (o->GetComponent<NavMeshSettings>()) ++settings;
        if (o->GetComponent<NavWalkable>())
            for (const Collider* c : o->GetComponents<Collider>())
                ground = ground || (!c->isTrigger && !dynamic_cast<const CharacterController*>(c));
    }
    if (agent && !ground)
        problems.push_back(
            file + ": object \"" + agent->transform().path() +
            "\" has a NavMeshAgent, but nothing in the scene is walkable ground (an object with "
            "a NavWalkable and a static collider)");
    // Build uses a single NavMeshSettings, so the values of a second would be ignored.
    if (settings > 1)
        problems.push_back(file + ": " + std::to_string(settings) +
                           " objects have a NavMeshSettings; a scene takes at most one");
}

void Navigation::sceneLoaded(World& world) {
    // The result can be dropped: Build has logged what needs reporting, and the scene runs on
    // without a mesh.
    Build(world);
}

void Navigation::fixedStep(World&, float seconds) {
    crowd_->update(seconds);
}

}
