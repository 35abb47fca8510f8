#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// A dot of `color` that minimap cameras (MinimapView) draw over its object; other cameras never
// see it.
class MinimapMarker final : public Component {
    COMPONENT(MinimapMarker)

public:
    Color color{1.0f, 0.2f, 0.1f, 1.0f};
    float size = 2.0f; // width of the dot, in world units
};

}
