#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

// A waypoint container that prefixes its waypoints' names with its own, so that the waypoints of
// different containers never share a name.
class WayNames final : public engine::Component {
    COMPONENT(WayNames)

public:
    std::vector<engine::Ref<engine::GameObject>> _wayPoints; // the direct children, filled when it first runs

    // "Route A" with children "P1", "P2" ends with "Route A P1", "Route A P2".
    void Start() override;
};
