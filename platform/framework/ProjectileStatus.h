#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/framework/BombHit.h"

#include <string>

namespace engine {

// What a projectile carries: the side and the character that fired it, the damage it deals and how
// it shows a hit. It harms every character of the opposing side whose collider it touches.
class ProjectileStatus final : public Component {
    COMPONENT(ProjectileStatus)

public:
    std::string attackType = "physical"; // "physical" or "magic": which attack value Setup takes
    float damageMultiplier = 1.0f;       // share of that value dealt as damage
    int element = 0;                     // element of the damage; 0 is plain
    int totalDamage = 0;                 // worked out by Setup
    std::string sideTag;                 // the shooter's side
    Ref<GameObject> shooter;
    Ref<GameObject> hitEffect; // shown where the projectile hits; may be unset
    BombHit bombHit;

    // Records side and shooter and works out the damage from the attack value of this projectile's
    // attack type.
    void Setup(int atk, int matk, const std::string& tag, GameObject& shooterObject);
    // While the bomb hit is enabled: damages every opposing character within its radius once,
    // shows its effect and switches it off, so a projectile explodes at most once.
    void Explosion();
    // The tag of the characters that `side` harms: "Player" and "Enemy" oppose each other; empty
    // (nobody) for any other side.
    static std::string opposingTag(const std::string& side);

    void OnTriggerEnter(Collider& other) override;

private:
    void harm(GameObject& character) const;
};

}
