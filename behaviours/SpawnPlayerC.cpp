/*
 * Start looks for an object tagged "Player" and either places that survivor or creates a new
 * player at this marker. Both paths end up saving the position, after any move, so the stored
 * values match where the player really stands.
 */
#include "behaviours/SpawnPlayerC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/AttackController.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/FollowCamera.h"

const engine::TypeInfo& SpawnPlayerC::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<SpawnPlayerC>().FIELD(player).FIELD(mainCam).build();
    return info;
}

void SpawnPlayerC::Start() {
    if (engine::GameObject* existing = world().FindWithTag("Player"))
        placeSurvivor(*existing);
    else
        createPlayer();
}

// Without a template nothing happens at all: no position is saved and the cursor is not locked.
void SpawnPlayerC::createPlayer() {
    if (!player) return;
    engine::GameObject& created =
        world().Instantiate(*player, transform().position(), transform().rotation());
    mainCam = world().FindWithTag("MainCamera");
    if (mainCam)
        if (auto* follow = mainCam->GetComponent<engine::FollowCamera>()) follow->target = &created;
    recordPosition(created);
    world().cursorLocked = true;
}

void SpawnPlayerC::placeSurvivor(engine::GameObject& survivor) {
    auto* status = survivor.GetComponent<engine::CharacterStatus>();
    engine::GameObject* point = status ? world().Find(status->spawnPointName) : nullptr;
    // A loaded game, a missing status or an unknown point name all leave the survivor where it is.
    if (point && !onLoadGame) {
        engine::Transform* root = &survivor.transform();
        // The tagged object may be a child, so the whole hierarchy is moved by its root, and the
        // child keeps its offset from the point.
        while (root->parent())
            root = root->parent();
        root->setPosition(point->transform().position());
        root->setRotation(point->transform().rotation());
    }
    recordPosition(survivor);
    onLoadGame = false;
    // When no kept camera is known, none is destroyed, so the scene's own camera remains.
    if (engine::GameObject* kept = engine::AttackController::mainCam.get())
        for (engine::GameObject* camera : world().FindGameObjectsWithTag("MainCamera"))
            if (camera != kept) world().Destroy(*camera);
}

void SpawnPlayerC::recordPosition(const engine::GameObject& playerObject) {
    const engine::Vec3 p = playerObject.transform().position();
    world().prefs().SetFloat("PlayerX", p.x);
    world().prefs().SetFloat("PlayerY", p.y);
    world().prefs().SetFloat("PlayerZ", p.z);
}
