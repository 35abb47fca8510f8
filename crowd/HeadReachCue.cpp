#include "crowd/HeadReachCue.h"

#include "crowd/MentalRunner.h"
#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <cmath>
#include <glm/geometric.hpp>

const engine::TypeInfo& HeadReachCue::describe() {
    using C = HeadReachCue;
    static const engine::TypeInfo info = engine::TypeBuilder<C>()
                                             .FIELD(bull)
                                             .required()
                                             .FIELD(runners)
                                             .required()
                                             .FIELD(cue)
                                             .required()
                                             .FIELD(prompt)
                                             .FIELD(windUp)
                                             .FIELD(nearest)
                                             .FIELD(farthest)
                                             .FIELD(side)
                                             .validate([](C& c, engine::ValidationContext& v) {
                                                 if (c.windUp < 0.0f)
                                                     v.error("windUp", "must not be negative");
                                                 if (c.farthest <= c.nearest)
                                                     v.error("farthest", "must lie beyond nearest");
                                                 if (c.side <= 0.0f) v.error("side", "must be above 0");
                                             })
                                             .build();
    return info;
}

bool HeadReachCue::inReach(const engine::Vec3& offset, const engine::Vec3& closing,
                           const engine::Vec3& forward) const {
    const engine::Vec3 then = offset + closing * windUp;
    const engine::Vec3 ahead = glm::normalize(engine::Vec3{forward.x, 0.0f, forward.z});
    const engine::Vec3 right{ahead.z, 0.0f, -ahead.x};
    const float along = then.x * ahead.x + then.z * ahead.z;
    const float across = then.x * right.x + then.z * right.z;
    return along >= nearest && along <= farthest && std::abs(across) <= side;
}

void HeadReachCue::Update() {
    if (!bull) return;
    const engine::Vec3 at = bull->transform().position();
    const float dt = world().time().deltaTime;
    // The bull moves by its own steps, not by its body's speed: its velocity is what the last frame did.
    const engine::Vec3 bullVelocity = placed_ && dt > 0.0f ? (at - lastBull_) / dt : engine::Vec3{0.0f};
    lastBull_ = at;
    placed_ = true;
    const GameController* game = GameController::ins.get();
    const bool canAttack = !bull->isJumping && !bull->isAttacking && !bull->runAttack && !bull->jumpattack;
    if (!game || !game->isStartGame || game->outcomeDecided() || !canAttack || !runners) {
        show(false);
        return;
    }
    bool reach = false;
    for (engine::Transform* child : runners->transform().children()) {
        const auto* runner = child->gameObject().GetComponent<MentalRunner>();
        if (!runner || !runner->isActiveAndEnabled() || runner->isDead) continue;
        const engine::Vec3 velocity = runner->agent && runner->agent->isActiveAndEnabled()
                                          ? runner->agent->velocity()
                                          : engine::Vec3{0.0f};
        if (inReach(child->position() - at, velocity - bullVelocity, bull->transform().forward())) {
            reach = true;
            break;
        }
    }
    show(reach);
}

void HeadReachCue::OnDisable() {
    show(false);
    placed_ = false;
}

void HeadReachCue::show(bool on) {
    if (!cue) return;
    if (on)
        cue->text = prompt;
    else if (cue->text == prompt)
        cue->text.clear();
}
