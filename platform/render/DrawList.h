#pragma once

#include "platform/core/Math.h"
#include "platform/render/DrawItem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Frustum;
class Material;
class Mesh;
struct ShadowView;

// What one pass draws, grouped so that every renderer of the same mesh and material is one
// instanced draw (the crowd's heads are one draw, its shirts another).
class DrawList {
public:
    struct Instance {
        Mat4 model;
        Color tint;
        float distance; // metres from the eye to its middle
    };
    struct Batch {
        std::shared_ptr<Mesh> mesh;
        const Material* material; // null: the renderer's plain default
        std::vector<Instance> instances;
        float distance; // the least of its instances'
        bool shadowed;  // some instance may lie where the sun's shadows reach
        // Bit i set: the mesh's face group i is seen by none of the instances and is not drawn.
        std::uint32_t hiddenFaces = 0;
    };
    // Who the list is for: an eye sees only what faces it; the sun's shadow maps need every caster whole.
    enum class Pass { Eye, Shadow };

    void clear();
    void add(const std::shared_ptr<Mesh>& mesh, const Material* material, const Mat4& model,
             const Color& tint, float distance = 0.0f, bool shadowed = false, std::uint32_t hiddenFaces = 0);
    // Adds the items that `frustum` may see and that are not too small to matter from `eye` (a radius
    // under kSmallest of the distance: a few pixels); for the shadow pass, only those that cast shadows.
    // Each item is drawn with the mesh that suits its distance from `eye` (see Mesh::lowDetail). For
    // the eye's pass, the mesh's face groups that `eye` stands behind are left out. Items that reach
    // into `shadowArea` go into batches of their own, drawn with shadow lookups.
    void addVisible(const std::vector<DrawItem>& items, const Frustum& frustum, const Vec3& eye, Pass pass,
                    const ShadowView* shadowArea = nullptr);
    void addVisible(const DrawItem& item, const Frustum& frustum, const Vec3& eye, Pass pass,
                    const ShadowView* shadowArea = nullptr);

    static constexpr float kSmallest = 0.003f;

    // Puts the batches, and the instances in each, nearest first: what is drawn first hides what lies
    // behind it, whose pixels the depth test then skips before they are shaded. Measured to their
    // middles, so that wide ground, which everything else stands in front of, comes late.
    void sortNearestFirst();

    // In the order each mesh and material pair first appeared, unless sorted since.
    const std::vector<Batch>& batches() const { return batches_; }
    std::size_t instanceCount() const;

private:
    struct Key {
        const Mesh* mesh;
        const Material* material;
        bool shadowed;
        std::uint32_t hiddenFaces;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    std::vector<Batch> batches_;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
};

}
