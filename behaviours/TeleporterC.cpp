/*
 * When the player enters the trigger, the destination is checked, the arrival point is stored on
 * the player's CharacterStatus, mounts are told to leave and the scene load is requested. The
 * stored name is what SpawnPlayerC looks up in the new scene.
 */
#include "behaviours/TeleporterC.h"

#include "behaviours/GlobalConditionC.h"
#include "platform/core/Describe.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/physics/Collider.h"

#include <filesystem>

namespace {
// The error_code overload makes a failed file query count as "no such scene" instead of throwing.
bool sceneExists(engine::World& world, const std::string& name) {
    std::error_code error;
    return !name.empty() && std::filesystem::is_regular_file(world.loader().scenePath(name), error);
}
}

const engine::TypeInfo& TeleporterC::describe() {
    using T = TeleporterC;
    static const engine::TypeInfo info =
        engine::TypeBuilder<T>()
            .FIELD(teleportToMap)
            .FIELD(spawnPointName)
            .FIELD(allowMountEnter)
            .validate([](T& t, engine::ValidationContext& v) {
                if (!sceneExists(t.world(), t.teleportToMap))
                    v.error("teleportToMap", "names no scene: \"" + t.teleportToMap + "\"");
            })
            .build();
    return info;
}

void TeleporterC::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entering = other.gameObject();
    if (!entering.CompareTag("Player")) return;
    // Riding is judged by freezePlayer alone, so anything that sets this flag keeps the player out
    // when allowMountEnter is clear.
    if (!allowMountEnter && GlobalConditionC::freezePlayer) return;
    // Checked before anything changes: a missing scene would otherwise end the game at the next
    // frame's load, after the mounts were already gone.
    if (!sceneExists(world(), teleportToMap)) {
        world().log().error("TeleporterC on " + transform().path() + ": no scene called \"" + teleportToMap +
                            "\"");
        return;
    }
    // A player without a CharacterStatus still travels, but carries no arrival point, so
    // SpawnPlayerC will not move it.
    if (auto* status = entering.GetComponent<engine::CharacterStatus>())
        status->spawnPointName = spawnPointName;
    for (engine::GameObject* mount : world().FindGameObjectsWithTag("Mount"))
        mount->SendMessage("DestroySelf");
    world().LoadScene(teleportToMap);
}
