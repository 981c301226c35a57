/*
 * Takes a component through its life as its node is shown, hidden or destroyed. One method
 * compares the state it should have with the one it had and runs the step between them; the end is
 * split into running the last steps and cutting the object off. Flags change before the step they
 * belong to, so a step that leads back here does not run twice.
 */
#include "engine/core/component.h"

#include <boost/core/demangle.hpp>

#include "engine/core/engine.h"
#include "engine/core/scheduler.h"

namespace engine {

void Component::run(void (Component::*step)()) {
    try {
        (this->*step)();
    } catch (const std::exception& error) {
        logCaught(boost::core::demangle(typeid(*this).name()), error);
    }
}

void Component::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Before creation the flag is only stored. A disabled component still gets `onCreate` when its
    // node is first shown, but not `onEnable`.
    if (m_created) followNode();
}

// Each step may hide or show the node again, so the state is read anew after it.
void Component::followNode() {
    if (m_finished) return;
    if (!activeInHierarchy()) {
        stopAllRoutines();
    } else if (!std::exchange(m_created, true)) {
        run(&Component::onCreate);
    }
    const bool running = m_enabled && activeInHierarchy();
    if (running == m_running) return;
    m_running = running;
    if (running) Engine::current().list(*this);
    run(running ? &Component::onEnable : &Component::onDisable);
}

void Component::destroyComponent() { Engine::current().destroyLater(this); }

void Component::destroyNow() {
    // The node's reference is erased below, and `release` still needs the object after that.
    const auto self = keepAlive();
    finish();
    m_node->markLayoutDirty();
    std::erase_if(m_node->m_components, [this](const auto& component) { return component.get() == this; });
    release();
}

void Component::finish() {
    if (std::exchange(m_finished, true)) return;
    if (std::exchange(m_running, false)) run(&Component::onDisable);
    if (m_created) run(&Component::onDestroy);
}

void Component::release() {
    m_finished = true;
    m_running = false;
    markDestroyed();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!alive() || !activeInHierarchy()) return {};
    // Finished routines are dropped here, so the list does not grow with every start.
    std::erase_if(m_routines, [](const RoutineHandle& handle) { return !handle.running(); });
    // Listed before it runs, since its first step may already hide the node.
    return Engine::current().scheduler().start(std::move(routine), this, &m_routines);
}

void Component::stopAllRoutines() {
    for (const RoutineHandle& handle : m_routines) handle.stop();
    m_routines.clear();
}

}  // namespace engine
