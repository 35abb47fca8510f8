#include "platform/render/Environment.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& Environment::describe() {
    static const TypeInfo info = TypeBuilder<Environment>()
                                     .FIELD(zenithColor)
                                     .FIELD(horizonColor)
                                     .FIELD(groundColor)
                                     .FIELD(ambientIntensity)
                                     .FIELD(fogDensity)
                                     .validate([](Environment& e, ValidationContext& v) {
                                         if (e.ambientIntensity < 0.0f)
                                             v.error("ambientIntensity", "must not be negative");
                                         if (e.fogDensity < 0.0f)
                                             v.error("fogDensity", "must not be negative");
                                     })
                                     .build();
    return info;
}

}
