#include "platform/ui/Image.h"

#include "platform/core/Describe.h"

#include <algorithm>

namespace engine {

const TypeInfo& Image::describe() {
    static const TypeInfo info = TypeBuilder<Image>()
                                     .base<Widget>()
                                     .FIELD(color)
                                     .FIELD(sprite)
                                     .FIELD(fillMethod)
                                     .field("fillAmount", &Image::fillAmount_)
                                     .validate([](Image& image, ValidationContext& v) {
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
