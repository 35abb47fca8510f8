#include "platform/ui/UiLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace engine {

namespace {
constexpr UiRect kCanvasRect{0.0f, 0.0f, UiLayout::kReferenceWidth, UiLayout::kReferenceHeight};

UiRect parentRect(const Widget& widget) {
    for (const Transform* t = widget.transform().parent(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        if (const auto* parent = object.GetComponent<Widget>()) return UiLayout::referenceRect(*parent);
        if (object.GetComponent<Canvas>()) break;
    }
    return kCanvasRect;
}
}

UiLayout::UiLayout(int windowWidth, int windowHeight) {
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    scale_ = std::min(w / kReferenceWidth, h / kReferenceHeight);
    margin_ = {(w - kReferenceWidth * scale_) * 0.5f, (h - kReferenceHeight * scale_) * 0.5f};
    windowHeight_ = h;
}

UiRect UiLayout::referenceRect(const Widget& widget) {
    // A widget on the canvas's own object is placed on the canvas, never on itself.
    const UiRect parent = widget.gameObject().GetComponent<Canvas>() ? kCanvasRect : parentRect(widget);
    const Vec2 center =
        Vec2{parent.x, parent.y} + widget.anchor * Vec2{parent.width, parent.height} + widget.offset;
    return {center.x - widget.size.x * 0.5f, center.y - widget.size.y * 0.5f, widget.size.x, widget.size.y};
}

UiRect UiLayout::windowRect(const Widget& widget) const {
    const UiRect r = referenceRect(widget);
    const Vec2 topLeft = toWindow({r.x, r.y + r.height});
    return {topLeft.x, topLeft.y, r.width * scale_, r.height * scale_};
}

Vec2 UiLayout::toReference(Vec2 p) const {
    return {(p.x - margin_.x) / scale_, (windowHeight_ - margin_.y - p.y) / scale_};
}

Vec2 UiLayout::toWindow(Vec2 p) const {
    return {margin_.x + p.x * scale_, windowHeight_ - margin_.y - p.y * scale_};
}

}
