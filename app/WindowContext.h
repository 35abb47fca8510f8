#pragma once

#include "app/FramePresenter.h"

#include <SDL2/SDL.h>
#include <memory>
#include <stdexcept>

// The game's window: SDL with an OpenGL 3.3 core context (multisampled where the system allows) and
// Dear ImGui bound to both. With no display at all it draws through SDL's offscreen driver. Throws
// NoWindow, saying why, when no window or context can be had. One at a time per process. With
// `overlapFrames`, on a software rasteriser that allows it, each frame is shown one frame late and
// rasterised while the next is drawn (FramePresenter).
class WindowContext {
public:
    struct NoWindow : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    WindowContext(int width, int height, bool fullScreen, bool overlapFrames = false);
    ~WindowContext();
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;

    // True when buffer swaps wait for the display, so the loop need not pace itself.
    bool vsync() const { return vsync_; }
    void drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
    void setFullScreen(bool on);
    // Leaves full screen and sizes the window to `width` x `height` points.
    void setWindowed(int width, int height);
    // The resolution of the display the window is on.
    void displaySize(int& width, int& height) const;
    void setCursorLocked(bool locked);

    // True when frames are shown one frame late, overlapped with drawing the next.
    bool overlapped() const { return presenter_->overlapped(); }
    // Binds the framebuffer the frame is drawn into and begins ImGui's frame; after the world's frame,
    // end ImGui's (drawing the overlay), then present.
    void beginFrame();
    void endOverlay(int width, int height);
    void present() { presenter_->end(); }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
    bool cursorLocked_ = false;
    std::unique_ptr<FramePresenter> presenter_;
};
