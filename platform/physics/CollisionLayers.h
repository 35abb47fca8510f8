#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine {

// Two collision layers whose colliders never test each other (a layer may be paired with itself).
struct LayerPair {
    RECORD(LayerPair)

    std::string a;
    std::string b;

    bool operator==(const LayerPair&) const = default;
};

// The scene's collision layers: the names colliders may take besides "Default", and the pairs of
// layers that never meet. Bullet is never asked to pair colliders of such layers, so a crowd whose
// overlap spheres sit on a layer that ignores itself pays nothing for its members meeting. At most one
// per scene; without one every collider is on "Default" and meets every other.
class CollisionLayers final : public Component {
    COMPONENT(CollisionLayers)

public:
    static constexpr int kMaxLayers = 24; // "Default" included
    // Read before each physics step, so changes made while the scene runs take effect then.
    std::vector<std::string> layers;
    std::vector<LayerPair> ignored;

    void OnEnable() override;
    void OnDisable() override;
};

}
