#pragma once

namespace engine::shaders {

// Lit surfaces: sun with shadows, sky and ground light, haze. Per instance: model matrix and tint.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Copies a depth texture's texels into the depth buffer, one for one (a screen-covering triangle).
extern const char* const kDepthCopyVertex;
extern const char* const kDepthCopyFragment;
// The sky behind everything, drawn on the far plane.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}
