/*
 * Builds one flat list of widgets, back to front, by sorting the active canvases and walking the
 * objects below each. The walk stops at nested canvases, which have their own place in the sorted
 * list and would otherwise add their widgets twice.
 */
#include "platform/ui/UiDrawOrder.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace engine {

namespace {
void collect(const GameObject& object, std::vector<Widget*>& out) {
    for (const auto& component : object.components())
        if (auto* widget = dynamic_cast<Widget*>(component.get()); widget && widget->isActiveAndEnabled())
            out.push_back(widget);
    // A nested canvas that is disabled hides everything below it: this walk skips it, and the
    // sorted list does not hold it.
    for (const Transform* child : object.transform().children()) {
        const GameObject& next = child->gameObject();
        // A canvas below another is a layer of its own, drawn in its own turn.
        if (next.activeSelf() && !next.GetComponent<Canvas>()) collect(next, out);
    }
}
}

std::vector<Widget*> widgetsInDrawOrder(const World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : world.enabledComponents<Canvas>())
        if (canvas->isActiveAndEnabled()) canvases.push_back(canvas);
    // Stability keeps canvases of equal order from trading places between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Widget*> widgets;
    for (const Canvas* canvas : canvases)
        collect(canvas->gameObject(), widgets);
    return widgets;
}

}
