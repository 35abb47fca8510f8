/*
 * Holds the GLSL for lit surfaces, the sun's depth map, copying depth and the sky. The strings
 * have no #version line and do not define GLOSSY, SHADOWED or TEXTURED, so whoever compiles them
 * has to put these in front. The two lit stages match by the names of their outputs and inputs,
 * and need the same SHADOWED and TEXTURED choice. Lit surfaces and sky both end in a square root
 * for gamma and share the horizon colour, which lets distant haze run into the sky; a change to
 * one needs the same in the other.
 */
#include "platform/render/Shaders.h"

namespace engine::shaders {

// Attribute locations shared with GlRenderer: 0 position, 1 normal, 2 uv, 3 colour, 4-7 model, 8 tint.
// Compiled eight times: with GLOSSY defined for materials with a highlight or not, with SHADOWED
// defined for what lies where the sun's shadows reach or not, and with TEXTURED defined for what shows
// its material's texture or not (plain materials, and far stand-ins that show their texture's average
// colour, passed in the material's). The software rasteriser runs every
// branch of a shader, so a variant leaves out what it does not need rather than skipping it. Light that
// follows the normal alone (sun and sky) is worked out per vertex: faces are flat or gently curved, so per
// pixel it would look the same.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;

uniform mat4 uViewProjection;
// World to the shadow map's texture space (the sun's projection is orthographic: no divide), and to
// that of a square around the part of the view that has shadows, where they fade out at the edge.
#ifdef SHADOWED
uniform mat4 uShadowViewProjection;
uniform mat4 uShadowAreaMatrix;
uniform float uShadowNormalOffset;
#endif
uniform vec4 uMaterialColor;
uniform vec3 uSunToward;
uniform vec3 uZenithColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform float uAmbient;
uniform vec3 uCameraPosition;

out vec3 vToEye;
out vec3 vNormal;
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
out vec3 vAmbient;
out float vSunFacing;
#ifdef SHADOWED
out vec3 vShadow;
out vec2 vShadowArea;
#endif

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The inverse transpose of a rotation-and-scale matrix, without inverting: divide by scale twice.
    mat3 m = mat3(aModel);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / scale2));
    vToEye = uCameraPosition - world.xyz;
    vNormal = n;
#ifdef TEXTURED
    vUv = aUv;
#endif
    vColor = aColor * aTint * uMaterialColor;
    // Light from the whole sky is paler than its zenith: mostly the horizon's haze.
    vec3 sky = mix(uHorizonColor, uZenithColor, clamp(n.y, 0.0, 1.0) * 0.4);
    vAmbient = mix(uGroundColor, sky, n.y * 0.5 + 0.5) * uAmbient;
    vSunFacing = max(dot(n, uSunToward), 0.0);
#ifdef SHADOWED
    vec4 shadowed = vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    vShadow = (uShadowViewProjection * shadowed).xyz;
    vShadowArea = (uShadowAreaMatrix * shadowed).xy;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vToEye;
in vec3 vNormal;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vColor;
in vec3 vAmbient;
in float vSunFacing;
#ifdef SHADOWED
in vec3 vShadow;
in vec2 vShadowArea;
uniform sampler2DShadow uShadowMap;
#endif

uniform float uGloss;
uniform vec3 uSunToward;
uniform vec3 uSunColor;
uniform vec3 uHorizonColor;
uniform float uAmbient;
uniform float uFogDensity;

out vec4 fragColor;

#ifdef SHADOWED
float sunVisibility() {
    vec2 area = vShadowArea;
    if (area.x <= 0.0 || area.x >= 1.0 || area.y <= 0.0 || area.y >= 1.0 || vShadow.z >= 1.0)
        return 1.0;
    // One bilinear comparison: a soft edge a texel wide, a few centimetres at play distance.
    float lit = texture(uShadowMap, vec3(vShadow.xy, vShadow.z - 0.0015));
    // Fade out towards the edge of the area rather than stopping at a line.
    vec2 edge = min(area, 1.0 - area);
    return mix(1.0, lit, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
}
#else
// Drawn only where the shadows do not reach.
float sunVisibility() {
    return 1.0;
}
#endif

void main() {
#ifdef TEXTURED
    vec4 albedo = texture(uTexture, vUv) * vColor;
#else
    vec4 albedo = vColor;
#endif
    float distance2 = dot(vToEye, vToEye);
    vec3 v = vToEye * inversesqrt(max(distance2, 1e-8));

    float sun = vSunFacing * sunVisibility();
    vec3 color = albedo.rgb * (vAmbient + uSunColor * sun);
#ifdef GLOSSY
    vec3 n = normalize(vNormal);
    vec3 h = normalize(uSunToward + v);
    color += uSunColor * sun * uGloss * pow(max(dot(n, h), 0.0), mix(8.0, 128.0, uGloss));
#else
    vec3 n = vNormal;
#endif
    // A thin sky-coloured rim keeps silhouettes readable against dark ground.
    float facing = 1.0 - max(dot(n, v), 0.0);
    facing *= facing;
    color += uHorizonColor * (facing * facing * 0.12 * uAmbient);

    color = mix(color, uHorizonColor, 1.0 - exp(-distance2 * (uFogDensity * uFogDensity)));
    // Gamma 2 rather than 2.2: a square root is far cheaper for a software rasteriser, and looks alike.
    fragColor = vec4(sqrt(clamp(color, 0.0, 1.0)), albedo.a);
}
)";

// Takes position and model matrix at locations 0 and 4 as the lit shader does, so the same vertex
// and instance data can feed both passes. The other attributes do not affect depth and are left
// out.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// The constant colour carries no information; the depth comes from the rasterised position.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), a
// triangle that contains the whole clip square. Its own depth of 0 does not matter, as the
// fragment stage replaces it.
const char* const kDepthCopyVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Pixel and texel share the same coordinates, without filtering or scaling, so the source must be
// at least as large as the area drawn. GL writes depth only while the depth test is on, so the
// draw needs it enabled with a function that lets these fragments pass.
const char* const kDepthCopyFragment = R"(
uniform highp sampler2D uDepth;
void main() {
    gl_FragDepth = texelFetch(uDepth, ivec2(gl_FragCoord.xy), 0).r;
}
)";

// Subtracting the near point from the far point leaves a view ray that interpolates correctly
// across the triangle; the fragment stage normalises it. The depth lands on exactly 1, so over a
// buffer cleared to 1 the depth test has to accept equal values.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    // One triangle that covers the screen, on the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Colours a ray by its height and its angle to the sun. The 0.6 power lets the zenith colour in
// early: at height 0.5 it already has 66 percent. The 900th power draws the small disc and the
// twelfth the wide glow: ten degrees off the sun the first has faded to about a millionth, while
// the second still adds about 0.1 of the sun's colour.
const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uZenithColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uSunToward;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    float height = d.y;
    vec3 color = mix(uHorizonColor, uZenithColor, pow(clamp(height, 0.0, 1.0), 0.6));
    // Below the horizon the haze thickens into a darker ground tone far away.
    color = mix(color, mix(uHorizonColor, uGroundColor, 0.35), smoothstep(0.0, -0.25, height));
    float toSun = max(dot(d, uSunToward), 0.0);
    // The glow's twelfth power by squaring: a pow is two transcendentals per pixel in software.
    float toSun4 = toSun * toSun;
    toSun4 *= toSun4;
    color += uSunColor * (pow(toSun, 900.0) * 4.0 + toSun4 * toSun4 * toSun4 * 0.12);
    fragColor = vec4(sqrt(clamp(color, 0.0, 1.0)), 1.0);
}
)";

}
