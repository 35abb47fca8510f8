#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

// A character's level, health, mana, experience and defences. It takes damage and dies when its
// health reaches zero.
class CharacterStatus final : public Component {
    COMPONENT(CharacterStatus)

public:
    int level = 1;
    int health = 100;
    int maxHealth = 100;
    int mana = 50;
    int maxMana = 50;
    int exp = 0;
    int maxExp = 100;           // experience needed for the next level
    int def = 0;                // physical defence: taken off plain hits (element 0)
    int mdef = 0;               // magic defence: taken off elemental hits
    bool destroyOnDeath = true; // false for characters that stay in the scene when they die
    Ref<GameObject> mainModel;  // the character's model, with its animation players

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
