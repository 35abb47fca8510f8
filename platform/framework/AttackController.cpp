/*
 * Tracks what the player last shot at and which camera the player owns. A released shot enters
 * through attacked, which records place and time, then asks nearestOpponent to pick a target, with
 * isOpponent as the filter. The camera handle is static, so all controllers share it: Awake claims
 * a tagged camera if it is unset, OnDestroy clears it, and Update looks again in each frame that
 * finds it empty.
 */
#include "platform/framework/AttackController.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/CompanionAI.h"
#include "platform/framework/FollowCamera.h"
#include "platform/framework/GlobalConditions.h"
#include "platform/framework/ProjectileStatus.h"
#include "platform/nav/NavMeshAgent.h"

namespace engine {

const TypeInfo& AttackController::describe() {
    using AC = AttackController;
    static const TypeInfo info = TypeBuilder<AC>()
                                     .FIELD(pet)
                                     .FIELD(targetRange)
                                     .atLeast(0)
                                     .FIELD(keepAcrossScenes)
                                     .FIELD(target)
                                     .FIELD(attackPosition)
                                     .build();
    return info;
}

void AttackController::Awake() {
    if (!mainCam) mainCam = world().FindWithTag("MainCamera");
    if (keepAcrossScenes) {
        // Survival is requested for the topmost ancestor, so a character nested under other
        // objects is kept together with the hierarchy that holds it.
        Transform* root = &transform();
        while (root->parent())
            root = root->parent();
        world().DontDestroyOnLoad(root->gameObject());
        // A camera with a parent is not marked here; it survives only if its own hierarchy does.
        if (mainCam && !mainCam->transform().parent()) world().DontDestroyOnLoad(*mainCam);
    }
    GlobalConditions::mainPlayer = &gameObject();
}

void AttackController::Update() {
    if (!mainCam) adoptCamera();
}

void AttackController::OnDestroy() {
    // Only the player's controller publishes the camera; with the player gone nobody holds it.
    mainCam = nullptr;
}

void AttackController::adoptCamera() {
    GameObject* camera = world().FindWithTag("MainCamera");
    if (!camera) return;
    mainCam = camera;
    // A camera found this way may still follow something else, so it is pointed at this character;
    // Awake leaves the follow target alone.
    if (auto* follow = camera->GetComponent<FollowCamera>()) follow->target = &gameObject();
}

bool AttackController::isOpponent(const GameObject& other) const {
    if (&other == &gameObject() || &other == pet.get() || !other.activeInHierarchy()) return false;
    if (other.CompareTag(gameObject().tag)) return false;
    if (auto* companion = other.GetComponent<CompanionAI>(); companion && companion->master == &gameObject())
        return false;
    // Death is tested before the agent, so a dead character whose agent is still enabled is
    // rejected.
    if (auto* status = other.GetComponent<CharacterStatus>(); status && status->isDead()) return false;
    if (auto* agent = other.GetComponent<NavMeshAgent>(); agent && agent->isActiveAndEnabled()) return true;
    return other.GetComponent<CharacterStatus>() != nullptr;
}

GameObject* AttackController::nearestOpponent(const Vec3& around, float radius) const {
    GameObject* best = nullptr;
    // The radius is the first distance to beat, and the limit is inclusive. With radius 6, a hit
    // at 4 lowers it to 4, and a later candidate at 5 is dropped before the costlier isOpponent
    // lookups.
    float bestDistance = radius;
    auto consider = [&](GameObject& other) {
        const float d = glm::distance(other.transform().position(), around);
        if (d <= bestDistance && isOpponent(other)) {
            best = &other;
            bestDistance = d;
        }
    };
    // A disabled agent makes an opponent only through a status, which the second loop covers; the
    // kept list of enabled agents spares a scan of the world on every shot.
    for (NavMeshAgent* agent : world().enabledComponents<NavMeshAgent>())
        consider(agent->gameObject());
    // An object with both an agent and a status is considered twice, which cannot change the
    // result.
    for (CharacterStatus* status : world().componentsOfType<CharacterStatus>())
        consider(status->gameObject());
    return best;
}

void AttackController::attacked(const ProjectileStatus& shot) {
    attackPosition = shot.transform().position();
    lastAttackTime = world().time().time;
    target = nearestOpponent(attackPosition, targetRange);
}

}
