#include "platform/render/GlTextureCache.h"

namespace engine {

void GlTextureCache::upload(GLuint name, int width, int height, const void* pixels) const {
    const bool scene = sampling_ == Sampling::Scene;
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, scene ? GL_SRGB8_ALPHA8 : GL_RGBA8, width, height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels);
    if (scene) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, scene ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = scene ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GlTextureCache::GlTextureCache(Sampling sampling) : sampling_(sampling) {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    upload(white_, 1, 1, white);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, e] : entries_)
        glDeleteTextures(1, &e.name);
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::get(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return white_;
    Entry& e = entries_[texture.get()];
    if (!e.name) {
        e.texture = texture;
        glGenTextures(1, &e.name);
    }
    if (e.version != texture->version) {
        e.version = texture->version;
        upload(e.name, texture->width, texture->height, texture->pixels().data());
        ++uploads_;
    }
    return e.name;
}

}
