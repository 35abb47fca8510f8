/*
 * Renders a frame view by view: drawView brings that view's shadow maps up to date, goes back to
 * the frame's framebuffer, draws the visible instances in batches and ends with the sky.
 * beginFrame must come first, since it records that framebuffer and resets the count that pairs
 * shadowed views with their kept maps. The shadow and lit passes share list_ and staging_ as
 * scratch space, refilled for each pass, so one pass must be finished before the next is gathered.
 * Passes set the viewport, depth and cull state they need on entry instead of relying on what the
 * last one left.
 */
#include "platform/render/GlRenderer.h"

#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Shaders.h"
#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <utility>

namespace engine {

namespace {
void setVec3(GLint location, const Vec3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}
}

GlRenderer::GlRenderer()
    : shadow_("shadow", shaders::kShadowVertex, shaders::kShadowFragment),
      depthCopy_("depth copy", shaders::kDepthCopyVertex, shaders::kDepthCopyFragment),
      sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment) {
    glGenVertexArrays(1, &emptyVertexArray_);
    // The maps compare on lookup; the copy reads their depths as they are.
    glGenSamplers(1, &rawDepthSampler_);
    glSamplerParameteri(rawDepthSampler_, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glSamplerParameteri(rawDepthSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(rawDepthSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // glUniform calls write to the program in use, hence use() first. The value stays with the
    // program, so sampler units are set once, here.
    depthCopy_.use();
    glUniform1i(depthCopy_.uniform("uDepth"), 0);

    for (bool glossy : {false, true})
        for (bool shadowed : {false, true})
            for (bool textured : {false, true}) {
                const std::string name = std::string(glossy ? "glossy" : "lit") +
                                         (shadowed ? " shadowed" : "") + (textured ? " textured" : "");
                const std::string defines = std::string(glossy ? "#define GLOSSY\n" : "") +
                                            (shadowed ? "#define SHADOWED\n" : "") +
                                            (textured ? "#define TEXTURED\n" : "");
                // The slot must come from litIndex(), as litProgram() looks it up the same way:
                // glossy, shadowed and untextured is 4 + 2 + 0 = 6.
                auto& p = lit_[litIndex(glossy, shadowed, textured)];
                p = std::make_unique<GlProgram>(name, shaders::kLitVertex, shaders::kLitFragment,
                                                defines.c_str());
                p->use();
                // Unit 0 is where useMaterial() binds the material's texture, and unit 1 where
                // drawView() binds the shadow map.
                glUniform1i(p->uniform("uTexture"), 0);
                glUniform1i(p->uniform("uShadowMap"), 1);
            }
}

GlRenderer::~GlRenderer() {
    glDeleteSamplers(1, &rawDepthSampler_);
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

GlRenderer::ShadowMap::ShadowMap(int size) : resolution(size) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Only level 0 exists, so the filter must be one without mipmaps; with the default one the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint bound = 0; // made mid-frame, with the frame's framebuffer bound
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, so drawing and reading colour are switched off; otherwise
    // desktop GL 3.3 calls the framebuffer incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

GlRenderer::ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

// Exchanges the GL names and copies no texels. The resolutions stay where they are, so both maps
// must be of one size, as those made with kSettledResolution are.
void GlRenderer::ShadowMap::swap(ShadowMap& other) {
    std::swap(texture, other.texture);
    std::swap(framebuffer, other.framebuffer);
}

void GlRenderer::beginFrame(int width, int height, const Vec3& color) {
    stats_ = {};
    shadowedViews_ = 0;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    frameFramebuffer_ = static_cast<GLuint>(bound);
    // A scissor box or a depth mask left over from earlier drawing would limit the clear below.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::setLightingUniforms(const GlProgram& p, const SceneLighting& l) {
    // The shaders get the direction towards the sun, the reverse of sunDirection, which must not
    // have zero length.
    setVec3(p.uniform("uSunToward"), -glm::normalize(l.sunDirection));
    setVec3(p.uniform("uSunColor"), l.sunColor);
    setVec3(p.uniform("uZenithColor"), l.zenithColor);
    setVec3(p.uniform("uHorizonColor"), l.horizonColor);
    setVec3(p.uniform("uGroundColor"), l.groundColor);
}

void GlRenderer::useMaterial(const GlProgram& program, const Material& m, bool averaged) {
    const Color t = averaged ? textures_.average(m.mainTexture) : Color{};
    glUniform4f(program.uniform("uMaterialColor"), m.color.r * t.r, m.color.g * t.g, m.color.b * t.b,
                m.color.a * t.a);
    glUniform1f(program.uniform("uGloss"), m.gloss);
    // An averaged material has its texture folded into the colour above and is drawn by a program
    // without TEXTURED, so unit 0 can keep what it holds.
    if (averaged || !m.mainTexture) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.get(m.mainTexture));
}

const GlProgram& GlRenderer::litProgram(const Material& material, bool shadowed, bool textured) const {
    return *lit_[litIndex(material.gloss > 0.0f, shadowed, textured)];
}

// Walks the batches twice in the same order: first to pack their instances end to end into one
// buffer, then to draw them. `first` is the running count of instances before the current batch.
// After a batch of 3, the next one starts at instance 3, which is byte 3 * 80 = 240, an
// InstanceData being 20 floats.
void GlRenderer::drawBatches(const DrawList& list, bool lit) {
    staging_.clear();
    for (const DrawList::Batch& b : list.batches())
        for (const DrawList::Instance& i : b.instances) {
            InstanceData& d = staging_.emplace_back();
            std::memcpy(d.model, glm::value_ptr(i.model), sizeof d.model);
            d.tint[0] = i.tint.r, d.tint[1] = i.tint.g, d.tint[2] = i.tint.b, d.tint[3] = i.tint.a;
        }
    // renderShadowMap() has already cleared its map by now, so a pass without visible casters
    // still leaves an empty map and not an old one.
    if (staging_.empty()) return;
    // A new buffer each pass rather than one written in place: the frame before this one, which may
    // still be rasterising, reads the old one. The driver frees it once drawn.
    GLuint instanceBuffer = 0;
    glGenBuffers(1, &instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(InstanceData)),
                 staging_.data(), GL_STREAM_DRAW);

    static const Material fallback("default", {0.8f, 0.8f, 0.8f, 1.0f});
    const GlProgram* current = nullptr;
    std::size_t first = 0;
    for (const DrawList::Batch& b : list.batches()) {
        const GlMeshCache::Entry& mesh = meshes_.bind(b.mesh);
        // glVertexAttribPointer records the buffer bound at the time of the call, and bind() may
        // have bound the mesh's own vertices to upload them.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
        const std::size_t base = first * sizeof(InstanceData);
        // OpenGL 3.3 has no draw call that takes a first instance, so the batch's offset goes into
        // the pointers. The matrix fills locations 4 to 7, a column of 16 bytes each: with base
        // 240, column 2 starts at 272 and the tint, after all 64 bytes, at 304.
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, tint)));
        if (lit) {
            const Material& material = b.material ? *b.material : fallback;
            const bool averaged = b.mesh->averagedTexture && material.mainTexture;
            // With the average standing in, the texture isn't sampled, so the untextured variant
            // is picked.
            const GlProgram& program = litProgram(material, b.shadowed, material.mainTexture && !averaged);
            // Neighbouring batches often differ in material alone, so the program is switched only
            // when it changes, while the material's uniforms are set for each batch.
            if (&program != current) program.use();
            current = &program;
            useMaterial(program, material, averaged);
        }
        const auto count = static_cast<GLsizei>(b.instances.size());
        const auto indexCount = static_cast<std::uint32_t>(mesh.indexCount);
        // Draws the indices from `from` up to but not including `to`; an empty range costs no
        // call.
        const auto drawIndices = [&](std::uint32_t from, std::uint32_t to) {
            to = std::min(to, indexCount); // groups of a mesh whose triangles changed may reach past them
            if (from >= to) return;
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(to - from), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(from * sizeof(std::uint32_t)), count);
            stats_.drawCalls += 1;
            stats_.triangles += b.instances.size() * ((to - from) / 3);
        };
        // Everything but the hidden face groups, in as few runs as they leave.
        std::uint32_t next = 0;
        // Bit g of hiddenFaces hides faceGroups[g], and the groups must be in ascending index
        // order. With 36 indices in six groups of 6 and groups 1 and 2 hidden, group 1 draws 0 to
        // 6 and moves `next` to 12, group 2 finds an empty range and moves it to 18, and the call
        // after the loop draws 18 to 36: two draws, 8 triangles.
        for (std::size_t g = 0; g < b.mesh->faceGroups.size(); ++g) {
            if (!(b.hiddenFaces & (1u << g))) continue;
            const FaceGroup& group = b.mesh->faceGroups[g];
            drawIndices(next, group.firstIndex);
            next = group.firstIndex + group.indexCount;
        }
        drawIndices(next, indexCount);
        stats_.instances += b.instances.size();
        first += b.instances.size();
    }
    // Unbound so that later buffer calls can't alter the last mesh's array. Each pass points the
    // attributes at its own buffer before drawing, so no later draw depends on the one deleted
    // here.
    glBindVertexArray(0);
    glDeleteBuffers(1, &instanceBuffer);
}

