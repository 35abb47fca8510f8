/*
 * Keeps one vertex array with its vertex and index buffers for each mesh, created at first use and
 * refilled when the mesh's version changes.
 */
#include "platform/render/GlMeshCache.h"

#include <cstddef>

namespace engine {

GlMeshCache::~GlMeshCache() {
    // Deleting needs the OpenGL context that made these objects to be current.
    for (auto& [mesh, e] : entries_) {
        glDeleteVertexArrays(1, &e.vertexArray);
        glDeleteBuffers(1, &e.vertexBuffer);
        glDeleteBuffers(1, &e.indexBuffer);
    }
}

const GlMeshCache::Entry& GlMeshCache::bind(const std::shared_ptr<const Mesh>& mesh) {
    Entry& e = entries_[mesh.get()];
    // OpenGL never hands out the name 0, so 0 marks an entry whose objects are not made yet.
    if (!e.vertexArray) {
        e.mesh = mesh;
        glGenVertexArrays(1, &e.vertexArray);
        glGenBuffers(1, &e.vertexBuffer);
        glGenBuffers(1, &e.indexBuffer);
    }
    // Bound before the uploads because the index buffer binding and the attribute layout are
    // recorded in the bound vertex array.
    glBindVertexArray(e.vertexArray);
    if (e.version == mesh->version) return e;

    e.version = mesh->version;
    e.indexCount = static_cast<GLsizei>(mesh->indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);

    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // With a vertex buffer bound, OpenGL takes this pointer argument as a byte offset into it.
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE scales the bytes to 0 to 1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    // Attributes 4 to 8 advance once per instance, not per vertex. Their pointers are not set
    // here, so a draw needs them set while this vertex array is bound.
    for (GLuint i = 4; i <= 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    return e;
}

}
