#pragma once

#include "platform/core/Math.h"

namespace engine {

class World;

// The light and air of a scene for one frame, from its first Light and Environment (or defaults).
struct SceneLighting {
    Vec3 sunDirection; // the way sunlight travels
    Vec3 sunColor;     // colour times intensity
    bool shadows;
    float shadowDistance;
    Vec3 zenithColor, horizonColor, groundColor;
    float ambientIntensity;
    float fogDensity;
    bool sky; // false: the scene has no Environment; cameras clear to their background

    static SceneLighting of(World& world);
};

}
