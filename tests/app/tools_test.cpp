/*
 * Exercises the app's helpers against a small running app: pools, deferred actions, weighted
 * choice, ray casts, files, server time, numbers, timers, tweens, logging and touch. The fixture's
 * ui moves time forward by steps or seconds, so a delayed result is checked after such a move,
 * often also before it. An error that a step is going to log is announced with expectError ahead
 * of that step. Random draws are scripted, which makes the outcomes exact.
 */
#include "app/app_tools.h"
#include "app/awaiters.h"
#include "app/dbgex.h"
#include "app/extensions.h"
#include "app/game_global.h"
#include "app/input_manager.h"
#include "app/object_pool.h"
#include "app/pooling_manager.h"
#include "app/startup/app_main.h"
#include "app/utilities.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "engine/widgets/collider.h"
#include "tests/app/app_fixture.h"
#include "tests/support/stub_server.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Tools = AppTest;

TEST_F(Tools, APoolRefillsByHalfAndTakesItsCopiesBack) {
    PorvelObjectPool2 pool(Node::create("home"));
    const Ref<Node> spark = Node::createDetached("spark"), lasting = Node::createDetached("lasting");
    // A deactivateTime of 0 keeps a copy out until the pool takes it back, while the spark copies
    // return by themselves within the 2.1 seconds run below.
    lasting->add<DeactivateSelf4Pool>()->deactivateTime = 0;
    Ref<Node> copy;
    // The pools start with ten copies. Seven taken leave three, and a refill of five on the way,
    // half the first stock, makes 8 ready and 7 out.
    for (int taken = 0; taken < 7; ++taken) copy = pool.getObject(spark, {1, 2}, true);
    // The copy is renamed, so its way back to the lasting pool must not depend on its name.
    pool.getObject(lasting, {}, true)->name = "renamed";
    EXPECT_EQ(pool.debugMessage(), "ObjectPool Data:\n[spark]Ready: 8, Out:7\n[lasting]Ready: 9, Out:1\n");
    EXPECT_EQ(copy->worldPosition(), Vec3(1, 2));
    EXPECT_THROW(pool.addNewPool(spark, {}, 3), std::invalid_argument);

    pool.deactiveObject(copy);
    ui.runFor(2.1);
    EXPECT_EQ(pool.debugMessage(spark), "Ready: 15, Out:0");
    EXPECT_EQ(pool.activeObjectCount(lasting), 1);
    pool.deactiveAllObjectInQuene();
    EXPECT_EQ(pool.debugMessage(lasting), "Ready: 10, Out:0");
}

TEST_F(Tools, TheManagedPoolGrowsUpToItsLimit) {
    const auto manager = Node::create("pools")->add<PoolingManager>();
    const Ref<Node> prefab = Node::createDetached("coin");
    int revived = 0;
    manager->RegisterPrefab(prefab, PoolingSystem::Option::Create(true, 2, 4, 1), [&](const auto&) { ++revived; });
    // The loop ends at the null returned once four copies are out; a pool that ignored its limit
    // would never let this test finish.
    Ref<Node> last;
    while (const Ref<Node> copy = manager->POInstantiate(prefab)) last = copy;
    EXPECT_EQ(revived, 4);
    manager->PODestroy(last, 0.5f);
    // The delayed return is still pending, so the pool stays at its limit. After 0.6 seconds the
    // very same copy comes out again.
    EXPECT_FALSE(manager->POInstantiate(prefab));
    ui.runFor(0.6);
    EXPECT_EQ(manager->POInstantiate(prefab), last);
}

TEST_F(Tools, AMoldsObjectReturnsAfterASecond) {
    const auto mold = build<pullMold>(
        R"(<Node script="pullMold"><Templates><Node script="pullObject" bind="m_pullObject"/></Templates></Node>)");
    mold->ObjectCreate(3);
    // The counts do not add up: after 3 and then 1, a single GetObject empties the queue.
    mold->ObjectCreate(1);
    const Ref<pullObject> object = mold->GetObject();
    object->setActive(true);
    EXPECT_TRUE(mold->m_Queue_pulling.empty());
    ui.runFor(1.2);
    EXPECT_THAT(mold->m_Queue_pulling, ElementsAre(object));
}

