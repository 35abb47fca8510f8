/*
 * Describes the settings and the limits on their values. The description is built on the first
 * call and shared by later ones. Each limit belongs to the FIELD just before it, so the two must
 * move together.
 */
#include "platform/nav/NavMeshSettings.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& NavMeshSettings::describe() {
    static const TypeInfo info = TypeBuilder<NavMeshSettings>()
                                     .FIELD(agentRadius)
                                     .atLeast(0)
                                     .FIELD(agentHeight)
                                     .above(0)
                                     .FIELD(cellSize)
                                     .atLeast(0.05)
                                     .FIELD(maxSlope)
                                     .range(0, 90)
                                     .FIELD(stepHeight)
                                     .atLeast(0)
                                     .build();
    return info;
}

}
