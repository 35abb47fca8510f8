#pragma once

#include "app/FrameHandover.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

// Shows the window's frames one frame late, so that Mesa's llvmpipe rasterises frame N on its own
// threads while the main thread steps and draws frame N+1. The rasteriser threads work the frames in
// the order they were flushed, and showing the window's buffer waits for every frame its context has
// queued; so frames are drawn in the window's context into two offscreen targets, and a second context
// sharing its objects only copies a finished target into the window and swaps. Where that context
// cannot be had (or switching to it would flush the first), or it is not asked for, frames are drawn
// into the window and swapped at once.
class FramePresenter final : private FrameHandover::Targets {
public:
    // `drawing` is the window's current context; with `overlap` a second one is made for showing.
    FramePresenter(SDL_Window* window, SDL_GLContext drawing, bool overlap, bool vsync);
    // Waits for a frame in flight and leaves the drawing context current.
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    bool overlapped() const { return handover_.overlapped(); }
    // Binds the framebuffer the frame is drawn into: the screenshot reads it before `end`.
    void begin() { handover_.begin(); }
    void end() { handover_.end(); }

private:
    struct Target {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        GLsync drawn = nullptr;
    };
    void bind(int target) override;
    void submit(int target) override;
    void show(int target) override;
    void discard(int target) override;

    SDL_Window* window_;
    SDL_GLContext drawing_;
    SDL_GLContext showing_ = nullptr;
    GLuint showingFramebuffer_ = 0; // in `showing_`: framebuffers are not shared between contexts
    Target targets_[2];
    FrameHandover handover_;
};
