/*
 * Start hands the configured strength and duration to the FollowCamera on the main camera, which
 * carries out the shake; this component does nothing afterwards.
 */
#include "behaviours/ShakeCameraC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/FollowCamera.h"
#include "platform/render/Camera.h"

const engine::TypeInfo& ShakeCameraC::describe() {
    using S = ShakeCameraC;
    static const engine::TypeInfo info = engine::TypeBuilder<S>("ShakeCameraC")
                                             .field("shakeValue", &S::shakeValue)
                                             .field("shakeDuration", &S::shakeDuration)
                                             .build();
    return info;
}

void ShakeCameraC::Start() {
    engine::Camera* camera = engine::Camera::main(world());
    // Without a main camera, or one without a FollowCamera, the shake is silently dropped and not
    // tried again.
    if (!camera) return;
    if (auto* follow = camera->gameObject().GetComponent<engine::FollowCamera>())
        follow->Shake(shakeValue, shakeDuration);
}
