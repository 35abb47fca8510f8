#pragma once

#include "platform/core/Math.h"
#include "platform/core/System.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

class AgentCrowd;
class Log;
class NavMesh;
class NavMeshCache;
struct NavInput;
class NavMeshSettings;

// The navigation mesh of the running scene, built from its static walkable geometry when the scene
// loads, and the one crowd that moves every enabled NavMeshAgent over it in each fixed step (after
// physics). Ground is what carries a NavWalkable; every other static solid collider is an obstacle.
class Navigation final : public System {
public:
    const char* name() const override { return "navigation"; }
    explicit Navigation(Log& log); // where a failed build is reported
    ~Navigation() override;

    // Builds the mesh from the scene as it is now (a scene load does this). False when nothing walkable
    // comes of it; the log says why when the scene has ground or agents.
    bool Build(World& world);
    bool hasMesh() const { return mesh_ != nullptr; }
    // Keeps built meshes in `folder` and loads them from there while the scene's inputs are the same;
    // an empty path keeps none.
    void setCacheFolder(const std::filesystem::path& folder);
    // Whether the last Build loaded its mesh from the cache rather than building it.
    bool meshFromCache() const { return meshFromCache_; }
    // The point of the mesh nearest to `near`, if one lies within `maxDistance` of it.
    bool SamplePosition(const Vec3& near, Vec3& onMesh, float maxDistance) const;

    // A scene with agents needs walkable ground.
    void checkScene(World& world, const std::string& file, const std::vector<GameObject*>& objects,
                    std::vector<std::string>& problems) override;
    void sceneLoaded(World& world) override;
    void fixedStep(World& world, float seconds) override;

    // For NavMeshAgent, and for benchmarks that compare with a raw crowd on the same mesh.
    AgentCrowd& crowd() { return *crowd_; }
    NavMesh* mesh() const { return mesh_.get(); }

private:
    std::unique_ptr<NavMesh> meshFor(const NavInput& input, const NavMeshSettings& settings,
                                     std::string& problem);

    Log& log_;
    std::unique_ptr<NavMeshCache> cache_;
    bool meshFromCache_ = false;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<AgentCrowd> crowd_; // after the mesh: it goes first, letting go of the mesh
};

}