void GlRenderer::copyShadow(const ShadowMap& from, const ShadowMap& to, const ShadowTiles::Rect& r) {
    // Drawn rather than blitted: llvmpipe blits on the CPU, after waiting for every frame it has queued,
    // while a draw queues behind the frame still reading `to` and lets it be rasterised meanwhile.
    glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
    // The viewport stays that of the whole map and the scissor alone picks out the rectangle, so
    // texels keep their place. `from` and `to` must be different maps, since GL leaves sampling a
    // texture while drawing into it undefined.
    glViewport(0, 0, to.resolution, to.resolution);
    glScissor(r.x, r.y, r.width, r.height);
    glEnable(GL_SCISSOR_TEST);
    // Depth is written only while the depth test is enabled. GL_ALWAYS then lets the copied depth
    // replace what is there, whether nearer or farther, which is what wipes out the old moving
    // casters.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    depthCopy_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from.texture);
    // A bound sampler object overrides the texture's own settings, so the comparison is off for
    // this draw alone. It has to be unbound afterwards, or material textures on unit 0 would be
    // read through it too.
    glBindSampler(0, rawDepthSampler_);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glDepthFunc(GL_LESS);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::renderShadowMap(const ShadowMap& map, const Mat4& shadowViewProjection, const Vec3& eye,
                                 const std::vector<const DrawItem*>& casters, bool clear,
                                 const ShadowTiles::Rect* rows) {
    list_.clear();
    // With `rows`, casters are culled against that band only, but they are still drawn with the
    // full matrix, so a band lands exactly where drawing the whole map would put it.
    const Frustum frustum(
        rows ? ShadowCoverage::bandViewProjection(shadowViewProjection, *rows, map.resolution)
             : shadowViewProjection);
    for (const DrawItem* item : casters)
        list_.addVisible(*item, frustum, eye, DrawList::Pass::Shadow);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, map.resolution, map.resolution);
    if (rows) {
        // The scissor also confines the clear below, which keeps the bands drawn in earlier
        // frames.
        glScissor(rows->x, rows->y, rows->width, rows->height);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    // Thin parts (flags, leaves of a barrier) must cast from both sides.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, so that surfaces don't shadow themselves
    // through rounding.
    glPolygonOffset(2.0f, 4.0f);
    shadow_.use();
    glUniformMatrix4fv(shadow_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(shadowViewProjection));
    drawBatches(list_, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
}

// Works in a fixed order: finish what the last frame left waiting, redraw the kept map or draw one
// band of its successor, put kept depths back where moving casters were, then draw the moving
// casters. Waiting copies come first because the swap after them relies on `next` being complete.
ShadowView GlRenderer::renderShadows(const View& v, const SceneLighting& lighting,
                                     const std::vector<DrawItem>& items, SettledShadow& settled) {
    const ShadowSphere slice =
        viewSlice(v.view, v.fieldOfView, v.aspect, v.nearClip, lighting.shadowDistance);
    const bool castersChanged = settled.casters.update(items);
    // Bands already drawn into `nextKept` show the old casters, so a move under way has to begin
    // again.
    if (castersChanged) settled.coverage.restartMove();
    // A frame behind, the moving casters go into two maps in turn and the frame samples the one drawn
    // the frame before (see shadowsOneFrameBehind).
    const bool behind = shadowsBehind_;
    const ShadowView keptView = settled.coverage.view(); // what `kept` holds until a swap
    const ShadowCoverage::Plan plan = settled.coverage.update(slice, lighting.sunDirection);
    glDisable(GL_SCISSOR_TEST); // it would clip the copies
    const ShadowTiles::Rect whole{0, 0, kSettledResolution, kSettledResolution};
    if (behind && !settled.otherMap) settled.otherMap = std::make_unique<SettledShadow::MovingMap>();
    // Frames 0, 2, 4 draw into `map` and 1, 3, 5 into `otherMap`; `before` is the other one, drawn
    // the frame before. Without the delay, `map` serves each frame and `before` is null.
    const int current = behind ? settled.frames++ % 2 : 0;
    SettledShadow::MovingMap& moving = current ? *settled.otherMap : settled.map;
    SettledShadow::MovingMap* before = behind ? (current ? &settled.map : settled.otherMap.get()) : nullptr;
    bool restarted = false; // the maps no longer match the kept one
    auto copyBand = [&](const ShadowTiles::Rect& band) {
        copyShadow(settled.nextKept, settled.map.next, band);
        if (behind) copyShadow(settled.nextKept, settled.otherMap->next, band);
    };
    // The band goes into both maps' `next`, since each of them takes up the new area on its own
    // turn. A redraw starts the kept map afresh, so then the waiting band is dropped.
    if (settled.uncopiedBand && !plan.redraw) copyBand(*settled.uncopiedBand);
    settled.uncopiedBand.reset();
    // The move ended last frame and its last band has just been copied. The kept maps change
    // places now, but each moving map swaps only when it is next drawn into: `moving` just below,
    // `before` in the next frame.
    if (settled.swapPending && !plan.redraw) {
        settled.kept.swap(settled.nextKept);
        moving.moved = before->moved = true; // `before` is still sampled this frame, as it was drawn
    }
    settled.swapPending = false;
    if (moving.moved) {
        moving.depth.swap(moving.next);
        moving.moved = false;
        moving.drawnOver.clear(); // the next area's map holds the kept casters alone
    }
    // The kept map is drawn anew in one go here, which makes both moving maps out of date.
    if (castersChanged || plan.redraw) {
        settled.casters.redrawn();
        renderShadowMap(settled.kept, settled.coverage.view().viewProjection, v.position,
                        settled.casters.settled(), true);
        restarted = true;
    }
    // One band of the new area is drawn per frame while the old area stays in use, which spreads
    // the cost of a move.
    if (plan.band) {
        renderShadowMap(settled.nextKept, settled.coverage.nextView().viewProjection, v.position,
                        settled.casters.settled(), true, &*plan.band);
        if (behind)
            settled.uncopiedBand = plan.band;
        else
            copyBand(*plan.band);
    }
    // The view the moving casters are drawn with this frame: the kept map's until it is swapped.
    ShadowView drawView = settled.coverage.view();
    // The plan already has the new area as its view, but the maps drawn and sampled this frame
    // still hold the old one, so the moving casters need the view saved before update().
    if (plan.swap && behind) {
        settled.swapPending = true;
        drawView = keptView;
    } else if (plan.swap) {
        // Without the delay, `next` already has its bands, so the new area is put in use at once.
        // It holds no moving casters, so there are no tiles to put back.
        settled.map.depth.swap(settled.map.next);
        settled.map.drawnOver.clear();
        settled.kept.swap(settled.nextKept);
    }
    if (restarted) {
        // Each map is copied whole on its own next turn, so the flag for `before` waits until the
        // next frame.
        settled.map.whole = true;
        if (before) before->whole = true;
    }
    if (moving.whole) {
        copyShadow(settled.kept, moving.depth, whole);
        moving.whole = false;
    } else {
        // Only the tiles that this map's own moving casters covered are restored. With two maps in
        // turn, that is where they stood two frames ago, which is why each map keeps its own
        // record.
        for (const ShadowTiles::Rect& r : moving.drawnOver.rects())
            copyShadow(settled.kept, moving.depth, r);
    }
    moving.drawnOver.clear();
    // Marked with the same matrix the casters are drawn with below, so that the next turn finds
    // the tiles they touched.
    for (const DrawItem* item : settled.casters.moving())
        moving.drawnOver.mark(drawView.viewProjection, item->center, item->radius);
    // Not cleared: the moving casters go over the kept depths, and the depth test keeps whichever
    // is nearer the sun.
    renderShadowMap(moving.depth, drawView.viewProjection, v.position, settled.casters.moving(), false);
    moving.view = drawView;
    moving.sampleable = true;
    // After a redraw, `before` shows casters or an area that no longer hold, so this frame samples
    // the map it has just drawn. The same happens in the first frame, before the other map has
    // been drawn at all.
    if (restarted && before) before->sampleable = false;
    const SettledShadow::MovingMap& sampled = before && before->sampleable ? *before : moving;
    settled.sampled = &sampled.depth;
    settled.sampledView = sampled.view;
    // This is the area that has shadows now, not the view of the sampled map, which is larger and
    // may be a frame old; that one is in sampledView.
    return shadowAround(slice, lighting.sunDirection, kSettledResolution, kShadowReach);
}

void GlRenderer::drawView(const View& v, const SceneLighting& lighting, const std::vector<DrawItem>& items) {
    const Mat4 viewProjection = v.projection * v.view;
    ShadowView shadowed{Mat4(1.0f), 0.0f};
    // A black sun adds no light for a shadow to take away, so the shadow passes are skipped.
    const bool shadows = lighting.shadows && glm::length(lighting.sunColor) > 0.0f;
    // Only views with shadows take a kept map (a minimap has none).
    const SettledShadow* settled = nullptr;
    if (shadows) {
        // Slots go by order among the shadowed views: with a main view, a minimap without shadows
        // and a second shadowed view, the last one takes slot 1. Keeping that order from frame to
        // frame lets each view find its own kept map again.
        if (shadowedViews_ == settled_.size()) settled_.push_back(std::make_unique<SettledShadow>());
        SettledShadow& kept = *settled_[shadowedViews_++];
        shadowed = renderShadows(v, lighting, items, kept);
        settled = &kept;
        // The shadow passes leave their own framebuffer bound, so that those drawing into the same
        // map share one of llvmpipe's scenes.
        glBindFramebuffer(GL_FRAMEBUFFER, frameFramebuffer_);
    }

    glViewport(v.x, v.y, v.width, v.height);
    // glClear ignores the viewport, so the scissor is what keeps it from wiping the other views.
    glScissor(v.x, v.y, v.width, v.height);
    glEnable(GL_SCISSOR_TEST);
    const Vec3 clear = lighting.sky ? lighting.horizonColor : v.background;
    // The clear bypasses the shaders, so the colour is brightened by a square root here: 0.25 is
    // cleared as 0.5.
    glClearColor(std::sqrt(clear.r), std::sqrt(clear.g), std::sqrt(clear.b), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // The game's axes are left-handed, so outward faces wind clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    list_.clear();
    list_.addVisible(items, Frustum(viewProjection), v.position, DrawList::Pass::Eye,
                     shadows ? &shadowed : nullptr);
    // Near surfaces drawn first let the depth test reject what lies behind them before it is
    // shaded.
    list_.sortNearestFirst();
    // From the maps' clip space to their texture space.
    const Mat4 toTexture = glm::scale(glm::translate(Mat4(1.0f), Vec3(0.5f)), Vec3(0.5f));
    // The lookup has to use the view the sampled map was drawn with, which can be a frame older
    // than the current area. toTexture halves and then shifts, so -1 becomes 0, 0 becomes 0.5 and
    // 1 becomes 1, depth included.
    const Mat4 shadowMatrix = toTexture * (settled ? settled->sampledView.viewProjection : Mat4(1.0f));
    const Mat4 areaMatrix = toTexture * shadowed.viewProjection;
    // Moving the lookup a texel or two along the normal keeps lit faces from shadowing themselves.
    const float texelMetres = settled ? 2.0f * settled->sampledView.radius / kSettledResolution : 0.0f;
    // Uniforms belong to a program, and drawBatches() picks among the variants per batch, so each
    // one is given the view's values beforehand.
    for (const auto& program : lit_) {
        const GlProgram& p = *program;
        p.use();
        glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(p.uniform("uShadowViewProjection"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
        glUniformMatrix4fv(p.uniform("uShadowAreaMatrix"), 1, GL_FALSE, glm::value_ptr(areaMatrix));
        glUniform1f(p.uniform("uShadowNormalOffset"), 1.5f * texelMetres);
        setLightingUniforms(p, lighting);
        glUniform1f(p.uniform("uAmbient"), lighting.ambientIntensity);
        glUniform1f(p.uniform("uFogDensity"), lighting.sky ? lighting.fogDensity : 0.0f);
        setVec3(p.uniform("uCameraPosition"), v.position);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, settled ? settled->sampled->texture : 0);
    drawBatches(list_, true);

    // Drawn last, so that the depth test spares the sky's shading wherever something already
    // stands in front.
    if (lighting.sky) drawSky(v, lighting);
    glDisable(GL_SCISSOR_TEST);
}

// Can also be called without drawView(), so it sets its own viewport and depth state. GL_LEQUAL is
// needed because the sky lies on the far plane, at the very depth the buffer is cleared to, and
// GL_LESS would reject it.
void GlRenderer::drawSky(const View& v, const SceneLighting& lighting) {
    glViewport(v.x, v.y, v.width, v.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.use();
    const Mat4 inverse = glm::inverse(v.projection * v.view);
    glUniformMatrix4fv(sky_.uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    setLightingUniforms(sky_, lighting);
    // Core profile needs a vertex array bound to draw, even though these three vertices read no
    // attributes.
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // glClear obeys the depth mask too, so it is put back for whatever clears next.
    glDepthMask(GL_TRUE);
    stats_.drawCalls += 1;
}

}
