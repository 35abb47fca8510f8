#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

// One skin's tuning panel in the wardrobe: whenever it is shown it saves the skin's run speed and
// hit force for the play scene and fills its three rating bars.
class PlayerAttackSpeed final : public engine::Component {
    COMPONENT(PlayerAttackSpeed)

public:
    float playermaxSpeed = 0.0f; // saved as "maxSpeed"
    float hitForce = 0.0f;       // saved as "f_Force"
    engine::Ref<engine::Image> attackBarLimit;
    engine::Ref<engine::Image> hitpowerLimit;
    engine::Ref<engine::Image> runspeed;
    float p_attack = 0.0f; // fills, display only
    float phit = 0.0f;
    float p_run = 0.0f;

    void OnEnable() override;
};
