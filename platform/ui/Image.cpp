#include "platform/ui/Image.h"

#include "platform/core/Describe.h"

#include <algorithm>

namespace engine {

const TypeInfo& Image::describe() {
    static const TypeInfo info =
        TypeBuilder<Image>("Image")
            .base<Widget>()
            .field("color", &Image::color)
            .field("sprite", &Image::sprite)
            .field("fillMethod", &Image::fillMethod)
            .field("fillAmount", &Image::fillAmount_)
            .validate([](Image& image, ValidationContext& v) {
                if (image.fillMethod != "none" && image.fillMethod != "horizontal" &&
                    image.fillMethod != "radial")
                    v.error("fillMethod", "must be \"none\", \"horizontal\" or \"radial\"");
                if (image.fillAmount_ < 0.0f || image.fillAmount_ > 1.0f)
                    v.error("fillAmount", "must be within 0..1");
            })
            .build();
    return info;
}

void Image::setFillAmount(float value) {
    fillAmount_ = std::clamp(value, 0.0f, 1.0f);
}

}
