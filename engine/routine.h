#pragma once
// Frame-stepped routines as C++20 coroutines, hosted by a component.
//
//   Routine Blink() { co_await WaitSeconds{0.5f}; ... }
//   StartRoutine(Blink());            // first step runs inside this call
//   co_await NextFrame{};  co_await WaitRealSeconds{0.1f};  co_await EndOfFrame{};
//   co_await WaitUntil{[&] { return done; }};
//   co_await Child();                 // runs a nested routine to its end
#include <exception>
#include <functional>
#include <memory>

#include "engine/coro_compat.h"
#include "engine/object.h"
#include "engine/time.h"

namespace rf {

class Component;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame };

// Shared by every coroutine frame of one started routine (the root and the
// nested ones it awaits). What the frame loop reads for every routine comes first.
struct RoutineState {
    coro::coroutine_handle<> leaf;  // the innermost suspended frame
    WaitKind wait = WaitKind::None;
    int sinceFrame = 0;
    float until = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;
    // Set when a frame hands over to another at once (a nested routine starts
    // or ends): the world resumes the new leaf in the same step. Awaiters never
    // resume frames themselves, so no handle-returning await_suspend is needed.
    bool resumeLeaf = false;
    coro::coroutine_handle<> root;
    Ref<Component> host;
    std::function<bool()> predicate;  // read only while wait is Until
    std::exception_ptr error;
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        coro::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            if (state) state->error = std::current_exception();
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = o.m_handle;
            o.m_handle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    Handle Release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(m_handle); }

    // Awaiting a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    void await_suspend(Handle parent) noexcept {
        auto& child = m_handle.promise();
        child.state = parent.promise().state;
        child.continuation = parent;
        child.state->leaf = m_handle;
        child.state->resumeLeaf = true;
    }
    void await_resume() {}

private:
    Handle m_handle;
};

inline void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (!p.state) return;
    if (!p.state->error && p.continuation) {
        p.state->leaf = p.continuation;
        p.state->resumeLeaf = true;
        return;
    }
    p.state->done = true;  // the root finished, or a failed step ends the whole routine
}

// A started routine; empty once it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : m_state(std::move(s)) {}
    bool IsRunning() const {
        auto s = m_state.lock();
        return s && !s->done && !s->stopped;
    }
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineState> State() const { return m_state.lock(); }
    void Clear() { m_state.reset(); }

private:
    std::weak_ptr<RoutineState> m_state;
};

namespace detail {
// Parks a routine on a wait of a frame or of seconds. Inline: most routines suspend every frame.
inline void Park(RoutineState* s, coro::coroutine_handle<> h, WaitKind kind, float until = 0) {
    s->leaf = h;
    s->wait = kind;
    s->sinceFrame = Time::frameCount;
    s->until = until;
}
void ParkUntilEndOfFrame(RoutineState* s, coro::coroutine_handle<> h);
void ParkUntil(RoutineState* s, coro::coroutine_handle<> h, std::function<bool()> pred);
float GameNow();
float RealNow();
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::Park(h.promise().state, h, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

// Waits in game time: stands still while the time scale is 0.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::Park(h.promise().state, h, WaitKind::GameSeconds, detail::GameNow() + seconds);
    }
    void await_resume() const noexcept {}
};

// Waits in real time, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::Park(h.promise().state, h, WaitKind::RealSeconds, detail::RealNow() + seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after every update.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::ParkUntilEndOfFrame(h.promise().state, h); }
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::ParkUntil(h.promise().state, h, predicate); }
    void await_resume() const noexcept {}
};

}  // namespace rf
