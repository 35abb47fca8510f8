#pragma once

#include "platform/core/Math.h"

namespace engine {

// An axis-aligned rectangle: its corner with the smallest coordinates, then width and height.
struct UiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    // Edges included, so neighbouring controls never leave a gap no click can reach.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const UiRect&) const = default;
};

}
