/*
 * Cycles the button through ready, bursting and recharging with two countdowns, of which at most
 * one is above zero. Burst() saves the bull's maxSpeed and raises it; Update() runs the burst
 * down, gives the speed back and starts the recharge. While a burst runs, a change made to
 * maxSpeed elsewhere is lost, because endBurst() writes the saved value over it.
 */
#include "gameflow/RaceBooster.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <cmath>

const engine::TypeInfo& RaceBooster::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<RaceBooster>()
                                             .FIELD(p_anim)
                                             .required()
                                             .FIELD(button)
                                             .FIELD(label)
                                             .FIELD(burstFactor)
                                             .FIELD(burstSeconds)
                                             .FIELD(rechargeSeconds)
                                             .METHOD(Burst)
                                             .validate([](RaceBooster& b, engine::ValidationContext& v) {
                                                 if (b.burstFactor < 1.0f) v.error("burstFactor", "below 1");
                                                 if (b.burstSeconds <= 0.0f)
                                                     v.error("burstSeconds", "not positive");
                                                 if (b.rechargeSeconds < 0.0f)
                                                     v.error("rechargeSeconds", "negative");
                                             })
                                             .build();
    return info;
}

void RaceBooster::Burst() {
    // ready() also protects runSpeed_: at a factor of 1.5 a run speed of 10 becomes 15, and a
    // second press during the burst would save 15 as the run speed.
    if (!p_anim || !ready()) return;
    runSpeed_ = p_anim->maxSpeed;
    p_anim->maxSpeed = runSpeed_ * burstFactor;
    bursting_ = burstSeconds;
    show();
}

void RaceBooster::Update() {
    const float dt = world().time().deltaTime;
    if (bursting_ > 0.0f) {
        bursting_ -= dt;
        if (bursting_ <= 0.0f) {
            endBurst();
            // The recharge starts counting down at the next Update(), and the time by which the
            // last frame overran the burst is not taken off it.
            recharging_ = rechargeSeconds;
        }
    } else if (recharging_ > 0.0f) {
        recharging_ -= dt;
    }
    show();
}

void RaceBooster::OnDisable() {
    // A burst cut short (the level ends) must not leave the bull at the burst's speed.
    if (bursting_ > 0.0f) endBurst();
    // Dropping the recharge too makes the booster ready at once if it is enabled again.
    bursting_ = recharging_ = 0.0f;
}

void RaceBooster::endBurst() {
    bursting_ = 0.0f;
    if (p_anim) p_anim->maxSpeed = runSpeed_;
}

// The remaining recharge is rounded up, so 0.2 s left reads "1 s" and the label does not show 0
// while the button is still grey.
void RaceBooster::show() {
    if (button) button->interactable = ready();
    if (!label) return;
    if (bursting())
        label->text = "BURST!";
    else if (recharging_ > 0.0f)
        label->text = std::to_string(static_cast<int>(std::ceil(recharging_))) + " s";
    else
        label->text = "BURST";
}
