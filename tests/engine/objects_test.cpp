/*
 * Drives an engine through whole frames and checks what its nodes, components, routines, events,
 * scenes and jobs leave behind. Probe components append their node's name and the step they are in
 * to one shared Trace service, while the fixture gathers logged lines in errors. A test builds
 * nodes, steps the engine and compares both records. takeTrace empties the trace as it returns it,
 * so a later comparison starts from there.
 */
#include <gmock/gmock.h>

#include "engine/core/event.h"
#include "engine/core/scenes.h"

using namespace engine;
using testing::ElementsAre;

namespace {

struct Trace : std::vector<std::string> {};

struct Probe : Component {
    Ref<Node> m_Inside, m_Outside;
    std::vector<Ref<Probe>> m_Peers;
    std::vector<int> m_Numbers;
    int picked = 0;

    void OnClick_Pick(int index) { picked = index; }
    void note(const std::string& step) const { service<Trace>().push_back(node()->name + " " + step); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};
// The names listed here are what the tests later look up as strings, as in member("m_Inside"), so
// a renamed field must change in both places.
REGISTER_COMPONENT(Probe, Component, m_Inside, m_Outside, m_Peers, m_Numbers, OnClick_Pick);
OPTIONAL_FIELDS(Probe, m_Outside);

// Reaching through an empty Ref throws, which makes onUpdate fail in each frame.
struct Thrower : Component {
    void onUpdate() override { Ref<Node>()->setActive(true); }
};

struct Objects : testing::Test {
    Engine engine;
    std::vector<std::string> errors;
    // Declared after errors so that it is destroyed first, as its callback writes there.
    LogListener listener{[this](LogLevel, std::string_view text) { errors.emplace_back(text); }};

