#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

// Pushes its own rigid body along the bull's backward direction, once per frame, for `tt` seconds
// from the first frame its push flag is found set.
class PlayerHit final : public engine::Component {
    COMPONENT(PlayerHit)

public:
    float forcec = 0.0f;
    bool isActiveforce = false;            // from the scene; nothing in the game sets it
    engine::Ref<engine::Transform> Player; // the bull, found when this first runs
    float tt = 0.0f;                       // how long a push lasts

    void Awake() override;
    void Start() override;
    void Update() override;
    // Ends the push `tt` seconds after it is started; one starts in every pushing frame.
    engine::Routine Wait_Stop();

private:
    engine::Ref<engine::Rigidbody> body_;
};
