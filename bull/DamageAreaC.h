#pragma once

#include "platform/core/Component.h"

// A hazard: the bull loses `damage` (plain element) each time it enters the area.
class DamageAreaC final : public engine::Component {
    COMPONENT(DamageAreaC)

public:
    int damage = 50;

    void OnTriggerEnter(engine::Collider& other) override;
};