    static std::vector<std::string> takeTrace() { return std::exchange(service<Trace>(), {}); }
};

// Counts before it waits, so a wait of 1 second run for 2 seconds gives 3, not 2.
Routine count(Wait wait, int* counter) {
    for (;;) {
        ++*counter;
        co_await wait;
    }
}

Task<int> answerLater(int value) {
    co_await nextFrame();
    if (value < 0) throw std::runtime_error("negative");
    co_return value;
}

}  // namespace

// Under an inactive parent not even create is recorded. destroy() takes effect later: the probe
// still gets one more update in the next step before its disable and destroy.
TEST_F(Objects, StepsFollowTheInheritedActiveFlag) {
    const Ref<Node> parent = Node::create("parent"), child = Node::create("a", parent);
    parent->setActive(false);
    const Ref<Probe> probe = child->add<Probe>();
    engine.step();
    EXPECT_THAT(takeTrace(), ElementsAre());
    parent->setActive(true);
    engine.step();
    parent->destroy();
    EXPECT_TRUE(probe);
    engine.step();
    EXPECT_THAT(takeTrace(),
                ElementsAre("a create", "a enable", "a start", "a update", "a update", "a disable", "a destroy"));
    EXPECT_FALSE(probe);
    EXPECT_ANY_THROW(child->path());
}

TEST_F(Objects, AFailingStepIsLoggedAndTheFrameGoesOn) {
    Node::create("bad")->add<Thrower>();
    Node::create("good")->add<Probe>();
    engine.step();
    EXPECT_THAT(errors, ElementsAre(testing::HasSubstr("empty reference to engine::Node")));
    EXPECT_THAT(takeTrace(), testing::Contains("good update"));
}

// row is detached, so the original records no steps. In the copy, references to things under row
// point to their copies, while m_Outside keeps its target. No frame is stepped, hence no start in
// the trace.
TEST_F(Objects, ACopyRebindsWhatLiesInsideTheTemplate) {
    const Ref<Node> outside = Node::create("outside"), row = Node::createDetached("row");
    const Ref<Probe> original = row->add<Probe>();
    const ComponentType& type = *ComponentType::named("Probe");
    type.member("m_Inside")->bind(*original, *Node::create("label", row));
    type.member("m_Outside")->bind(*original, *outside);
    type.member("m_Peers")->bind(*original, *row);
    type.member("m_Numbers")->set(*original, "1, 2 3");
    EXPECT_ANY_THROW(type.member("OnClick_Pick")->checkArgument("two"));

    const Ref<Probe> copy = instantiate(original, outside);
    BoundCall{copy, type.member("OnClick_Pick"), {"2"}}();
    EXPECT_EQ(copy->m_Inside->path(), "outside/row(Clone)/label");
    EXPECT_EQ(copy->m_Outside, outside);
    EXPECT_EQ(copy->m_Peers.at(0), copy);
    EXPECT_THAT(copy->m_Numbers, ElementsAre(1, 2, 3));
    EXPECT_EQ(copy->picked, 2);
    EXPECT_THAT(takeTrace(), ElementsAre("row(Clone) create", "row(Clone) enable"));
}

// A panel of 200 by 400 around the origin spans x -100 to 100 and y -200 to 200. The bar's offsets
// then give x from -90 to 90 and y from 150 to 200.
TEST_F(Objects, AnchorsFollowTheParentAndReparentingCanKeepThePlace) {
    const Ref<Node> panel = Node::create("panel"), bar = Node::create("bar", panel), other = Node::create("other");
    bar->setAnchors({0, 1}, {1, 1});
    bar->setOffsets({10, -50}, {-10, 0});
    EXPECT_EQ(bar->worldRect().height, 50);
    panel->setSize({200, 400});
    EXPECT_EQ(bar->worldRect(), (Rect{-90, 150, 180, 50}));
    other->setLocalPosition({30, 8});
    // Mirrored in x and flat in z, so keeping the place cannot rest on dividing by each scale.
    other->setLocalScale({-2, 2, 0});
    bar->setParent(other, true);
    EXPECT_EQ(bar->worldRect(), (Rect{-90, 150, 180, 50}));
    EXPECT_ANY_THROW(other->setParent(bar));
}

// At time scale 2, two real seconds are four game seconds: game reaches 1 + 4 = 5 and real 1 + 2 =
// 3 before the owner is switched off, which ends both. The task runs on to 1 + 4 = 5 until the
// node is destroyed.
TEST_F(Objects, RoutinesFollowTheirClocksAndStopWithTheirOwner) {
    const Ref<Probe> owner = Node::create("owner")->add<Probe>();
    int game = 0, real = 0, task = 0, never = 0;
    frameClock().timeScale = 2;
    owner->startRoutine(count(waitSeconds(1), &game));
    owner->startRoutine(count(waitRealSeconds(1), &real));
    startTask(count(waitRealSeconds(1), &task), owner.get());
    engine.runFor(2);
    owner->setActive(false);
    owner->startRoutine(count(nextFrame(), &never));
    owner->setActive(true);
    engine.runFor(2);
    owner->node()->destroy();
    engine.runFor(2);
    EXPECT_THAT((std::array{game, real, task, never}), ElementsAre(5, 3, 5, 0));
}

// The sum gets 4, nothing from the nested routine that throws, then 10. Switching the owner off
// stops the routine at its next wait, so 100 is not added.
TEST_F(Objects, NestedRoutinesReturnValuesAndAFailedOneReleasesItsFollower) {
    const Ref<Probe> owner = Node::create("owner")->add<Probe>();
    int sum = 0;
    owner->startRoutine([&]() -> Routine {
        sum += co_await answerLater(4);
        co_await owner->startRoutine([&]() -> Routine { sum += co_await answerLater(-1); });
        sum += 10;
        owner->setActive(false);
        co_await nextFrame();
        sum += 100;
    });
    engine.runFor(1);
    EXPECT_EQ(sum, 14);
    EXPECT_THAT(errors, ElementsAre("routine: negative"));
}

TEST_F(Objects, ListenersEndWithTheirOwnerAndMayBeRemovedDuringACall) {
    Event<int> event;
    int sum = 0;
    const Ref<Node> owner = Node::create("owner");
    Event<int>::Id last = 0;
    event.add(owner.get(), [&](int value) { sum += value; });
    // Removes the listener after it while the call is under way; that one must not run even for
    // this call.
    event.add([&](int) { event.remove(last); });
    last = event.add([&](int) { sum += 100; });
    event(1);
    owner->destroyNow();
    event(2);
    EXPECT_EQ(sum, 1);
}

TEST_F(Objects, UnloadingASceneSparesItsSurvivors) {
    Scenes& scenes = service<Scenes>();
    scenes.define("town", [](const std::string& name) {
        const Ref<Node> content = Node::createDetached(name);
        Node::create("manager", Node::create("house", content));
        return content;
    });
    const SceneOperation town = scenes.load("town"), nowhere = scenes.load("nowhere");
    // Both loads are finished by one step; an undefined scene fails without throwing here.
    engine.step();
    EXPECT_TRUE(town.done() && !town.failed() && nowhere.failed());
    findNode("manager")->keepAcrossScenes();
    scenes.unload("town");
    engine.step();
    EXPECT_TRUE(findNode("manager"));
    EXPECT_FALSE(findNode("house"));
}

TEST_F(Objects, AJobCompletesOnTheMainThreadEvenWhenItFails) {
    bool done = false;
    engine.runJob([] { throw std::runtime_error("broken"); }, [&] { done = true; });
    // Waits for the work alone: the completion callback runs in the next step.
    engine.waitForJobs();
    EXPECT_FALSE(done);
    engine.step();
    EXPECT_TRUE(done);
    EXPECT_THAT(errors, ElementsAre("job: broken"));
}
