/*
 * Turns a running due time into the sleep before each frame.
 */
#include "app/WindowFramePacer.h"

double WindowFramePacer::wait(double now) {
    if (next_ < 0.0 || now - next_ > interval_) next_ = now;
    const double waitFor = next_ > now ? next_ - now : 0.0;
    next_ += interval_;
    return waitFor;
}
