/*
 * Turns a world into drawn frames. Fixed steps store object placements in poses_, and render()
 * blends them while it gathers one list of draw items that the cameras share. Views are drawn in
 * the order Camera::drawOrder gives; a camera whose object has a MinimapView gets a copy of the
 * list with marker boxes added, and lighting without shadows. Those boxes point into markerLooks_,
 * which the next minimap camera writes over, so a view is drawn before markers are built for
 * another.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MinimapMarker.h"
#include "platform/render/MinimapView.h"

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
    // Viewports are fractions of the screen: a position of 0.75 on a width of 1280 starts at pixel
    // 960.
    v.x = static_cast<int>(std::lround(camera.viewportPosition.x * static_cast<float>(width)));
    v.y = static_cast<int>(std::lround(camera.viewportPosition.y * static_cast<float>(height)));
    // At least one pixel, so that a tiny viewport does not round to an empty one.
    v.width = std::max(1, static_cast<int>(std::lround(camera.viewportSize.x * static_cast<float>(width))));
    v.height = std::max(1, static_cast<int>(std::lround(camera.viewportSize.y * static_cast<float>(height))));
    v.background = rgb(camera.background);
    return v;
}

// With no camera, a level look at the horizon shows the scene's sky.
GlRenderer::View skyView(int width, int height) {
    // Only lends its default lens values; the view matrix is built from the origin below.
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

RenderSystem::RenderSystem()
    : renderer_(std::make_unique<GlRenderer>()),
      markerMaterial_(std::make_shared<Material>("minimap marker", Color{1.0f, 1.0f, 1.0f, 1.0f})) {
    MeshBuilder b;
    // The markers share this mesh: markerItems() scales it by the marker's size in x and z and
    // leaves its thickness alone.
    b.box(Vec3(0.0f), Vec3(1.0f, 0.1f, 1.0f));
    markerMesh_ = b.build("minimap marker");
}

std::vector<DrawItem> RenderSystem::markerItems(World& world, const Camera& camera) {
    std::vector<DrawItem> items;
    // With a camera at height 50 and a near plane at 0.5 the markers lie at 48.5, one unit beyond
    // the near plane when it looks straight down.
    const float y = camera.transform().position().y - camera.nearClipPlane - 1.0f;
    std::size_t used = 0;
    for (const MinimapMarker* m : world.componentsOfType<MinimapMarker>()) {
        if (!m->isActiveAndEnabled()) continue;
        // The pool grows only when this call needs more looks than any before it. It has to be a
        // deque: adding at its end leaves the earlier elements in place, and the items already
        // hold pointers to them.
        if (used == markerLooks_.size()) {
            MeshRenderer& look = markerLooks_.emplace_back();
            look.mesh = markerMesh_;
            look.material = markerMaterial_;
            look.castShadows = false;
        }
        MeshRenderer& look = markerLooks_[used++];
        look.tint = m->color;
        const Vec3 p = m->transform().position();
        const Vec3 center(p.x, y, p.z);
        const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), center), Vec3(m->size, 1.0f, m->size));
        items.push_back({&look, model, center, m->size});
    }
    return items;
}

void RenderSystem::fixedStep(World& world, float) {
    poses_.recordFixedStep(world);
}

void RenderSystem::render(World& world, float alpha) {
    const auto started = std::chrono::steady_clock::now();
    const int width = std::max(1, world.screenWidth), height = std::max(1, world.screenHeight);
    const SceneLighting lighting = SceneLighting::of(world);
    const std::vector<Camera*> cameras = Camera::drawOrder(world);
    hadCamera_ = !cameras.empty();
    renderer_->beginFrame(width, height, Vec3(0.0f));
    if (!hadCamera_) {
        // An empty optional differs from any name, so the first scene without a camera is
        // reported. After that the warning returns only when a scene of another name lacks one,
        // not every frame.
        if (warnedScene_ != world.sceneName()) {
            warnedScene_ = world.sceneName();
            world.log().warning("scene \"" + world.sceneName() + "\" has no camera: only the sky is drawn");
        }
        renderer_->drawSky(skyView(width, height), lighting);
    } else {
        // Must come before the gathering, which asks poses_ for this frame's blended matrices.
        poses_.beginFrame(alpha);
        const std::vector<DrawItem> items = gatherDrawItems(world, poses_);
        for (const Camera* camera : cameras) {
            if (!camera->gameObject().GetComponent<MinimapView>()) {
                renderer_->drawView(viewOf(*camera, width, height), lighting, items);
                continue;
            }
            // A map: no shadows, and the markers drawn over everything else.
            std::vector<DrawItem> withMarkers = items;
            const std::vector<DrawItem> markers = markerItems(world, *camera);
            withMarkers.insert(withMarkers.end(), markers.begin(), markers.end());
            SceneLighting flat = lighting;
            flat.shadows = false;
            renderer_->drawView(viewOf(*camera, width, height), flat, withMarkers);
        }
    }
    // Time spent inside this call; GL may still be working through queued commands when it is
    // taken.
    milliseconds_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}
