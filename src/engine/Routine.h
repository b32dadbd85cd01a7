#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Coroutine.h"

namespace eng {

// Identifies a started routine or timed call; reads as not running once it has ended or stopped.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsEmpty() const { return generation == 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind {
    None,
    ScaledSeconds,
    RealSeconds,
    NextFrame,
    FixedStep,
    EndOfFrame,
    Until,
    RoutineEnd,
    Child
};

class Routine;

// What a suspended routine asked to wait for; the scheduler turns it into a deadline.
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> predicate;
    RoutineHandle awaited;
    std::unique_ptr<Routine> child;
};

// The return type of every routine: `Routine DoBlink() { co_await WaitSeconds{0.5f}; ... }`.
// Routines are written as member functions of a component, which owns them while they run.
class Routine {
public:
    struct promise_type {
        WaitRequest request;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        template <typename Awaitable>
        Awaitable&& await_transform(Awaitable&& awaitable) noexcept {
            return std::forward<Awaitable>(awaitable);
        }
        struct ChildAwaiter;
        ChildAwaiter await_transform(Routine&& child) noexcept;
    };
    using Coroutine = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            coroutine_ = std::exchange(other.coroutine_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(coroutine_); }
    Coroutine Release() { return std::exchange(coroutine_, {}); }

private:
    explicit Routine(Coroutine coroutine) : coroutine_(coroutine) {}
    void Reset() {
        if (coroutine_) {
            coroutine_.destroy();
            coroutine_ = {};
        }
    }

    Coroutine coroutine_;
};

// Awaitables. Each records its request in the promise; the scheduler decides when to resume.
namespace detail {
struct RequestAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitSeconds : detail::RequestAwaiter {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Coroutine h) noexcept {
        h.promise().request.kind = WaitKind::ScaledSeconds;
        h.promise().request.seconds = seconds;
    }
};

struct WaitRealSeconds : detail::RequestAwaiter {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Coroutine h) noexcept {
        h.promise().request.kind = WaitKind::RealSeconds;
        h.promise().request.seconds = seconds;
    }
};

struct NextFrame : detail::RequestAwaiter {
    void await_suspend(Routine::Coroutine h) noexcept {
        h.promise().request.kind = WaitKind::NextFrame;
    }
};

struct NextFixedStep : detail::RequestAwaiter {
    void await_suspend(Routine::Coroutine h) noexcept {
        h.promise().request.kind = WaitKind::FixedStep;
    }
};

struct EndOfFrame : detail::RequestAwaiter {
    void await_suspend(Routine::Coroutine h) noexcept {
        h.promise().request.kind = WaitKind::EndOfFrame;
    }
};

// Polled once per frame after Update; resumes in the first frame the predicate holds.
struct WaitUntil : detail::RequestAwaiter {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Routine::Coroutine h) noexcept {
        h.promise().request.kind = WaitKind::Until;
        h.promise().request.predicate = std::move(predicate);
    }
};

struct WaitWhile : detail::RequestAwaiter {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Routine::Coroutine h) noexcept {
        h.promise().request.kind = WaitKind::Until;
        h.promise().request.predicate = [p = std::move(predicate)] { return !p(); };
    }
};

// Waits for another, already started routine to end.
struct WaitRoutine : detail::RequestAwaiter {
    RoutineHandle routine;
    explicit WaitRoutine(RoutineHandle r) : routine(r) {}
    void await_suspend(Routine::Coroutine h) noexcept {
        h.promise().request.kind = WaitKind::RoutineEnd;
        h.promise().request.awaited = routine;
    }
};

struct Routine::promise_type::ChildAwaiter : detail::RequestAwaiter {
    std::unique_ptr<Routine> child;
    void await_suspend(Routine::Coroutine h) noexcept {
        h.promise().request.kind = WaitKind::Child;
        h.promise().request.child = std::move(child);
    }
};

// `co_await DoOther();` starts the child under the same owner and resumes when it ends;
// stopping the parent stops the child.
inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(
    Routine&& child) noexcept {
    ChildAwaiter awaiter;
    awaiter.child = std::make_unique<Routine>(std::move(child));
    return awaiter;
}

}  // namespace eng
