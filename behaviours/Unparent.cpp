/*
 * Start detaches and preserves the object; Update then destroys it once player is empty.
 */
#include "behaviours/Unparent.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& Unparent::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<Unparent>().FIELD(player).build();
    return info;
}

void Unparent::Start() {
    transform().SetParent(nullptr, true);
    // An assigned player is kept; if the tag search also fails, Update removes the object.
    if (!player) player = world().FindWithTag("Player");
    world().DontDestroyOnLoad(gameObject());
}

void Unparent::Update() {
    if (!player) world().Destroy(gameObject());
}
