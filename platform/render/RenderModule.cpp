/*
 * Hands the render component types to the registry it is given, one add call per type, and keeps
 * no state. Nothing here discovers types by itself, so a new component class needs its own line.
 */
#include "platform/render/RenderModule.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MinimapArea.h"
#include "platform/render/MinimapMarker.h"
#include "platform/render/MinimapView.h"
#include "platform/render/SmoothFollow.h"
#include "platform/render/TintVariation.h"

namespace engine {

void registerRenderTypes(TypeRegistry& types) {
    types.add<Camera>();
    types.add<SmoothFollow>();
    types.add<MeshRenderer>();
    types.add<Light>();
    types.add<Environment>();
    types.add<TintVariation>();
    types.add<MinimapView>();
    types.add<MinimapArea>();
    types.add<MinimapMarker>();
}

}
