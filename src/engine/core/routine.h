#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/ref.h"

// A routine is a coroutine that the frame loop resumes:
//
//     Routine Banner::blink(int times) {          // arguments by value: the caller is gone by the first resume
//         for (int i = 0; i < times; ++i) {
//             co_await waitSeconds(0.5f);
//             co_await flash();                   // another routine, run in place; its errors arrive here
//         }
//     }
//     m_blink = startRoutine(blink(3));
//
// A lambda's captures do not live in the coroutine: start one with startRoutine([=]() -> Routine { ... }), uncalled.

namespace engine {

struct RoutineState;

/// Something to co_await. A class becomes awaitable with `Wait operator co_await() const`.
struct Wait {
    enum class Kind { Frame, EndOfFrame, GameSeconds, RealSeconds, Condition };

    Kind kind = Kind::Frame;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == Kind::Condition && condition(); }
    void await_suspend(std::coroutine_handle<> waiting);
    void await_resume() const {}
};

inline Wait nextFrame() { return {}; }
inline Wait endOfFrame() { return {Wait::Kind::EndOfFrame}; }
/// Follows the time scale. Waits at least one frame.
inline Wait waitSeconds(double seconds) { return {Wait::Kind::GameSeconds, seconds}; }
inline Wait waitRealSeconds(double seconds) { return {Wait::Kind::RealSeconds, seconds}; }
/// Does not wait when the condition already holds; otherwise it is tested once a frame.
inline Wait waitUntil(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

namespace detail {

struct PromiseBase {
    struct ResumeCaller {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> ended) const noexcept {
            return ended.promise().caller;
        }
        void await_resume() const noexcept {}
    };

    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr error;

    std::suspend_always initial_suspend() const noexcept { return {}; }
    ResumeCaller final_suspend() const noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct ResultSlot {
    std::optional<T> result;
    void return_value(T value) { result = std::move(value); }
    T take() { return std::move(result).value(); }
};

template <>
struct ResultSlot<void> {
    void return_void() {}
    void take() {}
};

}  // namespace detail

/// A routine that has not started: co_await it, or hand it to startRoutine.
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseBase, detail::ResultSlot<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    /// An empty routine ends at once.
    Task() = default;
    Task(Task&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    Task& operator=(Task&& other) noexcept {
        std::swap(m_frame, other.m_frame);
        return *this;
    }
    ~Task() {
        if (m_frame) m_frame.destroy();
    }

    std::coroutine_handle<> frame() const { return m_frame; }

    bool await_ready() const { return !m_frame || m_frame.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) {
        m_frame.promise().caller = caller;
        return m_frame;
    }
    T await_resume() {
        if (!m_frame) return detail::ResultSlot<T>().take();
        if (m_frame.promise().error) std::rethrow_exception(m_frame.promise().error);
        return m_frame.promise().take();
    }

private:
    explicit Task(std::coroutine_handle<promise_type> frame) : m_frame(frame) {}

    std::coroutine_handle<promise_type> m_frame;
};

using Routine = Task<void>;

/// Names a started routine. Awaiting it goes on, in the same frame, once that has ended, failed or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_state(std::move(state)) {}

    bool running() const;
    /// A routine that stops itself runs on to its next wait.
    void stop() const;

    bool await_ready() const { return !running(); }
    void await_suspend(std::coroutine_handle<> waiting) const;
    void await_resume() const {}

private:
    std::weak_ptr<RoutineState> m_state;
};

/// Runs a routine up to its first wait. Unlike Component::startRoutine it goes on while `owner` is hidden, and ends
/// only when `owner` is destroyed; without an owner it ends with the engine.
RoutineHandle startTask(Routine routine, Object* owner = nullptr);
/// Calls `body` and keeps it, with its captures, until the routine that it returns has ended.
Routine routineOf(std::function<Routine()> body);

}  // namespace engine
