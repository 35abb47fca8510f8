/*
 * Turns widget placement into rectangles. The constructor derives one scale and one canvas size
 * from the window; canvasRect then resolves a widget through its ancestors in reference pixels.
 * windowRect converts that result to window pixels and flips the y axis.
 */
#include "platform/ui/UiLayout.h"

#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace engine {

namespace {
UiRect place(const Widget& widget, const UiRect& canvas) {
    // A widget on the canvas's own object is placed on the canvas, never on itself.
    UiRect parent = canvas;
    if (!widget.gameObject().GetComponent<Canvas>())
        for (const Transform* t = widget.transform().parent(); t; t = t->parent()) {
            const GameObject& object = t->gameObject();
            if (const auto* above = object.GetComponent<Widget>()) {
                // The nearest widget's rectangle already takes in everything above it, so the
                // climb stops here.
                parent = place(*above, canvas);
                break;
            }
            if (object.GetComponent<Canvas>()) break;
        }
    const Vec2 center =
        Vec2{parent.x, parent.y} + widget.anchor * Vec2{parent.width, parent.height} + widget.offset;
    return {center.x - widget.size.x * 0.5f, center.y - widget.size.y * 0.5f, widget.size.x, widget.size.y};
}
}

UiLayout::UiLayout(int windowWidth, int windowHeight) {
    // Clamping to one pixel keeps scale_ above zero, which the divisions below and in toReference
    // rely on.
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    // The smaller ratio wins: 1600x1200 gives min(1.25, 1.67) = 1.25, hence a 1280x960 canvas.
    scale_ = std::min(w / kReferenceWidth, h / kReferenceHeight);
    canvas_ = {w / scale_, h / scale_};
    windowHeight_ = h;
}

UiRect UiLayout::referenceRect(const Widget& widget) {
    const App& app = widget.world().app();
    return UiLayout(app.screenWidth, app.screenHeight).canvasRect(widget);
}

UiRect UiLayout::canvasRect(const Widget& widget) const {
    return place(widget, {0.0f, 0.0f, canvas_.x, canvas_.y});
}

UiRect UiLayout::windowRect(const Widget& widget) const {
    const UiRect r = canvasRect(widget);
    // With y up, the top edge is r.y + r.height; the flip turns it into the smallest window y.
    const Vec2 topLeft = toWindow({r.x, r.y + r.height});
    return {topLeft.x, topLeft.y, r.width * scale_, r.height * scale_};
}

Vec2 UiLayout::toReference(Vec2 p) const {
    return {p.x / scale_, (windowHeight_ - p.y) / scale_};
}

Vec2 UiLayout::toWindow(Vec2 p) const {
    return {p.x * scale_, windowHeight_ - p.y * scale_};
}

}
