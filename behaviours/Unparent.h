#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Detaches its object, keeps it across scene loads and ties its life to the player's: once the
// player is gone, so is this object, in whichever scene it then is.
class Unparent final : public engine::Component {
    COMPONENT(Unparent)

public:
    engine::Ref<engine::GameObject> player; // none: the object tagged "Player"

    void Start() override;
    void Update() override;
};
