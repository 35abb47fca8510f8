#pragma once

#include "platform/core/Math.h"
#include "platform/core/Texture.h"

#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

namespace engine {

// Textures on the GPU, uploaded on first use and again whenever their version changes.
class GlTextureCache {
public:
    enum class Sampling {
        // The 3D scene's: sRGB, from the nearest mipmap level (half the cost of blending two for a
        // software rasteriser), repeating.
        Scene,
        // The UI's: stored as authored, because the UI is drawn straight into the window's colours;
        // no mipmaps, clamped at the edges.
        Interface,
    };

    explicit GlTextureCache(Sampling sampling = Sampling::Scene);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture's name, current; a plain white one for null.
    GLuint get(const std::shared_ptr<Texture>& texture);
    // The texture's average colour as the scene's shaders read it (linear for Scene sampling), from its
    // current pixels; white for null.
    Color average(const std::shared_ptr<Texture>& texture);
    int uploads() const { return uploads_; }

private:
    struct Entry {
        GLuint name = 0;
        int version = -1;
        Color average{1.0f, 1.0f, 1.0f, 1.0f};
        std::shared_ptr<Texture> texture; // held, so its address is never taken by another texture
    };
    Entry& current(const std::shared_ptr<Texture>& texture);
    void upload(GLuint name, int width, int height, const void* pixels) const;

    Sampling sampling_;
    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    int uploads_ = 0;
};

}
