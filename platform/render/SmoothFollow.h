#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

// The chase camera: after every frame's updates it eases towards a point `distance` behind its target
// and `height` above it, turning with the target's heading, and looks at the target. The first frame
// with a new target places it there at once.
class SmoothFollow final : public Component {
    COMPONENT(SmoothFollow)

public:
    Ref<Transform> target;
    float distance = 6.0f;
    float height = 3.0f;
    float heightDamping = 2.0f;   // per second; higher catches up faster
    float rotationDamping = 3.0f; // per second
    float lookHeight = 0.0f;      // looks at this height above the target's origin

    void LateUpdate() override;

private:
    Ref<Transform> placedFor_;
};

}
