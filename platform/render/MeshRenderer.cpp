/*
 * Builds the renderer's type description once, on the first call, and sets no limits on its
 * fields.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& MeshRenderer::describe() {
    static const TypeInfo info =
        TypeBuilder<MeshRenderer>().FIELD(mesh).FIELD(material).FIELD(tint).FIELD(castShadows).build();
    return info;
}

}
