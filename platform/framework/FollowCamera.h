#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace engine {

// The character framework's play camera: the character it follows and its shake.
//
// It lives on the same camera object as the engine's SmoothFollow, which keeps placing the camera
// (races tune its height, and it is the one that eases behind the target). This component holds
// the framework's target and hands it to that SmoothFollow; its shake is an offset added after
// SmoothFollow has placed the camera, so the two never fight: its LateUpdate runs after every other
// (execution order), and the next frame's Update takes the offset away again before anything reads
// the camera's placement.
class FollowCamera final : public Component {
    COMPONENT(FollowCamera)

public:
    Ref<GameObject> target;

    // Shakes by up to `strength` units for `duration` seconds. A request that arrives while it is
    // still shaking is ignored.
    void Shake(float strength, float duration);
    bool shaking() const { return remaining_ > 0.0f; }

    void Update() override;
    void LateUpdate() override;

private:
    float strength_ = 0.0f;
    float remaining_ = 0.0f;
    Vec3 offset_{0.0f}; // the shake added this frame, taken away at the next Update
};

}
