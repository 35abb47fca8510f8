#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class MinimapArea;

// Puts its camera straight above the place (MinimapArea) where `target` is, looking down with the
// place's +Z at the top, and sized to show the whole place. Cameras with a MinimapView also draw
// the MinimapMarkers; set their viewport to a corner of the window.
class MinimapView final : public Component {
    COMPONENT(MinimapView)

public:
    Ref<Transform> target; // the player
    float height = 60.0f;  // above the place's centre

    // The place the target is in, else the one whose centre is nearest; null when there is none.
    MinimapArea* currentArea() const;

    void LateUpdate() override;
};

}
