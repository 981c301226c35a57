/*
 * Checks easing curves, tweens, sequences and shakes by running the engine for a set time and
 * reading where the node then stands. Times add up within a test, since a run continues from where
 * the one before it stopped.
 */
#include "engine/animation/tween.h"

#include <gmock/gmock.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

struct Tweening : testing::Test {
    Engine engine;
    Ref<Node> node = Node::create("node");
    int completions = 0;
    std::function<void()> countCompletion = [this] { ++completions; };

    float xAfter(double seconds) {
        engine.runFor(seconds);
        return node->localPosition().x;
    }
    // Linear over one second, so the expected x is the start plus the elapsed share of the
    // distance.
    Tween moveTo(float x) const { return tweenLocalMove(node, {x, 0}, 1).ease(Ease::Linear); }
};

}  // namespace

TEST(Easing, NumbersNameTheStandardCurves) {
    // At a quarter, 0.4375 is 1 - 0.75² and 0.0625 is 0.25².
    const std::vector<std::pair<int, float>> atOneQuarter{{0, 0.4375f},   {1, 0.25f},    {5, 0.0625f},  {10, 0.0625f},
                                                          {26, -0.0641f}, {27, 0.8174f}, {30, 0.4727f}, {32, 0.75f}};
    for (const auto& [number, expected] : atOneQuarter)
        EXPECT_NEAR(evaluate(Ease(number), 0.25f), expected, 1e-3) << number;
    // Just short of the end, so that special handling of 1 itself cannot hide a curve that leads
    // elsewhere.
    for (int number = 0; number <= 35; ++number) EXPECT_NEAR(evaluate(Ease(number), 0.9999f), 1, 0.02) << number;
    // Both inner slopes are 1, which makes the curve a straight line.
    EXPECT_FLOAT_EQ((Curve{{{0, 0, 0, 1}, {1, 1, 1, 0}}})(0.3f), 0.3f);
}

TEST_F(Tweening, ReadsItsStartAfterTheDelayAndCompletesOnce) {
    moveTo(20).delay(1).onComplete(countCompletion);
    engine.runFor(0.5);
    // Moved during the delay: at 1.5 seconds the tween is halfway from 10 to 20, at 15. A start
    // read at creation would give 10.
    node->setLocalPosition({10, 0});
    EXPECT_NEAR(xAfter(1), 15, 1e-3);
    EXPECT_EQ(xAfter(2), 20);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, ALoopingSequenceReplaysItsStepsAndCallbacks) {
    const Tween steps =
        sequence(node.get()).append(moveTo(10)).appendInterval(1).append(moveTo(30)).appendCallback(countCompletion);
    steps.loops(2);
    // A pass lasts three seconds. At 1.5 the interval holds 10, at 2.5 the second move is halfway
    // from 10 to 30, and at 3.5 the second pass is halfway from 0 to 10 again.
    EXPECT_EQ(xAfter(1.5), 10);
    EXPECT_NEAR(xAfter(1), 20, 1e-3);
    EXPECT_NEAR(xAfter(1), 5, 1e-3);
    EXPECT_EQ(xAfter(3), 30);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(steps.isPlaying());
}

TEST_F(Tweening, ACallbackAtTheStartOfALoopRunsInEveryPass) {
    sequence(node.get()).appendCallback(countCompletion).append(moveTo(10)).loops(3);
    engine.runFor(4);
    EXPECT_EQ(completions, 3);
}

TEST_F(Tweening, KillingOrDestroyingTheTargetDoesNotComplete) {
    moveTo(10).loops(Tween::Forever, LoopMode::PingPong).onComplete(countCompletion);
    // After 1.8 seconds the way back has run for 0.8, from 10 down to 2.
    EXPECT_NEAR(xAfter(1.8), 2, 1e-3);
    killTweens(node.get());
    EXPECT_NEAR(xAfter(1), 2, 1e-3);
    moveTo(50).onComplete(countCompletion);
    node->destroy();
    engine.runFor(2);
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweening, AShakeEndsAtRestAndTextIsCutBetweenCharacters) {
    std::set<std::string> shown;
    tweenText(nullptr, "aあ", 0.5f, [&](std::string text) { shown.insert(std::move(text)); });
    tweenShake(node, 0.5f, 30);
    engine.runFor(0.1);
    EXPECT_GT(node->localPosition().length(), 10);
    engine.runFor(0.5);
    EXPECT_EQ(node->localPosition(), Vec3());
    // Cutting by bytes would add broken pieces of あ, which has three.
    EXPECT_THAT(shown, testing::ElementsAre("", "a", "aあ"));
}
