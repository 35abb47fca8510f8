#pragma once

#include "platform/core/Component.h"

namespace engine {

// Marks its object's static colliders as ground that agents walk on. Every other static solid collider
// is an obstacle: the navigation mesh leaves its footprint out.
class NavWalkable final : public Component {
    COMPONENT(NavWalkable)
};

}
