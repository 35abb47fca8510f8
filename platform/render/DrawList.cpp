/*
 * Collects what a pass draws into instanced batches. addVisible() culls an item, picks its level
 * of detail and works out its flags, then add() files it under the batch with the same mesh,
 * material and flags. The index maps such a key to a position in the batch list, so whatever
 * reorders or empties that list must clear the index too.
 */
#include "platform/render/DrawList.h"

#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <functional>

namespace engine {

std::size_t DrawList::KeyHash::operator()(const Key& k) const {
    const std::size_t a = std::hash<const void*>()(k.mesh);
    // The shadow flag takes bit 0 and the face mask moves up by one: mask 5 with shadows gives 11.
    const std::size_t flags = (k.shadowed ? 1u : 0u) | (std::size_t{k.hiddenFaces} << 1);
    return a ^ (std::hash<const void*>()(k.material) + flags + 0x9e3779b9 + (a << 6) + (a >> 2));
}

void DrawList::clear() {
    batches_.clear();
    index_.clear();
}

void DrawList::add(const std::shared_ptr<Mesh>& mesh, const Material* material, const Mat4& model,
                   const Color& tint, float distance, bool shadowed, std::uint32_t hiddenFaces) {
    // The position offered is the one a new batch is about to take; if the key exists, try_emplace
    // ignores it and returns the old position.
    auto [it, added] = index_.try_emplace(Key{mesh.get(), material, shadowed, hiddenFaces}, batches_.size());
    if (added) batches_.push_back({mesh, material, {}, distance, shadowed, hiddenFaces});
    Batch& b = batches_[it->second];
    b.instances.push_back({model, tint, distance});
    b.distance = std::min(b.distance, distance);
}

void DrawList::sortNearestFirst() {
    const auto nearer = [](const auto& a, const auto& b) { return a.distance < b.distance; };
    for (Batch& b : batches_)
        std::sort(b.instances.begin(), b.instances.end(), nearer);
    std::stable_sort(batches_.begin(), batches_.end(), nearer);
    index_.clear(); // the positions it holds are gone; what is added next starts a batch of its own
}

void DrawList::addVisible(const std::vector<DrawItem>& items, const Frustum& frustum, const Vec3& eye,
                          Pass pass, const ShadowView* shadowArea) {
    for (const DrawItem& item : items)
        if (pass == Pass::Eye || item.renderer->castShadows) addVisible(item, frustum, eye, pass, shadowArea);
}

void DrawList::addVisible(const DrawItem& item, const Frustum& frustum, const Vec3& eye, Pass pass,
                          const ShadowView* shadowArea) {
    const float distance = glm::length(item.center - eye);
    // At 100 metres, anything with a radius under 0.3 is dropped.
    if (item.radius < kSmallest * distance) return;
    if (!frustum.intersectsSphere(item.center, item.radius)) return;
    const std::shared_ptr<Mesh>* mesh = &item.renderer->mesh;
    // Steps down through coarser meshes until one suits the distance. A limit of 0 ends the chain,
    // and a null next mesh means nothing is drawn past that limit.
    while ((*mesh)->lowDetailBeyond > 0.0f && distance > (*mesh)->lowDetailBeyond) {
        mesh = &(*mesh)->lowDetail;
        if (!*mesh) return;
    }
    const bool shadowed = shadowArea && shadowArea->reaches(item.center, item.radius);
    std::uint32_t hidden = 0;
    const std::vector<FaceGroup>& groups = (*mesh)->faceGroups;
    if (pass == Pass::Eye && !groups.empty()) {
        // The eye is brought into the mesh's own space, where the face groups are tested, so the
        // groups need no transforming for each instance.
        const Vec3 localEye = Vec3(glm::inverse(item.model) * Vec4(eye, 1.0f));
        for (std::size_t i = 0; i < groups.size(); ++i)
            if (!groups[i].seenFrom(localEye)) hidden |= 1u << i;
    }
    // The mask is part of the batch key, so instances that hide different face groups never share
    // a draw.
    add(*mesh, item.renderer->material.get(), item.model, item.renderer->tint, distance, shadowed, hidden);
}

std::size_t DrawList::instanceCount() const {
    std::size_t n = 0;
    for (const Batch& b : batches_)
        n += b.instances.size();
    return n;
}

}
