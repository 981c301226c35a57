/*
 * Runs the program frame by frame. Each step moves the clock, runs posted actions, then takes the
 * components through their start, fixed, frame and late steps, with the systems' hooks and the
 * routines in between, and destroys doomed objects near the end. Components are reached through
 * m_stepped, which list() fills and endFrame() prunes, so the steps between can walk it by index
 * while it grows. Worker threads hand their results back through post().
 */
#include "engine/core/engine.h"

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "engine/core/scheduler.h"

namespace engine {
namespace {

/// After a stall the game goes on from where it was; only real time catches up.
constexpr double LongestGameStep = 1.0 / 3;

Engine* currentEngine = nullptr;

// Depth first: a node is tested before its children, and a hidden node keeps its whole subtree out
// of the search. The parent itself is not tested.
Ref<Node> findShown(const Node& parent, std::string Node::* field, std::string_view wanted) {
    for (const auto& node : parent.childNodes()) {
        if (!node->activeSelf()) continue;
        if ((*node).*field == wanted) return node.get();
        if (Ref<Node> found = findShown(*node, field, wanted)) return found;
    }
    return {};
}

}  // namespace

struct Engine::Jobs {
    // Guards `posted` alone. `workers` is used without it, so runJob, runPosted and waitForJobs
    // belong on one thread.
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::vector<std::future<void>> workers;
};

Engine::Engine()
    : m_tree(std::make_shared<Node>()),
      m_detached(std::make_shared<Node>()),
      m_scheduler(std::make_unique<Scheduler>()),
      m_jobs(std::make_unique<Jobs>()) {
    if (currentEngine) throw std::logic_error("an engine is already running");
    currentEngine = this;
    m_tree->m_activeInHierarchy = true;
    m_clock.startedAt = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Engine::~Engine() {
    m_quitRequested = true;
    // Jobs hold a bare pointer to this engine, so they must end before anything is torn down.
    waitForJobs();
    tellShown("quit step", [](Component& component) { component.onQuit(); });
    m_tree->destroyNow();
    m_detached->destroyNow();
    m_stepped.clear();
    m_scheduler->clear();
    while (!m_services.empty()) {
        const std::shared_ptr<void> last = std::move(m_services.back());
        m_services.pop_back();
        // The slot is emptied while `last` still holds the service, so its destructor can find
        // older services but not itself.
        std::ranges::replace(m_slots, last.get(), nullptr);
    }
    m_jobs.reset();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::step(double realSeconds) {
    advanceClock(realSeconds);
    runPosted();
    runSystems(&System::beginFrame);
    runStarts();
    // Game time is paid out in fixed portions and the rest is kept: at 30 frames a second and 0.02
    // s, the first three frames run 1, 2 and 2 steps. The loop needs a fixedDeltaTime above 0 to
    // end.
    for (; m_fixedBacklog >= m_clock.fixedDeltaTime; m_fixedBacklog -= m_clock.fixedDeltaTime)
        runStep(Component::FixedUpdate, &Component::onFixedUpdate);
    runStep(Component::Update, &Component::onUpdate);
    m_scheduler->resumeDue(false);
    runSystems(&System::afterUpdate);
    // Components first shown during the frame step start here, in time for this frame's late step.
    runStarts();
    runStep(Component::LateUpdate, &Component::onLateUpdate);
    runSystems(&System::afterLateUpdate);
    m_scheduler->resumeDue(true);
    endFrame();
    runSystems(&System::endFrame);
}

void Engine::runFor(double realSeconds) {
    // The margin absorbs rounding in the summed frame times, so one second at 30 frames a second
    // is 30 steps and not 31.
    const double end = m_clock.realTime + realSeconds - 1e-6;
    while (m_clock.realTime < end) step();
}

void Engine::waitUntil(std::chrono::steady_clock::time_point due) {
    for (System* system : m_systems)
        if (system->waitUntil(due)) return;
    std::this_thread::sleep_until(due);
}

void Engine::advanceClock(double realSeconds) {
    // The cap comes before the scale. A stall of 2 s adds 2 s to realTime, but 1/3 s to time at
    // scale 1 and 2/3 s at scale 2.
    const double gameSeconds = std::min(realSeconds, LongestGameStep) * m_clock.timeScale;
    ++m_clock.frame;
    m_clock.realTime += realSeconds;
    m_clock.time += gameSeconds;
    m_clock.realDeltaTime = static_cast<float>(realSeconds);
    m_clock.deltaTime = static_cast<float>(gameSeconds);
    m_fixedBacklog += gameSeconds;
}

void Engine::runSystems(void (System::*hook)()) {
    // NOLINTNEXTLINE(modernize-loop-convert): a hook may make another system.
    for (size_t i = 0; i < m_systems.size(); ++i) guard("engine", [&] { (m_systems[i]->*hook)(); });
}

void Engine::list(Component& component) {
    // A component not yet started is listed even when idle in all steps, because runStarts finds
    // it through this list.
    if (component.m_listed || (component.m_started && component.m_idleSteps == Component::AllSteps)) return;
    component.m_listed = true;
    m_stepped.push_back(std::static_pointer_cast<Component>(component.keepAlive()));
}

void Engine::runStarts() {
    // NOLINTNEXTLINE(modernize-loop-convert): a first step may show more components.
    for (size_t i = 0; i < m_stepped.size(); ++i) {
        Component& component = *m_stepped[i];
        // Marked before the call, so onStart is not repeated if it fails. A component that is not
        // running stays unmarked.
        if (component.m_running && !std::exchange(component.m_started, true)) component.run(&Component::onStart);
    }
}

void Engine::runStep(Component::Step step, void (Component::*hook)()) {
    // The count is taken first, so components listed during this step wait for a later one.
    for (size_t i = 0, count = m_stepped.size(); i < count; ++i) {
        Component& component = *m_stepped[i];
        if (component.m_running && component.m_started && !(component.m_idleSteps & step)) component.run(hook);
    }
}

void Engine::endFrame() {
    while (!m_doomed.empty()) {
        // Taking the batch out lets a destruction doom further objects; the outer loop goes on
        // until none are left.
        for (const Ref<Object>& object : std::exchange(m_doomed, {})) {
            if (const Ref<Node> node = object.as<Node>()) node->destroyNow();
            if (const Ref<Component> component = object.as<Component>()) component->destroyNow();
        }
    }
    std::erase_if(m_stepped, [](const auto& component) {
        component->m_listed = component->m_running && component->m_idleSteps != Component::AllSteps;
        return !component->m_listed;
    });
}

void Engine::tellShown(std::string_view what, const std::function<void(Component&)>& tell) {
    // The list is gathered before the first call, so a component may be gone or hidden by its
    // turn.
    for (const Ref<Component>& component : m_tree->getAllInChildren<Component>())
        if (component && component->activeInHierarchy()) guard(what, [&] { tell(*component); });
}

void Engine::setPaused(bool paused) {
    if (std::exchange(m_paused, paused) == paused) return;
    tellShown("pause step", [paused](Component& component) { component.onPause(paused); });
}

void Engine::post(std::function<void()> action) {
    const std::scoped_lock lock(m_jobs->mutex);
    m_jobs->posted.push_back(std::move(action));
}

void Engine::runPosted() {
    std::vector<std::function<void()>> posted;
    {
        const std::scoped_lock lock(m_jobs->mutex);
        // Swapping under the lock and running outside it lets an action post again without a
        // deadlock; the new one waits for the next frame.
        posted.swap(m_jobs->posted);
    }
    for (const auto& action : posted) guard("posted action", action);
    // A future from std::async blocks in its destructor until the work ends, so only finished ones
    // are dropped.
    std::erase_if(m_jobs->workers, [](const auto& worker) {
        return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

void Engine::runJob(std::function<void()> work, std::function<void()> done) {
    m_jobs->workers.push_back(
        std::async(std::launch::async, [this, work = std::move(work), done = std::move(done)]() mutable {
            try {
                work();
            } catch (const std::exception& error) {
                // Posted ahead of `done`, so the error is logged first, on the main thread. The
                // text is copied because `error` ends with the catch block.
                post([text = std::string(error.what())] { logError("job: {}", text); });
            }
            if (done) post(std::move(done));
        }));
}

void Engine::waitForJobs() {
    for (const auto& worker : m_jobs->workers) worker.wait();
}

size_t Engine::newServiceSlot() {
    // Counts for the whole process, so a type keeps its slot number under a later engine.
    static std::atomic<size_t> next;
    return next++;
}

void Engine::addService(size_t slot, std::shared_ptr<void> service, System* system) {
    if (slot >= m_slots.size()) m_slots.resize(slot + 1);
    m_slots[slot] = service.get();
    // Kept in order of making. A service requested by another's constructor is added first and so
    // destroyed after it.
    m_services.push_back(std::move(service));
    if (system) m_systems.push_back(system);
}

Ref<Node> findNode(std::string_view name) { return findShown(Engine::current().tree(), &Node::name, name); }

Ref<Node> findNodeWithTag(std::string_view tag) { return findShown(Engine::current().tree(), &Node::tag, tag); }

}  // namespace engine
