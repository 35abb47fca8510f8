#include "app/FramePresenter.h"

#include <cstdint>

namespace {

void waitFor(GLsync& sync) {
    if (!sync) return;
    glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, UINT64_MAX);
    glDeleteSync(sync);
    sync = nullptr;
}

// A context sharing `drawing`'s objects, or null. Switching to it must not flush `drawing`: a flush
// would queue the frame just drawn ahead of the copy of the one before, and showing it would wait for
// both (through EGL the request is ignored, so there is no overlap to be had there).
SDL_GLContext showingContext(SDL_Window* window, SDL_GLContext drawing, bool vsync) {
    GLint release = GL_CONTEXT_RELEASE_BEHAVIOR_FLUSH;
    glGetIntegerv(GL_CONTEXT_RELEASE_BEHAVIOR, &release);
    if (release != GL_NONE) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext showing = SDL_GL_CreateContext(window); // current once made
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (showing && vsync) SDL_GL_SetSwapInterval(1);
    SDL_GL_MakeCurrent(window, drawing);
    return showing;
}

}

FramePresenter::FramePresenter(SDL_Window* window, SDL_GLContext drawing, bool overlap, bool vsync)
    : window_(window), drawing_(drawing),
      showing_(overlap ? showingContext(window, drawing, vsync) : nullptr),
      handover_(*this, showing_ != nullptr) {
    if (!showing_) return;
    SDL_GL_MakeCurrent(window_, showing_);
    glGenFramebuffers(1, &showingFramebuffer_);
    SDL_GL_MakeCurrent(window_, drawing_);
}

FramePresenter::~FramePresenter() {
    if (!showing_) return;
    handover_.stop();
    SDL_GL_MakeCurrent(window_, showing_);
    glDeleteFramebuffers(1, &showingFramebuffer_);
    SDL_GL_MakeCurrent(window_, drawing_);
    SDL_GL_DeleteContext(showing_);
    for (Target& t : targets_) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FramePresenter::bind(int target) {
    if (target == FrameHandover::kWindow) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    Target& t = targets_[target];
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    if (t.width == width && t.height == height) return;
    // A new size (the first frame, a resize): the target is not in flight, its frame was shown.
    t.width = width;
    t.height = height;
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
}

void FramePresenter::submit(int target) {
    targets_[target].drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush(); // hands the frame to the rasteriser threads
}

void FramePresenter::show(int target) {
    if (target == FrameHandover::kWindow) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    Target& t = targets_[target];
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    SDL_GL_MakeCurrent(window_, showing_);
    waitFor(t.drawn);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, showingFramebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // After a resize the frame drawn before it is stretched to the new size, once.
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      t.width == width && t.height == height ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    // The target is drawn into again next frame: the copy out of it must be done by then.
    glFinish();
    SDL_GL_MakeCurrent(window_, drawing_);
}

void FramePresenter::discard(int target) {
    waitFor(targets_[target].drawn);
}
