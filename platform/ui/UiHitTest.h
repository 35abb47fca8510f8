#pragma once

#include "platform/core/Math.h"

namespace engine {

class UiLayout;
class Widget;
class World;

// The widget a pointer at `windowPixel` lands on: the topmost one drawn there that takes pointers
// (see Widget::takesPointer), usable or not, so a greyed-out control still shields what lies below.
// Null when the point is over no such widget.
Widget* widgetAt(const World& world, const UiLayout& layout, Vec2 windowPixel);

}
