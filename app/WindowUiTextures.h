#pragma once

#include "platform/core/Texture.h"

#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

// The UI's pictures on the GPU, stored as they are authored (not as sRGB, unlike the 3D scene's
// textures, because the UI is drawn straight into the window's colours), uploaded on first use and
// again whenever a texture's version changes. Needs the window's GL context.
class WindowUiTextures {
public:
    WindowUiTextures() = default;
    ~WindowUiTextures();
    WindowUiTextures(const WindowUiTextures&) = delete;
    WindowUiTextures& operator=(const WindowUiTextures&) = delete;

    // The texture's GL name, current.
    GLuint get(const std::shared_ptr<engine::Texture>& texture);

private:
    struct Entry {
        GLuint name = 0;
        int version = -1;
        std::shared_ptr<engine::Texture> texture; // held, so its address is never reused meanwhile
    };
    std::unordered_map<const engine::Texture*, Entry> entries_;
};
