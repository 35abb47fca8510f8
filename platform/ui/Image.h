#pragma once

#include "platform/core/Math.h"
#include "platform/core/Texture.h"
#include "platform/ui/Widget.h"

#include <memory>
#include <string>

namespace engine {

// A coloured, optionally textured rectangle that can be drawn partly filled.
class Image final : public Widget {
    COMPONENT(Image)

public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Texture> sprite;
    std::string fillMethod = "none"; // "none", "horizontal" or "radial"

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float value);

private:
    float fillAmount_ = 1.0f;
};

}
