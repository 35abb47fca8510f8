#pragma once

#include "platform/ui/UiRect.h"

namespace engine {

class Widget;

// Where widgets sit in a window. Canvases are authored in a 1280x720 reference space (y up); the
// window shows that space scaled evenly to fit and centred, so nothing is stretched or cut off.
class UiLayout {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    // A window of this many pixels; sizes below one pixel count as one.
    UiLayout(int windowWidth, int windowHeight);

    // Window pixels per reference pixel.
    float scale() const { return scale_; }
    // The widget's rectangle in the reference space (y up), from its own and its ancestors' placement.
    static UiRect referenceRect(const Widget& widget);
    // The same in window pixels, origin at the top left, y down.
    UiRect windowRect(const Widget& widget) const;
    Vec2 toReference(Vec2 windowPixel) const;
    Vec2 toWindow(Vec2 referencePoint) const;

private:
    float scale_ = 1.0f;
    Vec2 margin_{0.0f, 0.0f}; // the empty band left or above the reference area
    float windowHeight_ = 1.0f;
};

}
