#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

// Gives each copy of a model its own colour for one material: when it wakes it picks one of `colors`
// and tints every renderer below its object that draws `material`. The pick follows from the
// component's creation order, so a run is repeatable and the game's shared random sequence is left
// alone.
class TintVariation final : public Component {
    COMPONENT(TintVariation)

public:
    std::shared_ptr<Material> material;
    std::vector<Color> colors;

    void Awake() override;
};

}
