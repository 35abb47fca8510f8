#pragma once

#include "platform/render/Mesh.h"

#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

namespace engine {

// Meshes on the GPU, uploaded on first use and again whenever their version changes. Each vertex
// array also carries the per-instance attributes, pointed at the instance buffer by the renderer.
class GlMeshCache {
public:
    struct Entry {
        GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
        int version = -1;
        std::shared_ptr<const Mesh> mesh; // held, so its address is never taken by another mesh
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh's arrays, current and bound.
    const Entry& bind(const std::shared_ptr<const Mesh>& mesh);

private:
    std::unordered_map<const Mesh*, Entry> entries_;
};

}
