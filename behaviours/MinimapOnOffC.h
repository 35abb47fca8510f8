#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Shows and hides the minimap camera with "m".
class MinimapOnOffC final : public engine::Component {
    COMPONENT(MinimapOnOffC)

public:
    engine::Ref<engine::GameObject> minimapCam;

    // Flips the minimap camera's active flag.
    void OnOffCamera();

    void Update() override;
};
