#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended timed sequence is waiting for.
struct Wait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, FixedStep, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;  // for GameSeconds / RealSeconds: how long, from the moment of the wait
    std::function<bool()> until;
};

// A timed sequence: a C++20 coroutine started with Behaviour::StartCoroutine, which
// runs it at once up to its first wait and then resumes it from the frame loop.
class Coroutine {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr failure;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits in scaled game time; frozen while the time scale is 0.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {Wait{Wait::Kind::GameSeconds, seconds, {}}};
}
// Waits in real time; goes on while the time scale is 0.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {Wait{Wait::Kind::RealSeconds, seconds, {}}};
}
inline detail::WaitAwaiter NextFrame() { return {Wait{Wait::Kind::NextFrame, 0.0, {}}}; }
inline detail::WaitAwaiter WaitForFixedUpdate() { return {Wait{Wait::Kind::FixedStep, 0.0, {}}}; }
// Checked once per frame, from the frame after the wait began.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Until, 0.0, std::move(condition)}};
}

}  // namespace engine
