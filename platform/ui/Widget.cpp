/*
 * Finds a widget's canvas by climbing from its own object, and derives its visibility from that
 * canvas.
 */
#include "platform/ui/Widget.h"

#include "platform/core/Describe.h"
#include "platform/ui/Canvas.h"

namespace engine {

const TypeInfo& Widget::describe() {
    static const TypeInfo info = TypeBuilder<Widget>().FIELD(anchor).FIELD(offset).FIELD(size).build();
    return info;
}

Canvas* Widget::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

// Without a canvas a widget is not visible, even when active and enabled.
bool Widget::visible() const {
    const Canvas* c = canvas();
    return isActiveAndEnabled() && c && c->isActiveAndEnabled();
}

}
