#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Actions other threads hand over to the frame thread. Any thread may post; the world runs them at
// one fixed point of its frame (see World::step), in the order they were posted. This is the only
// way a report from another thread reaches game code.
class MainThreadQueue {
public:
    void post(std::function<void()> action);
    // Runs what was posted before the call; whatever those actions post waits for the next drain.
    void drain();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}
