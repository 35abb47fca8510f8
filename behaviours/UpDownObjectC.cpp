/*
 * Each frame moves the object along its own axes, then either reverses the three speeds or adds to
 * wait.
 */
#include "behaviours/UpDownObjectC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& UpDownObjectC::describe() {
    using U = UpDownObjectC;
    static const engine::TypeInfo info =
        engine::TypeBuilder<U>().FIELD(moveX).FIELD(moveY).FIELD(moveZ).FIELD(duration).build();
    return info;
}

void UpDownObjectC::Update() {
    const float dt = world().time().deltaTime;
    transform().Translate(transform().TransformDirection(engine::Vec3(moveX, moveY, moveZ) * dt));
    // With duration 1 and 0.25-second frames, four fill wait; the fifth moves, then reverses.
    if (wait >= duration) {
        moveX = -moveX;
        moveY = -moveY;
        moveZ = -moveZ;
        wait = 0.0f;
    } else {
        wait += dt;
    }
}
