/*
 * Copies the pose of `mm` in Update; with `mm` unset the object stays where it is.
 */
#include "bull/MyPos.h"

#include "platform/core/Describe.h"

const engine::TypeInfo& MyPos::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<MyPos>().FIELD(mm).required().build();
    return info;
}

void MyPos::Update() {
    if (!mm) return;
    transform().setPosition(mm->position());
    transform().setRotation(mm->rotation());
}
