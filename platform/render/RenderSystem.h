#pragma once

#include "platform/core/System.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PoseInterpolator.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The renderer's place in the frame: remembers placements after every fixed step and draws every
// camera's view at the render step, into a framebuffer of the world's screen size. Installed by the
// windowed driver only; needs a current GL context.
class RenderSystem final : public System {
public:
    const char* name() const override { return "render"; }
    RenderSystem();

    void fixedStep(World& world, float) override;
    void render(World& world, float alpha) override;

    // False when the last frame found no camera and drew only the sky.
    bool hadCamera() const { return hadCamera_; }
    const GlRenderer::Stats& stats() const { return renderer_->stats(); }
    // See GlRenderer::shadowsOneFrameBehind.
    void shadowsOneFrameBehind(bool behind) { renderer_->shadowsOneFrameBehind(behind); }
    double lastFrameMilliseconds() const { return milliseconds_; }

private:
    // The minimap's dots as draw items for `camera`: one flat box per marker, just below the camera
    // so that nothing covers them.
    std::vector<DrawItem> markerItems(World& world, const class Camera& camera);

    std::unique_ptr<GlRenderer> renderer_;
    std::shared_ptr<Mesh> markerMesh_;
    std::shared_ptr<Material> markerMaterial_;
    std::deque<MeshRenderer> markerLooks_; // one per marker drawn, tinted with its colour
    PoseInterpolator poses_;
    bool hadCamera_ = true;
    std::optional<std::string> warnedScene_; // the scene last told it has no camera
    double milliseconds_ = 0.0;
};

}
