#include "platform/render/MeshRenderer.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& MeshRenderer::describe() {
    static const TypeInfo info = TypeBuilder<MeshRenderer>("MeshRenderer")
                                     .field("mesh", &MeshRenderer::mesh)
                                     .field("material", &MeshRenderer::material)
                                     .field("tint", &MeshRenderer::tint)
                                     .field("castShadows", &MeshRenderer::castShadows)
                                     .build();
    return info;
}

}
