/*
 * Start takes the shooter from the ProjectileStatus beside it, retires the shooter's old pet,
 * creates the new one and links the two, then destroys its own object. Levelling is optional and
 * runs from currentLv through statusAtLevel to levelPet, which writes the numbers into the pet's
 * CharacterStatus. The calculation also leaves its two halves in min and max, so each statistic
 * overwrites those of the one before.
 */
#include "behaviours/SpawnPetC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/AttackController.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/CompanionAI.h"
#include "platform/framework/ProjectileStatus.h"

#include <algorithm>
#include <climits>

const engine::RecordInfo& PetStatus::describe() {
    static const engine::RecordInfo info = engine::RecordBuilder<PetStatus>()
                                               .FIELD(atk)
                                               .FIELD(def)
                                               .FIELD(matk)
                                               .FIELD(mdef)
                                               .FIELD(maxHP)
                                               .FIELD(maxMP)
                                               .build();
    return info;
}

const engine::TypeInfo& SpawnPetC::describe() {
    using S = SpawnPetC;
    static const engine::TypeInfo info =
        engine::TypeBuilder<S>()
            .FIELD(petTemplate)
            .required()
            .FIELD(additionY)
            .FIELD(autoSetLvStatus)
            .FIELD(currentLv)
            // The level calculation divides by maxLevel - 1.
            .FIELD(maxLevel)
            .atLeast(2)
            .FIELD(minStatus)
            .FIELD(maxStatus)
            .FIELD(min)
            .FIELD(max)
            .validate([](S& s, engine::ValidationContext& v) {
                // Start learns the shooter from this component; without it no pet could be
                // created.
                if (!s.gameObject().GetComponent<engine::ProjectileStatus>())
                    v.error("petTemplate", "a summoning projectile needs a ProjectileStatus on its object");
            })
            .build();
    return info;
}

namespace {
// Out-of-range values stop at the int limits instead of wrapping when narrowed.
int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
}

// For low 5, high 100, level 50 of 100: min is 50 * 5 / 99 = 2 and max is 100 * 49 / 99 = 49,
// giving 51, where rounding down the exact sum would give 52. Level 1 yields exactly low and
// maxLevel exactly high. Levels beyond maxLevel are not capped: at 199 the halves are -5 and 200,
// giving 195.
int SpawnPetC::statAtLevel(int low, int high) {
    // Wide products: high statistics at high levels overflow 32 bits. Division truncates toward
    // zero, each half on its own.
    // A maxLevel below 2 is refused when the scene loads; the floor only keeps code-set values defined.
    const long long level = currentLv, top = maxLevel, span = std::max(1LL, top - 1);
    min = clampToInt((top - level) * low / span);
    max = clampToInt(static_cast<long long>(high) * (level - 1) / span);
    // Each half fits an int but their sum may not, so the addition is done wide and clamped again.
    return clampToInt(static_cast<long long>(min) + max);
}

// The order shows outside: maxHP and then maxMP come last, so min and max end up holding the
// halves of maxMP.
PetStatus SpawnPetC::statusAtLevel() {
    PetStatus s;
    s.atk = statAtLevel(minStatus.atk, maxStatus.atk);
    s.def = statAtLevel(minStatus.def, maxStatus.def);
    s.matk = statAtLevel(minStatus.matk, maxStatus.matk);
    s.mdef = statAtLevel(minStatus.mdef, maxStatus.mdef);
    s.maxHP = statAtLevel(minStatus.maxHP, maxStatus.maxHP);
    s.maxMP = statAtLevel(minStatus.maxMP, maxStatus.maxMP);
    return s;
}

// The pet starts full: health comes from totalMaxHealth() once maxHealth is set, while mana is
// simply maxMP. A pet without a CharacterStatus keeps its template's state.
void SpawnPetC::levelPet(engine::GameObject& pet) {
    const PetStatus s = statusAtLevel();
    auto* status = pet.GetComponent<engine::CharacterStatus>();
    if (!status) return;
    status->atk = s.atk;
    status->def = s.def;
    status->matk = s.matk;
    status->mdef = s.mdef;
    status->maxHealth = static_cast<float>(s.maxHP);
    status->health = status->totalMaxHealth();
    status->maxMana = s.maxMP;
    status->mana = s.maxMP;
}

void SpawnPetC::Start() {
    auto* projectile = gameObject().GetComponent<engine::ProjectileStatus>();
    engine::GameObject* shooter = projectile ? projectile->shooter.get() : nullptr;
    if (shooter && petTemplate) {
        auto* controller = shooter->GetComponent<engine::AttackController>();
        // The old pet must be dealt with before controller->pet is overwritten below, or the
        // reference to it would be lost. A shooter without an AttackController still gets a pet,
        // but nothing is replaced or recorded.
        if (controller && controller->pet) {
            // One pet per character: the old one dies its own death, or simply goes without a status.
            if (auto* old = controller->pet->GetComponent<engine::CharacterStatus>())
                old->Death();
            else
                world().Destroy(*controller->pet);
        }
        const engine::Vec3 at = transform().position() + engine::Vec3(0.0f, additionY, 0.0f);
        engine::GameObject& pet = world().Instantiate(*petTemplate, at, shooter->transform().rotation());
        if (auto* companion = pet.GetComponent<engine::CompanionAI>()) companion->master = shooter;
        if (controller) controller->pet = &pet;
        // currentLv has to be set before levelPet, which calculates from it. If the shooter has no
        // CharacterStatus, the configured currentLv is used.
        if (autoSetLvStatus) {
            if (auto* shooterStatus = shooter->GetComponent<engine::CharacterStatus>())
                currentLv = shooterStatus->level;
            levelPet(pet);
        }
    }
    // Reached on every path, so the projectile goes even when there was no shooter or template.
    world().Destroy(gameObject());
}
