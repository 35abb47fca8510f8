#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// A scene's sky and air: the sky's colours, the light it and the ground bounce onto every surface,
// and the haze that fades distant things into the horizon. The renderer uses the first enabled one;
// a scene without one gets these defaults.
class Environment final : public Component {
    COMPONENT(Environment)

public:
    Color zenithColor{0.23f, 0.45f, 0.80f, 1.0f};  // sky straight up
    Color horizonColor{0.66f, 0.80f, 0.92f, 1.0f}; // sky at the horizon, and the haze
    Color groundColor{0.33f, 0.27f, 0.20f, 1.0f};  // light bounced up from the ground
    float ambientIntensity = 1.0f;                 // scales the sky and ground light
    float fogDensity = 0.004f;                     // per metre; 0 for clear air
};

}
