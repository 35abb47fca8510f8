#pragma once

#include "platform/core/Math.h"
#include "platform/core/Texture.h"
#include "platform/ui/Widget.h"

#include <array>
#include <memory>
#include <utility>

namespace engine {

// How much of an image shows: all of it, a bar from the left, or a pie from the top.
enum class FillMethod { None, Horizontal, Radial };

constexpr auto enumNames(FillMethod) {
    return std::array{std::pair{FillMethod::None, "none"}, std::pair{FillMethod::Horizontal, "horizontal"},
                      std::pair{FillMethod::Radial, "radial"}};
}

// A coloured, optionally textured rectangle that can be drawn partly filled.
class Image final : public Widget {
    COMPONENT(Image)

public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Texture> sprite;
    FillMethod fillMethod = FillMethod::None;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float value);

private:
    float fillAmount_ = 1.0f;
};

}
