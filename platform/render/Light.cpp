/*
 * Builds the light's type description once, on the first call; each limit follows the field it
 * bounds: intensity from 0 up, shadowDistance strictly above 0.
 */
#include "platform/render/Light.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& Light::describe() {
    static const TypeInfo info = TypeBuilder<Light>()
                                     .FIELD(color)
                                     .FIELD(intensity)
                                     .atLeast(0)
                                     .FIELD(shadows)
                                     .FIELD(shadowDistance)
                                     .above(0)
                                     .build();
    return info;
}

}
