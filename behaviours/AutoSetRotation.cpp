/*
 * Undoes, on each Update, whatever else has moved the object by writing a zero position again.
 */
#include "behaviours/AutoSetRotation.h"

#include "platform/core/Describe.h"
#include "platform/core/Transform.h"

const engine::TypeInfo& AutoSetRotation::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<AutoSetRotation>().build();
    return info;
}

void AutoSetRotation::Update() {
    transform().setPosition(engine::Vec3(0.0f));
}
