#pragma once

#include <vector>

namespace engine {

class Widget;
class World;

// Every widget that is drawn this frame, back to front: canvases by sortingOrder (equal ones in
// scene order), and within a canvas its objects depth first, parents before children, an object's
// widgets in component order. Disabled canvases and inactive objects contribute nothing.
std::vector<Widget*> widgetsInDrawOrder(const World& world);

}
