/*
 * Lists the container's direct children as waypoints and puts the container's name before theirs.
 */
#include "crowd/WayNames.h"

#include "platform/core/Describe.h"

const engine::TypeInfo& WayNames::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<WayNames>().FIELD(_wayPoints).build();
    return info;
}

void WayNames::Start() {
    // Emptied first, so entries already there are not kept beside the children.
    _wayPoints.clear();
    for (engine::Transform* child : transform().children()) {
        _wayPoints.emplace_back(&child->gameObject());
        child->gameObject().name = gameObject().name + " " + child->gameObject().name;
    }
}
