#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/Texture.h"

#include <memory>

namespace engine {

// How a surface looks: a colour times its main texture. Materials are shared assets: every renderer
// that names one draws with its current colour and texture, so changing either shows everywhere in
// the next frame.
class Material final : public Asset {
public:
    explicit Material(std::string name, Color color = {}, std::shared_ptr<Texture> texture = nullptr)
        : Asset(std::move(name)), color(color), mainTexture(std::move(texture)) {}

    Color color;                          // linear, multiplies the texture
    std::shared_ptr<Texture> mainTexture; // null: plain white
    float gloss = 0.0f;                   // 0 matte .. 1 a small bright highlight (horns, glass)
};

}
