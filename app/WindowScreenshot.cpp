#include "app/WindowScreenshot.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <stb_image_write.h>
#include <vector>

bool writeScreenshot(const std::string& file, int width, int height, std::string& error) {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    // The frame's own framebuffer: the window's back buffer, or the target it is shown from later.
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
    glReadBuffer(drawn ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL counts rows from the bottom, PNG from the top; and nothing on screen is see-through.
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = &pixels[static_cast<std::size_t>(height - 1 - y) * rowBytes];
        std::uint8_t* to = &flipped[static_cast<std::size_t>(y) * rowBytes];
        for (std::size_t i = 0; i < rowBytes; i += 4) {
            to[i] = from[i], to[i + 1] = from[i + 1], to[i + 2] = from[i + 2], to[i + 3] = 255;
        }
    }
    if (stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(rowBytes)))
        return true;
    error = "cannot write " + file;
    return false;
}
