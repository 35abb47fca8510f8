/*
 * Registers the canvas component with `sortingOrder` as its described field.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& Canvas::describe() {
    static const TypeInfo info = TypeBuilder<Canvas>().FIELD(sortingOrder).build();
    return info;
}

}
