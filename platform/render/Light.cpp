#include "platform/render/Light.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& Light::describe() {
    static const TypeInfo info = TypeBuilder<Light>()
                                     .FIELD(color)
                                     .FIELD(intensity)
                                     .FIELD(shadows)
                                     .FIELD(shadowDistance)
                                     .validate([](Light& l, ValidationContext& v) {
                                         if (l.intensity < 0.0f) v.error("intensity", "must not be negative");
                                         if (!(l.shadowDistance > 0.0f))
                                             v.error("shadowDistance", "must be above 0");
                                     })
                                     .build();
    return info;
}

}
