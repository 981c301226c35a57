#pragma once

#include "engine/animation/tween.h"

#include <chrono>
#include <stdexcept>
#include <stop_token>

namespace qel::Extension {

inline namespace AwaitExtensions {
/// Waits that long in real time.
inline engine::Wait GetAwaiter(std::chrono::duration<double> span) { return engine::waitRealSeconds(span.count()); }
}  // namespace AwaitExtensions

inline namespace TweenAwaitExtensions {

struct OperationCancelled : std::runtime_error {
    OperationCancelled() : runtime_error("the operation was cancelled") {}
};

using TweenAwaiter = engine::Routine;

/// Ends when the tween stops playing. A stop request makes the tween jump to its end and throws OperationCancelled.
inline TweenAwaiter ToAwaiter(engine::Tween tween, std::stop_token token = {}) {
    co_await engine::waitUntil([&] { return !tween.isPlaying() || token.stop_requested(); });
    if (!token.stop_requested()) co_return;
    tween.complete();
    throw OperationCancelled();
}

}  // namespace TweenAwaitExtensions

inline namespace RoutineExtensions {
/// Has already ended, and does not run the routine: to run one, co_await it.
inline engine::Routine AsTask(engine::Routine, engine::Component&) { return {}; }
}  // namespace RoutineExtensions

}  // namespace qel::Extension
