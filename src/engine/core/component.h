#pragma once

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"

namespace engine {

class CloneMap;

/// Behaviour on a node. Every step runs inside the error guard.
class Component : public Object {
public:
    const Ref<Node>& node() const { return m_node; }

    /// These three are about the component's node.
    void setActive(bool active) const { m_node->setActive(active); }
    bool activeSelf() const { return m_node->activeSelf(); }
    bool activeInHierarchy() const { return m_node && m_node->activeInHierarchy(); }

    /// Another component of the same node.
    template <class T>
    Ref<T> get() const {
        return m_node->get<T>();
    }

    /// A disabled component gets no frame steps; its routines go on.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// Enabled, on a shown node.
    bool isRunning() const { return m_running; }

    /// Takes this component off its node at the end of the frame.
    void destroyComponent();

    /// Runs the routine up to its first wait. It stops when the node is hidden; on a hidden node nothing starts.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::function<Routine()> body) { return startRoutine(routineOf(std::move(body))); }
    void stopAllRoutines();

    /// For state that the registry does not list: runs on the copy, after its registered fields were copied and
    /// before it is created. `source` has this component's own type.
    virtual void copyFrom(const Component& /*source*/, const CloneMap& /*copies*/) {}

protected:
    /// As soon as it is on a node, even a hidden one. Bound fields are not set yet.
    virtual void onAttach() {}
    /// Once, when its node is first shown. Bound fields are set.
    virtual void onCreate() {}
    virtual void onEnable() {}
    /// Once, before its first frame step.
    virtual void onStart() {}
    // The three frame steps take the component off their list, so an override does not call them.
    virtual void onUpdate() { m_idleSteps |= Update; }
    virtual void onLateUpdate() { m_idleSteps |= LateUpdate; }
    virtual void onFixedUpdate() { m_idleSteps |= FixedUpdate; }
    virtual void onDisable() {}
    /// Only after a created step.
    virtual void onDestroy() {}
    /// The window was minimised (true) or restored (false).
    virtual void onPause(bool /*paused*/) {}
    virtual void onQuit() {}

private:
    friend class Engine;
    friend class Node;

    enum Step : unsigned { Update = 1, LateUpdate = 2, FixedUpdate = 4, AllSteps = 7 };

    void run(void (Component::*step)());
    void followNode();
    void finish();
    void release();
    void destroyNow();

    Ref<Node> m_node;
    std::vector<RoutineHandle> m_routines;
    unsigned m_idleSteps = 0;
    bool m_enabled = true, m_running = false, m_created = false, m_started = false, m_finished = false;
    bool m_listed = false;
};

}  // namespace engine
