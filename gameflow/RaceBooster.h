#pragma once

#include "bull/PlayerAnimatorC.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The race's Burst button: a press makes the bull run faster than its run speed for a while; then the
// button recharges, greyed, before it can be pressed again. Only a racer who spends every burst on a
// stretch it can run flat out keeps ahead of the fast rivals.
class RaceBooster final : public engine::Component {
    COMPONENT(RaceBooster)

public:
    engine::Ref<PlayerAnimatorC> p_anim;
    engine::Ref<engine::Button> button; // greyed while a burst runs and recharges
    engine::Ref<engine::Text> label;
    float burstFactor = 1.5f; // times the run speed
    float burstSeconds = 2.5f;
    float rechargeSeconds = 4.0f;

    // Bound to the button: starts a burst when the last one has recharged.
    void Burst();
    bool bursting() const { return bursting_ > 0.0f; }
    bool ready() const { return bursting_ <= 0.0f && recharging_ <= 0.0f; }

    void Update() override;
    void OnDisable() override;

private:
    void endBurst();
    void show();

    float bursting_ = 0.0f;   // seconds of the burst left
    float recharging_ = 0.0f; // seconds until the next burst
    float runSpeed_ = 0.0f;   // the bull's own run speed, given back when a burst ends
};
