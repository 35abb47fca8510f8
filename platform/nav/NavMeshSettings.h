#pragma once

#include "platform/core/Component.h"

namespace engine {

// How the scene's navigation mesh is built: for agents of this radius and height, on ground no steeper
// than `maxSlope` degrees, over steps up to `stepHeight`, in cells of `cellSize`. At most one per scene;
// without one the defaults apply.
class NavMeshSettings final : public Component {
    COMPONENT(NavMeshSettings)

public:
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float cellSize = 0.2f;
    float maxSlope = 45.0f;
    float stepHeight = 0.4f;
};

}
