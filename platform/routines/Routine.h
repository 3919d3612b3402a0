#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Orvel {

class RoutineScheduler;

// Names a started routine. Empty when starting was refused. Awaiting it waits for its end.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsValid() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;

    // True while the routine has not ended.
    bool IsRunning() const;

    auto operator co_await() const;
};

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Until, While, EndOfFrame, Routine };

struct WaitState {
    WaitKind kind = WaitKind::None;
    uint64_t frame = 0;     // frame in which the wait began
    double untilTime = 0;   // for Seconds: scaled time at which it is over
    const std::function<bool()>* condition = nullptr;
    RoutineHandle child;
};

namespace detail {
void BeginWait(WaitState& wait, WaitKind kind, double seconds = 0, const std::function<bool()>* condition = nullptr,
               RoutineHandle child = {});
}

// The return type of a routine body: `Routine Blink() { co_await Seconds(0.2f); ... }`.
class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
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
    Handle handle_;
};

// Wait objects. Each can be made once and awaited again in a loop.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise().wait, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame after this much scaled time has passed.
struct Seconds {
    float seconds = 0;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise().wait, WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the condition is true (checked once per frame).
struct Until {
    std::function<bool()> condition;
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise().wait, WaitKind::Until, 0, &condition);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the condition is false (checked once per frame).
struct While {
    std::function<bool()> condition;
    explicit While(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise().wait, WaitKind::While, 0, &condition);
    }
    void await_resume() const noexcept {}
};

// Resumes after the current frame has been drawn, in the same frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise().wait, WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

struct RoutineAwaiter {
    RoutineHandle child;
    bool await_ready() const { return !child.IsRunning(); }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise().wait, WaitKind::Routine, 0, nullptr, child);
    }
    void await_resume() const noexcept {}
};

inline auto RoutineHandle::operator co_await() const { return RoutineAwaiter{*this}; }

}  // namespace Orvel
