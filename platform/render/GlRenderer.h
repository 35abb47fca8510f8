#pragma once

#include "platform/core/Math.h"
#include "platform/render/DrawItem.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlMeshCache.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/SceneLighting.h"

#include <cstddef>
#include <vector>

namespace engine {

// Draws frames with OpenGL 3.3 core (and nothing OpenGL ES 3.0 lacks): a sun shadow map, lit
// instanced batches, then the sky on the far plane. Needs a current context for its whole life.
class Material;

class GlRenderer {
public:
    // One camera's view of the frame; the viewport is in framebuffer pixels from the lower left.
    struct View {
        Mat4 view;
        Mat4 projection;
        Vec3 position;
        float fieldOfView, aspect, nearClip;
        int x, y, width, height;
        Vec3 background; // behind everything when the lighting has no sky
    };
    struct Stats {
        int drawCalls = 0;
        std::size_t instances = 0;
        std::size_t triangles = 0;
    };

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Starts a frame on the default framebuffer of `width` x `height` pixels, cleared to `color`.
    void beginFrame(int width, int height, const Vec3& color);
    // Draws `items` as seen from `view` into its viewport.
    void drawView(const View& view, const SceneLighting& lighting, const std::vector<DrawItem>& items);
    // The sky alone into a viewport (a scene without a camera).
    void drawSky(const View& view, const SceneLighting& lighting);
    const Stats& stats() const { return stats_; }
    GlTextureCache& textures() { return textures_; }

    static constexpr int kShadowResolution = 2048;

private:
    struct InstanceData {
        float model[16];
        float tint[4];
    };
    void renderShadowMap(const Mat4& shadowViewProjection, const Vec3& eye,
                         const std::vector<DrawItem>& items);
    // Uploads every instance of `list` into the instance buffer and draws each batch instanced.
    void drawBatches(const DrawList& list, bool lit);
    void useMaterial(const Material* material);
    void setLightingUniforms(const GlProgram& program, const SceneLighting& lighting);

    GlProgram lit_;
    GlProgram shadow_;
    GlProgram sky_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GLuint instanceBuffer_ = 0;
    GLuint emptyVertexArray_ = 0;
    GLuint shadowTexture_ = 0;
    GLuint shadowFramebuffer_ = 0;
    DrawList list_;
    std::vector<InstanceData> staging_;
    Stats stats_;
};

}
