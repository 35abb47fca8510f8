#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <string>

namespace engine {

// A character's level and experience, health, mana, attack and defence values. It takes damage,
// dies when its health reaches zero, and levels up as experience comes in.
class CharacterStatus final : public Component {
    COMPONENT(CharacterStatus)

public:
    int level = 1;
    int exp = 0;
    int maxExp = 100;      // experience needed for the next level
    int maxExpGrowth = 50; // each level up needs this much more than the last
    int health = 100;
    float maxHealth = 100.0f; // float as pets' levelled statistics write it; read whole
    int mana = 50;
    int maxMana = 50;
    int atk = 5;                // physical attack
    int def = 0;                // physical defence: taken off plain hits (element 0)
    int matk = 5;               // magic attack
    int mdef = 0;               // magic defence: taken off elemental hits
    std::string spawnPointName; // the object a surviving character is placed at in the next scene
    Ref<GameObject> mainModel;  // the model that animates this character; may be unset
    bool destroyOnDeath = true; // false for characters that stay in the scene when they die

    // The maximum health as the bars and numbers show it, rounded down.
    int totalMaxHealth() const;
    int totalMaxMana() const { return maxMana; }

    // Adds `amount` (negative amounts add nothing); every time the experience reaches what the
    // level needs, the level rises and the excess carries over to the next one.
    void gainEXP(int amount);
    // Lowers health by `amount` less the defence that meets `element`; a hit weaker than the
    // defence does nothing, and a dead character takes no more damage.
    void OnDamage(int amount, int element);
    // Health goes to zero and the character is dead for good; runs once.
    void Death();
    bool isDead() const { return dead_; }

private:
    bool dead_ = false;
};

}
