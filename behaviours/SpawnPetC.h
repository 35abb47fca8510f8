#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

// A pet's statistics at one level, in this order.
struct PetStatus {
    int atk = 5;
    int def = 5;
    int matk = 5;
    int mdef = 5;
    int maxHP = 100;
    int maxMP = 100;

    RECORD(PetStatus)
};

// On a summoning projectile: when it first runs it replaces the shooter's pet with a new one from
// `petTemplate`, optionally levelled to the shooter, and removes the projectile.
class SpawnPetC final : public engine::Component {
    COMPONENT(SpawnPetC)

public:
    engine::Ref<engine::GameObject> petTemplate;
    float additionY = 0.3f;       // the pet appears this far above the projectile
    bool autoSetLvStatus = false; // level the pet's statistics to the shooter's level
    int currentLv = 1;            // the shooter's level, for the calculation
    int maxLevel = 100;           // the level at which the pet has `maxStatus`
    PetStatus minStatus;          // at level 1
    PetStatus maxStatus;          // at `maxLevel`
    int min = 0;                  // the two halves of the last statistic calculated
    int max = 0;

    // One statistic at `currentLv`: the share of `low` still left plus the share of `high` gained,
    // each truncated toward zero on its own; `min` and `max` keep the two halves.
    int statAtLevel(int low, int high);
    // Every statistic of the record at `currentLv`.
    PetStatus statusAtLevel();

    void Start() override;

private:
    void levelPet(engine::GameObject& pet);
};
