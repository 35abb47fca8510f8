#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// The sun: parallel light shining along its object's forward. The renderer uses the first enabled one.
class Light final : public Component {
    COMPONENT(Light)

public:
    Color color{1.0f, 0.95f, 0.86f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowDistance = 60.0f; // metres in front of the camera that receive shadows
};

}
