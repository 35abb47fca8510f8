#pragma once

#include "platform/core/Component.h"

namespace engine {

// A place a minimap shows whole: the square of `halfSize` around its object, seen from above.
class MinimapArea final : public Component {
    COMPONENT(MinimapArea)

public:
    float halfSize = 30.0f; // world units from the centre to each edge

    bool contains(const Vec3& point) const;
};

}