TEST_F(Tools, DeferredActionsRunInTheirFrames) {
    Component& host = *Node::create("host")->add<Component>();
    std::string calls;
    // A duration of 0 runs the end callback inside the call and skips the repeated one.
    AppTools::DurationTimeCallback(host, 0, [&] { calls += "never "; }, [&] { calls += "end "; });
    AppTools::conditionSatisfactionThenCallback(host, [] { return true; }, [&] { calls += "now "; });
    // The first dot falls within the call itself, and two more follow in later frames.
    AppTools::DurationTimeCallback(host, 0.09f, [&] { calls += "."; }, [&] { calls += " done"; });
    AppTools::WaitThenCallback(host, 0.5f, [&](float value) { calls += concat(" ", value); }, 7);
    EXPECT_EQ(calls, "end now .");
    ui.runFor(1);
    EXPECT_EQ(calls, "end now ... done 7");
}

TEST_F(Tools, RandomChooseWalksTheWeights) {
    // A row holds the weights, the draw and the expected index. The draw is scaled by the sum of
    // the weights, which are then used up in turn: with 1, 2, 1 a draw of 0.25 becomes 1, exhausts
    // the first weight and lands on index 1. A draw on a boundary thus belongs to the next entry.
    // Weights of 0 give the last index, and an empty list gives -1.
    const std::tuple<std::vector<float>, double, int> cases[] = {{{0, 0, 0}, 0.5, 2},  {{1, 0}, 0.99, 0},
                                                                 {{1, 0}, 1, 1},       {{1, 2, 1}, 0.25, 1},
                                                                 {{1, 2, 1}, 0.75, 2}, {{}, 0, -1}};
    for (const auto& [weights, drawn, index] : cases) {
        service<Random>().script({drawn});
        EXPECT_EQ(AppTools::randomChoose(weights), index);
    }
    EXPECT_EQ(AppTools::randomChoose(std::array{1.0f}, 3, 1), 1);
}

TEST_F(Tools, RaysMeetCollidersNearestFirst) {
    const Ref<Node> world = build(R"(<Node><Collider name="far" x="6" size="2" layer="3"/>
        <Collider name="near" x="3" size="2"/><Collider x="3" y="5" size="2"/></Node>)");
    ui.step();
    // A collider of size 2 centred at x 3 begins at 2, and the one at 6 begins at 5, hence the
    // distances; the direction's length of 9 does not stretch them. The third collider is missed,
    // so the third entry stays empty.
    const auto hits = AppTools::RayHits2D({}, {9, 0}, ~0u, 3, 10);
    EXPECT_EQ(std::tuple(hits.at(0).distance, hits.at(1).distance, bool(hits.at(2).collider)), std::tuple(2, 5, false));
    // The mask lets only layer 3 through, so the ray passes the nearer collider.
    EXPECT_EQ(AppTools::RayHit2D({}, {1, 0}, 10, 1 << 3).collider->node()->name, "far");
    EXPECT_FALSE(AppTools::RayHit2D({}, {1, 0}, 1.5f).collider);
}

