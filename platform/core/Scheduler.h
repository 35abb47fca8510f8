#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Delayed calls by name and timed routines. Both run at the frame's routine step, delayed calls
// first, each group in the order it was scheduled. A delayed call survives its component being
// disabled; a routine dies when its object is destroyed or deactivated.
class Scheduler {
public:
    void invoke(Component& target, const std::string& method, double dueTime);
    void cancelInvokes(const Component& target);
    void destroyLater(GameObject& target, double dueTime);
    // Takes a routine that has already run up to its first wait.
    void adopt(Component& owner, Routine routine, const Time& time);

    // Runs everything due at `time`; what is scheduled while it runs waits for the next frame.
    void run(const Time& time);
    // Drops everything that belongs to dead components (after a scene change or end of frame).
    void prune();

    std::size_t pendingInvokes() const { return invokes_.size(); }
    std::size_t liveRoutines() const { return routines_.size(); }

private:
    struct DelayedCall {
        Ref<Component> target;
        std::string method;
        double due;
    };
    struct DelayedDestroy {
        Ref<GameObject> target;
        double due;
    };
    struct Running {
        Ref<Component> owner;
        Routine routine;
        double due; // game or real time, by wait kind
        long frame; // the frame it last suspended in, for next_frame waits
    };
    static void arm(Running& running, const Time& time);
    static bool due(const Running& running, const Time& time);

    std::vector<DelayedCall> invokes_;
    std::vector<DelayedDestroy> destroys_;
    std::vector<Running> routines_;
};

}
