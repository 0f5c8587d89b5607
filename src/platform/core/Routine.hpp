#pragma once

#include <coroutine>
#include <exception>

namespace drovix {

// A timed routine: a coroutine whose steps are separated by `co_await wait(seconds)` (scaled time;
// `wait(0)` is the next frame).
class Routine {
public:
    struct promise_type {
        float waitSeconds = 0.0f;
        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const noexcept { h.promise().waitSeconds = seconds; }
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = other.handle_;
            other.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { reset(); }

    // Runs to the next wait; returns false when the routine has finished.
    bool resume() {
        handle_.resume();
        return !handle_.done();
    }
    float waitSeconds() const { return handle_.promise().waitSeconds; }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

inline Routine::Wait wait(float seconds) { return {seconds}; }

} // namespace drovix
