#pragma once

#include "platform/ui/UiRect.h"

namespace engine {

class Widget;

// Where widgets sit in a window. Canvases are authored in a 1280x720 reference space (y up), scaled
// evenly until it fits the window; the canvas then grows along the window's longer side (a 4:3 window
// gives a 1280x960 canvas), so anchors reach the window's edges and nothing is stretched or cut off.
class UiLayout {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    // A window of this many pixels; sizes below one pixel count as one.
    UiLayout(int windowWidth, int windowHeight);

    // Window pixels per reference pixel.
    float scale() const { return scale_; }
    // The canvas in reference pixels: at least 1280x720, with the window's shape.
    Vec2 canvasSize() const { return canvas_; }
    // The widget's rectangle in reference pixels (y up), from its own and its ancestors' placement, on
    // a canvas of the size its world's screen gives.
    static UiRect referenceRect(const Widget& widget);
    // The same on this layout's canvas.
    UiRect canvasRect(const Widget& widget) const;
    // The same in window pixels, origin at the top left, y down.
    UiRect windowRect(const Widget& widget) const;
    Vec2 toReference(Vec2 windowPixel) const;
    Vec2 toWindow(Vec2 referencePoint) const;

private:
    float scale_ = 1.0f;
    Vec2 canvas_{kReferenceWidth, kReferenceHeight};
    float windowHeight_ = 1.0f;
};

}
