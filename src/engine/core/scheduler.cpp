#include "engine/core/scheduler.h"

#include "engine/core/engine.h"

namespace engine {
namespace {

/// Absorbs the rounding of summed frame times, so that one second is thirty frames and not thirty-one.
constexpr double TimeSlack = 1e-5;

bool isDue(const RoutineState& state, bool endOfFrame) {
    if (state.wait.kind == Wait::Kind::EndOfFrame) return endOfFrame;
    const Clock& now = frameClock();
    if (endOfFrame || state.waitingSince == now.frame) return false;
    switch (state.wait.kind) {
        case Wait::Kind::GameSeconds: return now.time >= state.dueAt;
        case Wait::Kind::RealSeconds: return now.realTime >= state.dueAt;
        case Wait::Kind::Condition: return state.wait.condition();
        default: return true;
    }
}

}  // namespace

RoutineHandle Scheduler::start(Routine routine, Object* owner, std::vector<RoutineHandle>* ownersList) {
    if (!routine.frame()) return {};
    const auto state = std::make_shared<RoutineState>();
    state->owner = owner ? owner->keepAlive() : nullptr;
    state->waiting = routine.frame();
    state->routine = std::move(routine);
    m_routines.push_back(state);
    if (ownersList) ownersList->emplace_back(state);
    resume(*state);
    return RoutineHandle(state);
}

void Scheduler::resumeDue(bool endOfFrame) {
    for (size_t i = 0, count = m_routines.size(); i < count; ++i) {
        RoutineState& state = *m_routines[i];
        bool due = false;
        if (state.live() && !guard("routine condition", [&] { due = isDue(state, endOfFrame); })) state.ended = true;
        if (due && state.live()) resume(state);
    }
    // Ended routines are freed last: their locals' destructors may start or stop others.
    std::vector<std::shared_ptr<RoutineState>> ended;
    std::erase_if(m_routines, [&](const auto& state) { return !state->live() && ended.emplace_back(state); });
}

void Scheduler::resume(RoutineState& state) {
    RoutineState* outer = std::exchange(m_executing, &state);
    state.executing = true;
    state.waiting.resume();
    state.executing = false;
    m_executing = outer;
    if (state.routine.frame().done()) finish(state);
}

void Scheduler::finish(RoutineState& state) {
    state.ended = true;
    guard("routine", [&] { state.routine.await_resume(); });
    for (const auto& waiting : std::exchange(state.followers, {}))
        if (const auto follower = waiting.lock(); follower && follower->live() && !follower->executing)
            resume(*follower);
}

RoutineState& Scheduler::suspend(std::coroutine_handle<> waiting, Wait wait) {
    if (!m_executing) throw std::logic_error("a wait outside a started routine");
    const Clock& now = frameClock();
    m_executing->waiting = waiting;
    m_executing->dueAt = (wait.kind == Wait::Kind::RealSeconds ? now.realTime : now.time) + wait.seconds - TimeSlack;
    m_executing->waitingSince = now.frame;
    m_executing->wait = std::move(wait);
    return *m_executing;
}

void Scheduler::clear() {
    while (!m_routines.empty()) std::exchange(m_routines, {}).clear();
}

void Wait::await_suspend(std::coroutine_handle<> waiting) { Engine::current().scheduler().suspend(waiting, *this); }

bool RoutineHandle::running() const {
    const auto state = m_state.lock();
    return state && state->live();
}

void RoutineHandle::stop() const {
    if (const auto state = m_state.lock()) state->ended = true;
}

// A routine that ends wakes its followers at once; one that is stopped is noticed by the condition.
void RoutineHandle::await_suspend(std::coroutine_handle<> waiting) const {
    RoutineState& follower =
        Engine::current().scheduler().suspend(waiting, waitUntil([handle = *this] { return !handle.running(); }));
    m_state.lock()->followers.push_back(follower.weak_from_this());
}

RoutineHandle startTask(Routine routine, Object* owner) {
    return Engine::current().scheduler().start(std::move(routine), owner);
}

Routine routineOf(std::function<Routine()> body) { co_await body(); }

}  // namespace engine
