#include "platform/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        due.swap(pending_);
    }
    // Run outside the lock: an action may post again, and posting threads never wait on game code.
    for (auto& action : due)
        action();
}

}
