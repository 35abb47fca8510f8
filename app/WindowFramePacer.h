#pragma once

// Holds frames to a steady rate where the display gives no vsync. Frame starts are scheduled one
// interval apart, so sleeping a little too long once does not slow the game down; after a stall of
// more than a frame the schedule starts again from now instead of rushing to catch up.
class WindowFramePacer {
public:
    explicit WindowFramePacer(double framesPerSecond) : interval_(1.0 / framesPerSecond) {}

    // Called when a frame is done, with the clock now (steady seconds): how long to wait before
    // starting the next one.
    double wait(double now);

private:
    double interval_;
    double next_ = -1.0; // when the next frame is due to start
};
