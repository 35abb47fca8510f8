#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Canvas;

// Placement of a UI element in the canvas's 1280x720 reference space. The parent rectangle is that of
// the nearest ancestor object with a widget, else the whole canvas; `anchor` is a point of it (0,0
// bottom left .. 1,1 top right), `offset` moves the element's centre from that point in reference
// pixels, `size` is the element's width and height.
class Widget : public Component {
    ABSTRACT_COMPONENT(Widget)

public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{0.0f, 0.0f};
    Vec2 size{160.0f, 40.0f};

    // The nearest canvas above (or on) this object; null when there is none.
    Canvas* canvas() const;
    // Drawn and usable: active, enabled, and under an enabled canvas.
    bool visible() const;

    // Pointer handling, for the widgets that take pointers; points are in the reference space.
    // A pointer that went down on a widget keeps talking to it until it is released or cancelled.
    virtual bool takesPointer() const { return false; }
    virtual void pointerDown(Vec2 /*point*/) {}
    virtual void pointerDrag(Vec2 /*point*/) {}
    // `over`: the pointer was released over this widget.
    virtual void pointerUp(Vec2 /*point*/, bool /*over*/) {}
    // The pointer is gone without a release (the widget stopped being visible, the window lost it).
    virtual void pointerCancel() {}
};

}
