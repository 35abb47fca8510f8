#pragma once

// The order in which frames pass through two offscreen targets so that a software rasteriser works on
// one frame while the next is stepped and drawn: frame N is drawn into one target and handed over
// without waiting, then frame N-1, in the other target, is shown once its rasterising is done. The
// picture on screen is one frame behind the step. A target is drawn into again only after the frame it
// held was shown. Where targets cannot be shown (no second context) every frame is drawn straight into
// the window and shown at once.
class FrameHandover {
public:
    // The window's own framebuffer, for frames that are not handed over.
    static constexpr int kWindow = -1;

    // What the hand-over asks of the graphics side.
    struct Targets {
        virtual ~Targets() = default;
        // Makes `target` the framebuffer the next frame is drawn into, sized to the window.
        virtual void bind(int target) = 0;
        // The frame in `target` is drawn: starts its rasterising and returns at once.
        virtual void submit(int target) = 0;
        // Waits until the frame in `target` is rasterised and puts it on screen.
        virtual void show(int target) = 0;
        // Waits until the frame in `target` is rasterised and lets it go unseen.
        virtual void discard(int target) = 0;
    };

    FrameHandover(Targets& targets, bool overlapped) : targets_(targets), overlapped_(overlapped) {}
    FrameHandover(const FrameHandover&) = delete;
    FrameHandover& operator=(const FrameHandover&) = delete;

    bool overlapped() const { return overlapped_; }
    // Binds the target of the frame about to be drawn.
    void begin();
    // The frame is drawn: hands it over and shows the one before it.
    void end();
    // Lets the frame still waiting to be shown go (the window closing).
    void stop();
    // The target the current (or next) frame is drawn into.
    int drawing() const { return overlapped_ ? drawing_ : kWindow; }
    // The target whose frame waits to be shown, or kWindow when none does.
    int waiting() const { return waiting_; }

private:
    Targets& targets_;
    bool overlapped_;
    int drawing_ = 0;
    int waiting_ = kWindow;
};
