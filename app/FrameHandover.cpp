/*
 * With overlap, drawing_ alternates between targets 0 and 1: after end(), waiting_ names the frame
 * just submitted and drawing_ the other target.
 */
#include "app/FrameHandover.h"

void FrameHandover::begin() {
    targets_.bind(drawing());
}

void FrameHandover::end() {
    if (!overlapped_) {
        targets_.show(kWindow);
        return;
    }
    if (waiting_ != kWindow) targets_.show(waiting_);
    targets_.submit(drawing_);
    waiting_ = drawing_;
    drawing_ = 1 - drawing_;
}

void FrameHandover::stop() {
    if (waiting_ != kWindow) targets_.discard(waiting_);
    waiting_ = kWindow;
}
