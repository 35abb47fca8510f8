#pragma once

#include "platform/core/Component.h"
#include "platform/core/Texture.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

// Dresses allied models: puts three textures on three shared materials, so every model drawn with
// those materials shows them.
class AllySkins final : public engine::Component {
    COMPONENT(AllySkins)

public:
    std::vector<std::shared_ptr<engine::Material>> myMaterial; // at least three
    std::vector<std::shared_ptr<engine::Texture>> myTexture;   // at least three, matching myMaterial by index

    void Start() override;
};
