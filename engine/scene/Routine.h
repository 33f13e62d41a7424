#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

// What a suspended routine waits for. The world resumes it in the matching phase of the frame.
struct RoutineWait {
    enum class enKind : uint8_t { NEXT_FRAME, SECONDS, REAL_SECONDS, END_OF_FRAME, FIXED_STEP };
    enKind kind = enKind::NEXT_FRAME;
    double until = 0.0;         // SECONDS: scaled time; REAL_SECONDS: real time
    int64_t fromFrame = 0;      // first frame in which it may resume
    int64_t fromFixedStep = 0;  // FIXED_STEP: first fixed step after which it may resume
};

// A routine: a C++20 coroutine owned by a component, started with Component::StartRoutine.
//   eng::Routine Blink() { for (;;) { co_await eng::WaitForSeconds(0.5f); Toggle(); } }
// It runs synchronously up to its first co_await, then once per frame phase it waits for.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // game code does not throw
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_{};
};

// Awaitables. Each records its wait in the routine's promise; the scheduler reads it.
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

RoutineAwaiter WaitForNextFrame();
RoutineAwaiter WaitForSeconds(float scaledSeconds);    // follows the time scale
RoutineAwaiter WaitForRealSeconds(float realSeconds);  // ignores the time scale
RoutineAwaiter WaitForEndOfFrame();                    // after drawing, this frame
RoutineAwaiter WaitForFixedStep();                     // after the next fixed step

// Identifies a started routine so it can be stopped; 0 is no routine.
using RoutineId = uint64_t;

}  // namespace eng
