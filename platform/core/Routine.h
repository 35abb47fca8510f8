#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a suspended routine waits for. The scheduler turns the relative wait into a due time when
// the routine suspends.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds } kind = Kind::NextFrame;
    float seconds = 0.0f;
};

// A timed routine: a C++20 coroutine that waits with `co_await seconds(x)`, `co_await next_frame()`
// or `co_await realtime_seconds(x)`. Start it with Component::StartCoroutine; it then belongs to
// the world's scheduler and dies with its component's object.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs the body until its next wait or its end.
    void resume() {
        if (!done()) handle_.resume();
    }
    const RoutineWait& wait() const { return handle_.promise().wait; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = wait; }
    void await_resume() const noexcept {}
};

// Waits `s` seconds of game time (scaled by timeScale).
inline RoutineAwaiter seconds(float s) {
    return {{RoutineWait::Kind::GameSeconds, s}};
}
// Waits `s` seconds of unscaled time.
inline RoutineAwaiter realtime_seconds(float s) {
    return {{RoutineWait::Kind::RealSeconds, s}};
}
// Waits until the routine step of the next frame.
inline RoutineAwaiter next_frame() {
    return {{RoutineWait::Kind::NextFrame, 0.0f}};
}

}
