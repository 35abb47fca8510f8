#include "platform/ui/Canvas.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& Canvas::describe() {
    static const TypeInfo info =
        TypeBuilder<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder).build();
    return info;
}

}
