/*
 * Describes the sky and air settings as named fields for the type system.
 */
#include "platform/render/Environment.h"

#include "platform/core/Describe.h"

namespace engine {

// Built once and shared by later calls. Intensity and fog carry a lower bound of 0; the colours
// carry no check.
const TypeInfo& Environment::describe() {
    static const TypeInfo info = TypeBuilder<Environment>()
                                     .FIELD(zenithColor)
                                     .FIELD(horizonColor)
                                     .FIELD(groundColor)
                                     .FIELD(ambientIntensity)
                                     .atLeast(0)
                                     .FIELD(fogDensity)
                                     .atLeast(0)
                                     .build();
    return info;
}

}
