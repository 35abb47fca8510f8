/*
 * Turns three parameterless calls into stored push directions. Each call passes its own vector and
 * name to store, which overwrites the previous direction, so the last call wins.
 */
#include "crowd/CivlianRunner.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& CivlianRunner::describe() {
    using C = CivlianRunner;
    // The three methods are registered beside the fields so that scene assets can call them by
    // name; renaming one breaks the assets that use it.
    static const engine::TypeInfo info = engine::TypeBuilder<C>()
                                             .FIELD(sendMsgWhenDead)
                                             .FIELD(Target)
                                             .FIELD(a)
                                             .FIELD(bb)
                                             .FIELD(c)
                                             .FIELD(dir)
                                             .METHOD(ForceLeft)
                                             .METHOD(ForceForward)
                                             .METHOD(ForceJump)
                                             .build();
    return info;
}

void CivlianRunner::ForceLeft() {
    store({5.0f, 2.5f, 0.0f}, "ForceLeft");
}

void CivlianRunner::ForceForward() {
    store({transform().forward().x, 2.5f, 0.0f}, "ForceForward");
}

void CivlianRunner::ForceJump() {
    store({0.0f, 3.5f, 0.0f}, "ForceJump");
}

// Writes both forms together so they agree: after ForceJump, bb is 3.5, a and c are 0, and dir is
// (0, 3.5, 0).
void CivlianRunner::store(const engine::Vec3& direction, const char* operation) {
    a = direction.x;
    bb = direction.y;
    c = direction.z;
    dir = direction;
    world().log().info(operation);
}
