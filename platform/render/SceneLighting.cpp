/*
 * Reduces a scene's sun, sky and fog to plain values for one frame. A default-constructed
 * component fills in for a Light or Environment that the world lacks, so the defaults of those
 * classes also decide how a bare scene looks.
 */
#include "platform/render/SceneLighting.h"

#include "platform/core/World.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"

namespace engine {

namespace {
Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}
}

SceneLighting SceneLighting::of(World& world) {
    SceneLighting s{};
    // Without a light the sun stands high in the south-west, as a neutral default.
    const Light* light = world.FindObjectOfType<Light>();
    const Light defaults;
    const Light& l = light ? *light : defaults;
    s.sunDirection = light ? light->transform().forward() : eulerDegrees({50.0f, 30.0f, 0.0f}) * kForward;
    // Brightness is folded into the colour: a channel of 0.5 at intensity 2 becomes 1.
    s.sunColor = rgb(l.color) * l.intensity;
    s.shadows = l.shadows;
    s.shadowDistance = l.shadowDistance;

    const Environment* environment = world.FindObjectOfType<Environment>();
    const Environment fallback;
    const Environment& e = environment ? *environment : fallback;
    s.zenithColor = rgb(e.zenithColor);
    s.horizonColor = rgb(e.horizonColor);
    s.groundColor = rgb(e.groundColor);
    s.ambientIntensity = e.ambientIntensity;
    s.fogDensity = e.fogDensity;
    // Follows the component that was found, so it stays false even though the fallback has filled
    // in the sky colours.
    s.sky = environment != nullptr;
    return s;
}

}
