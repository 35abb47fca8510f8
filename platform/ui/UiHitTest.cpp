/*
 * Finds the widget under the pointer by walking the draw order backwards, so the widget drawn
 * last, on top, is tested first.
 */
#include "platform/ui/UiHitTest.h"

#include "platform/ui/UiDrawOrder.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widget.h"

namespace engine {

Widget* widgetAt(const World& world, const UiLayout& layout, Vec2 windowPixel) {
    const std::vector<Widget*> widgets = widgetsInDrawOrder(world);
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if ((*it)->takesPointer() && layout.windowRect(**it).contains(windowPixel)) return *it;
    return nullptr;
}

}
