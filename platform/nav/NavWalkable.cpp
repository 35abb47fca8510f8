/*
 * Describes a marker component that adds no fields of its own.
 */
#include "platform/nav/NavWalkable.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& NavWalkable::describe() {
    static const TypeInfo info = TypeBuilder<NavWalkable>().build();
    return info;
}

}
