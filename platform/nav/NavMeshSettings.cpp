#include "platform/nav/NavMeshSettings.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& NavMeshSettings::describe() {
    static const TypeInfo info = TypeBuilder<NavMeshSettings>()
                                     .FIELD(agentRadius)
                                     .FIELD(agentHeight)
                                     .FIELD(cellSize)
                                     .FIELD(maxSlope)
                                     .FIELD(stepHeight)
                                     .validate([](NavMeshSettings& s, ValidationContext& v) {
                                         if (s.agentRadius < 0.0f)
                                             v.error("agentRadius", "must not be negative");
                                         if (!(s.agentHeight > 0.0f))
                                             v.error("agentHeight", "must be greater than zero");
                                         if (!(s.cellSize >= 0.05f))
                                             v.error("cellSize", "must be at least 0.05");
                                         if (s.maxSlope < 0.0f || s.maxSlope > 90.0f)
                                             v.error("maxSlope", "must be within 0..90 degrees");
                                         if (s.stepHeight < 0.0f)
                                             v.error("stepHeight", "must not be negative");
                                     })
                                     .build();
    return info;
}

}
