#pragma once

#include "platform/core/Component.h"

// Lets the main player pass through this object: 0.2 s after it first runs (time for the player to
// be published) the physics engine stops their collisions.
class IgnorePlayerCollisionC final : public engine::Component {
    COMPONENT(IgnorePlayerCollisionC)

public:
    void Start() override;

private:
    engine::Routine ignorePlayer();
};
