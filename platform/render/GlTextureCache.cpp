/*
 * Turns textures into GL names, uploading pixels only when needed. Both lookups answer null or
 * zero-sized textures with white, and pass the rest to one shared step that creates the GL texture
 * on first use, then compares versions. A changed version uploads the pixels and recomputes the
 * average together, so name and average describe the same content. A current GL context is needed
 * from construction to destruction.
 */
#include "platform/render/GlTextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float fromSrgb(std::uint8_t byte) {
    const float c = static_cast<float>(byte) / 255.0f;
    // Undoes the sRGB curve: byte 128 is 0.502 as stored and about 0.216 in linear light.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Decodes before summing, because averaging encoded values would come out too dark. Alpha is never
// sRGB-encoded, so it is only scaled. With no pixels the divisor is held at 1 and the result is
// all zeros.
Color meanColour(const std::vector<std::uint8_t>& pixels, bool srgb) {
    double sum[4] = {0.0, 0.0, 0.0, 0.0};
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c)
            sum[c] += srgb ? fromSrgb(pixels[i + c]) : static_cast<float>(pixels[i + c]) / 255.0f;
        sum[3] += static_cast<float>(pixels[i + 3]) / 255.0f;
    }
    const double n = static_cast<double>(std::max<std::size_t>(pixels.size() / 4, 1));
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n),
            static_cast<float>(sum[3] / n)};
}
}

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

GlTextureCache::Entry& GlTextureCache::current(const std::shared_ptr<Texture>& texture) {
    Entry& e = entries_[texture.get()];
    // A new entry has no name and version -1, so a texture whose version starts at 0 is uploaded
    // on its first use.
    if (!e.name) {
        e.texture = texture;
        glGenTextures(1, &e.name);
    }
    if (e.version != texture->version) {
        e.version = texture->version;
        upload(e.name, texture->width, texture->height, texture->pixels().data());
        e.average = meanColour(texture->pixels(), sampling_ == Sampling::Scene);
        ++uploads_;
    }
    return e;
}

GLuint GlTextureCache::get(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return white_;
    return current(texture).name;
}

Color GlTextureCache::average(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return {1.0f, 1.0f, 1.0f, 1.0f};
    return current(texture).average;
}

}
