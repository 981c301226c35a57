#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    /// Declared first, so that the owner's memory outlasts the routine's locals.
    std::shared_ptr<Object> owner;
    Routine routine;
    /// The innermost coroutine, which is the one to resume.
    std::coroutine_handle<> waiting;
    Wait wait;
    double dueAt = 0;
    int64_t waitingSince = 0;
    std::vector<std::weak_ptr<RoutineState>> followers;
    bool ended = false, executing = false;

    bool live() const { return !ended && (!owner || owner->alive()); }
};

/// Resumes the started routines, in the order in which they were started.
class Scheduler {
public:
    RoutineHandle start(Routine routine, Object* owner, std::vector<RoutineHandle>* ownersList = nullptr);
    void resumeDue(bool endOfFrame);
    /// Parks the routine that is executing.
    RoutineState& suspend(std::coroutine_handle<> waiting, Wait wait);
    void clear();
    size_t count() const { return m_routines.size(); }

private:
    void resume(RoutineState& state);
    void finish(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> m_routines;
    RoutineState* m_executing = nullptr;
};

}  // namespace engine
