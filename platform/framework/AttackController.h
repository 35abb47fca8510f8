#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace engine {

class ProjectileStatus;

// The player's attack controller: it holds the player's pet, knows the player's camera, and keeps
// track of what the player attacks so the pet can join in. When created it names its character the
// main player of the shared global conditions.
class AttackController final : public Component {
    COMPONENT(AttackController)

public:
    Ref<GameObject> pet;            // one pet per character; the pet's own CompanionAI follows us
    float targetRange = 6.0f;       // how far round an attack its target is looked for
    bool keepAcrossScenes = false;  // the character (and its camera) survive scene changes
    Ref<GameObject> target;         // what the last attack was aimed at; may be unset
    Vec3 attackPosition{0.0f};      // where the last attack was released
    double lastAttackTime = -1.0e9; // game time of the last attack

    // The player's camera: the object tagged "MainCamera" when the player's controller was created,
    // or the one it adopted after its own went. Set while a player exists.
    static inline Ref<GameObject> mainCam;

    // A shot of ours has been released (the projectile's setup names us as shooter).
    void attacked(const ProjectileStatus& shot);
    // The nearest character, other than ours, that still stands on its own within `radius` of
    // `around`; null when there is none.
    GameObject* nearestOpponent(const Vec3& around, float radius) const;
    // Standing characters: active, not our side, and moving on their own (an enabled navigation
    // agent) or alive by their status. Downed people, whose agent is off, do not count.
    bool isOpponent(const GameObject& other) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A surviving player whose camera did not come along takes the scene's camera.
    void adoptCamera();
};

}
