/*
 * Gives each UI texture one GL name, kept with the version last uploaded. The pixels go up again
 * only when that version differs, and the destructor deletes the names.
 */
#include "app/WindowUiTextures.h"

WindowUiTextures::~WindowUiTextures() {
    for (auto& [texture, e] : entries_)
        glDeleteTextures(1, &e.name);
}

GLuint WindowUiTextures::get(const std::shared_ptr<engine::Texture>& texture) {
    Entry& e = entries_[texture.get()];
    if (!e.name) {
        e.texture = texture;
        glGenTextures(1, &e.name);
    }
    if (e.version != texture->version) {
        e.version = texture->version;
        glBindTexture(GL_TEXTURE_2D, e.name);
        // Rows are read without padding, whatever alignment earlier GL calls left set.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels.data());
        // Only level 0 is uploaded, and GL's default minifying filter would need mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return e.name;
}
