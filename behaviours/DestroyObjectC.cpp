#include "behaviours/DestroyObjectC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& DestroyObjectC::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<DestroyObjectC>()
                                             .FIELD(duration)
                                             .validate([](DestroyObjectC& d, engine::ValidationContext& v) {
                                                 if (!(d.duration >= 0.0f))
                                                     v.error("duration", "must not be negative");
                                             })
                                             .build();
    return info;
}

void DestroyObjectC::Start() {
    world().Destroy(gameObject(), duration);
}