TEST_F(Tools, FilesFoldersAndPictures) {
    const std::filesystem::path source = profileFolder() / "source", copy = profileFolder() / "copy";
    std::filesystem::create_directories(source / "inner");
    EXPECT_TRUE(AppTools::Save(source / "own", "1") && AppTools::Save(source / "inner/deep", "2"));
    EXPECT_TRUE(AppTools::Save(source / "absent", std::nullopt));
    // Saving nothing deletes a file, and no folder, empty or not.
    std::filesystem::create_directories(source / "empty");
    for (const char* folder : {"empty", "inner"}) {
        EXPECT_TRUE(AppTools::Save(source / folder, std::nullopt));
        EXPECT_TRUE(std::filesystem::is_directory(source / folder)) << folder;
    }
    EXPECT_TRUE(AppTools::Save(source / "gone", "0") && AppTools::Save(source / "gone", std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(source / "gone"));
    ui.expectError("own");
    EXPECT_FALSE(AppTools::Save(source / "own/below", "3"));

    // A folder that is missing is not made: the save fails, saying only why, and leaves nothing behind.
    const std::filesystem::path lost = profileFolder() / "lost";
    ui.expectError("No such file");
    EXPECT_FALSE(AppTools::Save(lost / "file", "4"));
    EXPECT_TRUE(log.back().starts_with((lost / "file").string())) << log.back();
    EXPECT_TRUE(AppTools::Save(lost / "file", std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(lost));
    DirectoryCopy(source, copy, true);
    EXPECT_EQ(AppTools::Load(copy / "inner/deep"), "2");
    EXPECT_ANY_THROW(DirectoryCopy(source, copy, false));
    // With false the file directly in the folder survives, while the one in its subfolder is gone.
    DeleteDirectory(copy, false);
    EXPECT_TRUE(AppTools::Load(copy / "own") && !AppTools::Load(copy / "inner/deep"));

    const auto pixel =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
    EXPECT_EQ(AppTools::Base64ToTexture(pixel)->size(), (Vec2{1, 1}));
    EXPECT_ANY_THROW(AppTools::Base64ToTexture("bm8gcGljdHVyZQ=="));
    EXPECT_EQ(AppTools::memeberNameToString(&UserOptions::Volume::sndFxVol), "sndFxVol");
}

TEST_F(Tools, TheServersTimeIsNeverMadeUp) {
    const StubServer server(std::map<std::string, std::string>{{"/time", "1500.5"}, {"/words", "noon"}});
    std::vector<double> times;
    for (const char* error : {"noon", "Failed WebRequestGet", "did not answer"}) ui.expectError(error);
    for (const std::string path : {"/time", "/words", "/nothing"}) {
        // The path is captured by value because a routine may resume after the loop has moved on.
        // Only the numeric reply reaches push_back; the other two routines end in an error first.
        startTask(routineOf([&, path]() -> Routine {
            times.push_back(toUtcTotalMillisec(co_await AppTools::Time::GetUTCTimeFromServer(server.url(path))));
        }));
    }
    ui.settle();
    EXPECT_THAT(times, ElementsAre(1500.5));
}

TEST_F(Tools, NumbersNamesAndCurves) {
    // Halves round to the even neighbour, and flooring goes towards minus infinity, so -1.231
    // becomes -1.24.
    EXPECT_THAT((std::array{toRound(2.5f, 0), toRound(3.5f, 0), toFloor(1.239f, 2), toFloor(-1.231f, 2)}),
                ElementsAre(2, 4, 1.23f, -1.24f));
    EXPECT_EQ(ByteToSizeUnits(1'572'864, SizeUnits::MB, 2), 1.5);
    EXPECT_THROW(ByteToSizeUnits(1, SizeUnits::MB, 16), std::invalid_argument);
    EXPECT_EQ(Append("http://host/a/", {"/b", "c"}), "http://host/a/b/c");
    EXPECT_EQ(toHexString(-1) + toHexString(0), "FFFFFFFF0");
    EXPECT_EQ(GetBundleName("a.b.c") + GetBundleVariants("a.b.c") + GetBundleVariants("d"), "ab");
    EXPECT_EQ(ToEnum<SceneType>("pvp"), SceneType::PVP);
    EXPECT_ANY_THROW(CastTo<int8_t>::From(200));
    EXPECT_EQ(AppTools::Math::TwoD::NBezierEquation({{0, 0}, {2, 4}, {4, 0}}).Lerp(0.5f), (Vec2{2, 2}));
    // In cells the point is 0.5 and -2.5: the difference gives 3, the negated sum 2.
    EXPECT_EQ(AppTools::Isometric::TwoDToIso({1, -2.5f}, {}, {2, 1}), (AppTools::Isometric::CellIndex{3, 2}));
    // The turn goes the short way through 360, and the result is not wrapped back to 5.
    EXPECT_EQ(SimpHelper::MoveTowards(SimpHelper::Rotation{350}, {20}, 15).degrees, 365);

    IntAutoInc counter(0, 2, 2);
    EXPECT_THAT((std::array<int, 3>{++counter, ++counter, ++counter}), ElementsAre(2, 0, 2));
    // Three values cover the tween at 0, 0.5 and 1, so the middle one is 10 + 8 * 0.125 = 11.
    // Further calls repeat the end value.
    ValueTween tween(10, 18, 3, ValueTween::VTTweenType::InCubic);
    for (const float value : {10, 11, 18, 18}) EXPECT_EQ(tween.getNextValue(), value);
}

TEST_F(Tools, ATimeOutLeavesItsPausesOut) {
    TimeOutCheck timer(1);
    timer.start();
    ui.runFor(0.5);
    timer.pause(true);
    ui.runFor(2);
    timer.pause(false);
    // Only the half second before the pause counts; 0.6 more makes 1.1, past the limit of 1.
    EXPECT_NEAR(timer.getPercent(), 0.5f, 0.01f);
    EXPECT_FALSE(timer.isEnd());
    ui.runFor(0.6);
    EXPECT_TRUE(timer.isEnd());
    EXPECT_FALSE(timer.isActive());
}

TEST_F(Tools, ACancelledWaitCompletesItsTween) {
    const Ref<Node> node = Node::create("moved");
    std::stop_source cancel;
    startTask(ToAwaiter(tweenMove(node, {5, 0}, 10), cancel.get_token()));
    ui.expectError("cancelled");
    // The tween would need ten seconds; cancelling puts the node at its target by the next step.
    cancel.request_stop();
    ui.step();
    EXPECT_EQ(node->worldPosition(), Vec3(5, 0));
}

TEST_F(Tools, DebugReportsGoToTheDelegate) {
    std::vector<std::string> reports;
    dbgex::AddAppLogDelegator() = [&](const std::string& report) { reports.push_back(report); };
    dbgex::checkRunningDevice();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_THAT(reports[0], HasSubstr("- Resolution: 720 x 1280 ( Ratio: 0.56"));
    dbgex::timecheck_Stop("load", "");
    dbgex::timecheck_Start("load");
    dbgex::timecheck_Stop("load", "all");
    EXPECT_EQ(logged("load, no registered") + logged("#TimeCheck# load >> all => "), 2);
}

TEST_F(Tools, TheTouchLoopSumsUpAGesture) {
    gameGlobal().main->mainUI->OnActiveUi(false);
    const auto touches = Node::create("touches")->add<InputManager>();
    // The loop already runs once the component is added, so this second start is only logged.
    InputManager::inst()->OnActiveTouchLoop(true);
    EXPECT_EQ(logged("Task is Already Exist"), 1);
    Input& input = service<Input>();
    input.press({100, 100});
    ui.step();
    for (const Vec2 point : {Vec2{130, 100}, Vec2{130, 140}}) {
        input.move(point);
        ui.step();
    }
    input.release({130, 140});
    ui.step(2);
    const InputManager::TouchStateEx gesture = touches->PreTouchState();
    // From (100, 100) to (130, 140) is (30, 40), of length 50, while momentDir follows the last
    // move alone, which was (0, 40).
    EXPECT_EQ(gesture.beginToMagnitude, 50);
    EXPECT_EQ(gesture.momentDir, (Vec2{0, 1}));
    EXPECT_NEAR(gesture.duration, 0.1f, 0.04f);
    EXPECT_FALSE(touches->CurTouchState().passedBegin);
}

}  // namespace
