#include "platform/render/RenderSystem.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"

#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

GlRenderer::View viewOf(const Camera& camera, int width, int height) {
    GlRenderer::View v{};
    v.aspect = camera.aspectFor(width, height);
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix(v.aspect);
    v.position = camera.transform().position();
    v.fieldOfView = camera.fieldOfView;
    v.nearClip = camera.nearClipPlane;
    v.x = static_cast<int>(std::lround(camera.viewportPosition.x * static_cast<float>(width)));
    v.y = static_cast<int>(std::lround(camera.viewportPosition.y * static_cast<float>(height)));
    v.width = std::max(1, static_cast<int>(std::lround(camera.viewportSize.x * static_cast<float>(width))));
    v.height = std::max(1, static_cast<int>(std::lround(camera.viewportSize.y * static_cast<float>(height))));
    v.background = rgb(camera.background);
    return v;
}

// With no camera, a level look at the horizon shows the scene's sky.
GlRenderer::View skyView(int width, int height) {
    const Camera camera;
    GlRenderer::View v{};
    v.aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    v.view = glm::lookAtLH(Vec3(0.0f), kForward, kUp);
    v.projection = camera.projectionMatrix(v.aspect);
    v.fieldOfView = camera.fieldOfView;
    v.nearClip = camera.nearClipPlane;
    v.width = width;
    v.height = height;
    return v;
}
}

RenderSystem::RenderSystem() : renderer_(std::make_unique<GlRenderer>()) {}

void RenderSystem::fixedStep(World& world, float) {
    poses_.recordFixedStep(world);
}

void RenderSystem::render(World& world, float alpha) {
    const auto started = std::chrono::steady_clock::now();
    const int width = std::max(1, world.app().screenWidth), height = std::max(1, world.app().screenHeight);
    const SceneLighting lighting = SceneLighting::of(world);
    const std::vector<Camera*> cameras = Camera::drawOrder(world);
    hadCamera_ = !cameras.empty();
    renderer_->beginFrame(width, height, Vec3(0.0f));
    if (!hadCamera_) {
        if (warnedScene_ != world.sceneName()) {
            warnedScene_ = world.sceneName();
            world.log().warning("scene \"" + world.sceneName() + "\" has no camera: only the sky is drawn");
        }
        renderer_->drawSky(skyView(width, height), lighting);
    } else {
        poses_.beginFrame(alpha);
        const std::vector<DrawItem> items = gatherDrawItems(world, poses_);
        for (const Camera* camera : cameras)
            renderer_->drawView(viewOf(*camera, width, height), lighting, items);
    }
    milliseconds_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}
