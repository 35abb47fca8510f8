/*
 * Describes the image widget and keeps its fill amount within 0..1, by a declared range in the
 * description and by a clamp in the setter.
 */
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
                                     .range(0, 1)
                                     .build();
    return info;
}

void Image::setFillAmount(float value) {
    // Out-of-range input lands on the nearer end: 1.5 is stored as 1.
    fillAmount_ = std::clamp(value, 0.0f, 1.0f);
}

}
