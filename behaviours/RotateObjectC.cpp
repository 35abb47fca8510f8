/*
 * Turns the object a little each frame, by three rates scaled to the frame's length.
 */
#include "behaviours/RotateObjectC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& RotateObjectC::describe() {
    using R = RotateObjectC;
    static const engine::TypeInfo info =
        engine::TypeBuilder<R>().FIELD(rotateX).FIELD(rotateY).FIELD(rotateZ).build();
    return info;
}

void RotateObjectC::Update() {
    // At 5 degrees per second, a 0.02-second frame turns 0.1 degrees.
    transform().Rotate(engine::Vec3(rotateX, rotateY, rotateZ) * world().time().deltaTime);
}
