#pragma once

#include "platform/core/Math.h"
#include "platform/render/DrawItem.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlMeshCache.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/SettledCasters.h"
#include "platform/render/ShadowCoverage.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/ShadowTiles.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Draws frames with OpenGL 3.3 core (and nothing OpenGL ES 3.0 lacks): sun shadow maps, lit
// instanced batches, then the sky on the far plane. Needs a current context for its whole life.
// Casters that stand still are drawn into a kept shadow map, again only when one of them moves or
// the view leaves the area it covers. The frame samples one map: a copy of the kept one with the
// casters that move drawn over it, where each frame first puts back the tiles they covered before.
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

    // Starts a frame on the framebuffer bound now (the window's, or a target it is shown from), of
    // `width` x `height` pixels, cleared to `color`.
    void beginFrame(int width, int height, const Vec3& color);
    // Where each frame is rasterised while the next is drawn, the views sample the moving casters'
    // shadows as the frame before drew them: llvmpipe holds a draw that samples a texture until the
    // frames queued to write it are rasterised, so this frame's own shadows would wait for the frame
    // before. Their shadows then trail them by a frame. Set before the first frame.
    void shadowsOneFrameBehind(bool behind) { shadowsBehind_ = behind; }
    // Draws `items` as seen from `view` into its viewport.
    void drawView(const View& view, const SceneLighting& lighting, const std::vector<DrawItem>& items);
    // The sky alone into a viewport (a scene without a camera).
    void drawSky(const View& view, const SceneLighting& lighting);
    const Stats& stats() const { return stats_; }
    GlTextureCache& textures() { return textures_; }

    // The kept map covers this much more than the part of the view that has shadows, so it lasts
    // while the camera moves.
    static constexpr float kSettledMargin = 1.25f;
    static constexpr int kSettledResolution = 2560;
    // Texels along the side of a tile that moving casters' shadows are put back by.
    static constexpr int kShadowTile = 64;
    // Frames that moving the kept map to follow the view takes, a band of its rows each.
    static constexpr int kMoveBands = 8;
    // Casters this far beyond the shadowed area towards the sun still reach into it (tall buildings).
    static constexpr float kShadowReach = 80.0f;

private:
    // A depth texture for comparisons and the framebuffer that draws into it.
    struct ShadowMap {
        explicit ShadowMap(int resolution);
        ~ShadowMap();
        ShadowMap(const ShadowMap&) = delete;
        ShadowMap& operator=(const ShadowMap&) = delete;
        void swap(ShadowMap& other);
        int resolution;
        GLuint texture = 0, framebuffer = 0;
    };
    // One view's shadow maps; views are told apart by their order among a frame's shadowed ones.
    struct SettledShadow {
        // The kept casters and the moving ones over them, what a frame samples.
        struct MovingMap {
            MovingMap()
                : depth(kSettledResolution), next(kSettledResolution),
                  drawnOver(kSettledResolution, kShadowTile) {}
            ShadowMap depth;
            ShadowMap next;        // the kept casters of the area a move goes to, copied a band a frame
            ShadowTiles drawnOver; // where the moving casters were drawn into it
            bool whole = true;     // to be copied whole from `kept` before the moving casters go in
            bool moved = false;    // to take `next` in place of `depth` when next drawn into
            ShadowView view{Mat4(1.0f), 0.0f}; // what it was last drawn with
            bool sampleable = false;           // its casters still stand where it shows them
        };
        SettledShadow()
            : kept(kSettledResolution), nextKept(kSettledResolution),
              coverage(kSettledMargin, kMoveBands, kSettledResolution, kShadowReach) {}
        MovingMap map;
        std::unique_ptr<MovingMap> otherMap; // a frame behind: the one drawn every other frame
        ShadowMap kept;                      // the casters that stand still alone
        ShadowMap nextKept;                  // `kept` of the area a move goes to, drawn a band a frame
        // A frame behind, a band is copied out of `nextKept` the frame after it is drawn, once it is
        // rasterised: copied out at once it would hold this frame until the one before is done.
        std::optional<ShadowTiles::Rect> uncopiedBand;
        ShadowCoverage coverage;
        SettledCasters casters;
        const ShadowMap* sampled = nullptr; // by this frame's view
        ShadowView sampledView{Mat4(1.0f), 0.0f};
        bool swapPending =
            false; // a frame behind, a finished move is put in use once its last band is copied
        long frames = 0;
    };
    struct InstanceData {
        float model[16];
        float tint[4];
    };
    // Brings view `v`'s shadow maps up to date: the kept one when its casters changed, then the moving
    // casters over it. Returns the square around the part of the view that has shadows.
    ShadowView renderShadows(const View& v, const SceneLighting& lighting, const std::vector<DrawItem>& items,
                             SettledShadow& settled);
    // Draws `casters` into `map`, cleared first when `clear`, else over what it holds; with `rows`,
    // into those rows alone.
    void renderShadowMap(const ShadowMap& map, const Mat4& shadowViewProjection, const Vec3& eye,
                         const std::vector<const DrawItem*>& casters, bool clear,
                         const ShadowTiles::Rect* rows = nullptr);
    void copyShadow(const ShadowMap& from, const ShadowMap& to, const ShadowTiles::Rect& area);
    // Uploads every instance of `list` into the instance buffer and draws each batch instanced;
    // `lit` draws with the program that suits each batch's material, else with the one in use.
    void drawBatches(const DrawList& list, bool lit);
    // With `averaged`, the texture's average colour stands in for the texture.
    void useMaterial(const GlProgram& program, const Material& material, bool averaged);
    const GlProgram& litProgram(const Material& material, bool shadowed, bool textured) const;
    void setLightingUniforms(const GlProgram& program, const SceneLighting& lighting);

    // By litIndex(): with a highlight or not, where shadows reach or not, textured or not.
    static int litIndex(bool glossy, bool shadowed, bool textured) {
        return (glossy ? 4 : 0) + (shadowed ? 2 : 0) + (textured ? 1 : 0);
    }
    std::unique_ptr<GlProgram> lit_[8];
    GlProgram shadow_;
    GlProgram depthCopy_;
    GlProgram sky_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GLuint emptyVertexArray_ = 0;
    GLuint rawDepthSampler_ = 0;
    std::vector<std::unique_ptr<SettledShadow>> settled_; // one per view with shadows, in frame order
    std::size_t shadowedViews_ = 0;                       // this frame's so far
    bool shadowsBehind_ = false;
    GLuint frameFramebuffer_ = 0; // what the frame is drawn into
    DrawList list_;
    std::vector<InstanceData> staging_;
    Stats stats_;
};

}
