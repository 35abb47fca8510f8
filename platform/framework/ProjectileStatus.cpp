/*
 * Carries an attack from the shooter to those it hits. Setup must run before the first hit, since
 * it fixes the side and the damage that harm later hands to CharacterStatus; touching a collider
 * and exploding both end in harm.
 */
#include "platform/framework/ProjectileStatus.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/AttackController.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/physics/Collider.h"

#include <climits>
#include <cmath>

namespace engine {

const TypeInfo& ProjectileStatus::describe() {
    using PS = ProjectileStatus;
    static const TypeInfo info =
        TypeBuilder<PS>()
            .FIELD(attackType)
            .check("must be \"physical\" or \"magic\"",
                   [](const PS& p) { return p.attackType == "physical" || p.attackType == "magic"; })
            .FIELD(damageMultiplier)
            .atLeast(0)
            .FIELD(element)
            .FIELD(totalDamage)
            .FIELD(sideTag)
            .FIELD(shooter)
            .FIELD(hitEffect)
            .FIELD(bombHit)
            .METHOD(Explosion)
            .build();
    return info;
}

void ProjectileStatus::Setup(int atk, int matk, const std::string& tag, GameObject& shooterObject) {
    sideTag = tag;
    shooter = &shooterObject;
    const double value = attackType == "magic" ? matk : atk;
    // Rounds down: an attack value of 15 with a multiplier of 1.5 gives 22.5, so 22. The clamp
    // comes before the cast because converting a double outside the range of int is undefined.
    totalDamage =
        static_cast<int>(std::clamp(std::floor(value * damageMultiplier), double(INT_MIN), double(INT_MAX)));
    // Comes last, so the controller is handed a projectile whose side, shooter and damage are
    // already set.
    if (auto* controller = shooterObject.GetComponent<AttackController>()) controller->attacked(*this);
}

std::string ProjectileStatus::opposingTag(const std::string& side) {
    if (side == "Player") return "Enemy";
    if (side == "Enemy") return "Player";
    return {};
}

void ProjectileStatus::harm(GameObject& character) const {
    if (auto* status = character.GetComponent<CharacterStatus>()) status->OnDamage(totalDamage, element);
}

void ProjectileStatus::OnTriggerEnter(Collider& other) {
    const std::string enemy = opposingTag(sideTag);
    // An empty tag means the side has no opponents, so nobody is compared or harmed.
    if (!enemy.empty() && other.gameObject().CompareTag(enemy)) harm(other.gameObject());
}

void ProjectileStatus::Explosion() {
    if (!bombHit.enabled) return;
    // Switched off before any harm is done, so a call that comes back here during the damage
    // cannot explode it again.
    bombHit.enabled = false;
    const Vec3 centre = transform().position();
    if (const std::string enemy = opposingTag(sideTag); !enemy.empty())
        for (GameObject* character : world().FindGameObjectsWithTag(enemy))
            if (glm::distance(character->transform().position(), centre) <= bombHit.radius) harm(*character);
    if (bombHit.effect) world().Instantiate(*bombHit.effect, centre, transform().rotation());
}

}
