#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/component.h"

namespace engine {

class Scheduler;

/// The frame clock. It moves only with Engine::step, so a test decides how time passes.
struct Clock {
    /// Seconds since the start; game time follows `timeScale`.
    double time = 0, realTime = 0;
    float deltaTime = 0, realDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = 30;
    int64_t frame = 0;
    /// The calendar time, in epoch seconds, at which `realTime` was 0.
    double startedAt = 0;

    double epochSeconds() const { return startedAt + realTime; }
};

/// A service that takes part in the frame. The hooks are in frame order; systems run in the order of their making.
class System {
public:
    virtual ~System() = default;
    /// Input and finished requests.
    virtual void beginFrame() {}
    /// After the components' frame step and the routines: tweens.
    virtual void afterUpdate() {}
    /// After the late step: layout.
    virtual void afterLateUpdate() {}
    /// After destruction, when the tree is as it will be drawn.
    virtual void endFrame() {}
    /// Between frames: a system with events of its own may wait for them, and handle them as they come, until the
    /// next frame is due; then it says so.
    virtual bool waitUntil(std::chrono::steady_clock::time_point /*due*/) { return false; }
};

/// The tree, the frame steps and the per-run services. One exists at a time. It needs no window.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Throws when there is none.
    static Engine& current();
    static bool exists();

    /// Runs one frame that took `realSeconds`. Drawing is the window's business.
    void step(double realSeconds);
    /// One frame at the target rate.
    void step() { step(1.0 / m_clock.targetFrameRate); }
    /// Whole frames at the target rate, for at least this long.
    void runFor(double realSeconds);
    /// Until the next frame is due, handling what a system waits for meanwhile.
    void waitUntil(std::chrono::steady_clock::time_point due);

    /// Tells every shown component.
    void setPaused(bool paused);
    bool paused() const { return m_paused; }
    /// Asks the window's loop to end. The quit step runs when the engine is destroyed.
    void requestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    Clock& clock() { return m_clock; }
    /// The unnamed node whose children are the roots.
    Node& tree() { return *m_tree; }
    Scheduler& scheduler() { return *m_scheduler; }

    /// Runs `action` on the main thread at the start of the next frame. Any thread may call it.
    void post(std::function<void()> action);
    /// Runs `work` on a worker thread, then `done` on the main thread, also when `work` failed.
    void runJob(std::function<void()> work, std::function<void()> done = {});
    /// Blocks until the workers have ended; their `done` runs in the next frame.
    void waitForJobs();

    /// For service<T>().
    static size_t newServiceSlot();
    void* findService(size_t slot) const { return slot < m_slots.size() ? m_slots[slot] : nullptr; }
    void addService(size_t slot, std::shared_ptr<void> service, System* system);

private:
    friend class Component;
    friend class Node;
    struct Jobs;

    Node& detached() { return *m_detached; }
    void list(Component& component);
    void destroyLater(Ref<Object> object) { m_doomed.push_back(std::move(object)); }
    void advanceClock(double realSeconds);
    void runPosted();
    void runSystems(void (System::*hook)());
    void runStarts();
    void runStep(Component::Step step, void (Component::*hook)());
    void tellShown(std::string_view what, const std::function<void(Component&)>& tell);
    void endFrame();

    Clock m_clock;
    double m_fixedBacklog = 0;
    std::shared_ptr<Node> m_tree, m_detached;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<Jobs> m_jobs;
    std::vector<std::shared_ptr<Component>> m_stepped;
    std::vector<Ref<Object>> m_doomed;
    std::vector<void*> m_slots;
    std::vector<std::shared_ptr<void>> m_services;
    std::vector<System*> m_systems;
    bool m_paused = false, m_quitRequested = false;
};

/// The current engine's one T, made on first use and destroyed with the engine, after the tree and in reverse order.
/// A T that derives from System takes part in every frame. Main thread only.
template <class T>
T& service() {
    static const size_t slot = Engine::newServiceSlot();
    Engine& engine = Engine::current();
    if (void* found = engine.findService(slot)) return *static_cast<T*>(found);
    const auto made = std::make_shared<T>();
    System* system = nullptr;
    if constexpr (std::is_base_of_v<System, T>) system = made.get();
    engine.addService(slot, made, system);
    return *made;
}

inline Clock& frameClock() { return Engine::current().clock(); }
inline float deltaTime() { return frameClock().deltaTime; }

/// The first T in the running tree.
template <class T>
Ref<T> findComponent(bool includeHidden = false) {
    return Engine::current().tree().getInChildren<T>(includeHidden);
}

/// The first shown node of this name, or with this tag.
Ref<Node> findNode(std::string_view name);
Ref<Node> findNodeWithTag(std::string_view tag);

}  // namespace engine
