/*
 * Runs a small figure through the animator and checks what one trigger does to everything a clip
 * can move: the skeleton's bones, a child node, listeners and a component's method. The figure is
 * read from JSON, given to a skeleton beside the animator on the same node, and driven by the
 * engine's clock alone. A second test feeds the reader descriptions that contradict themselves.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include "engine/animation/skeleton.h"
#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

constexpr std::string_view Figure = R"({
  "bones": [{"name": "body", "y": 100}, {"name": "arm", "parent": "body", "x": 50}],
  "slots": [{"name": "hand", "bone": "arm", "rect": [0, 0, 2, 2]}],
  "clips": {
    "idle": {"duration": 1, "loop": true, "events": [[0, "breath"]]},
    "swing": {"duration": 0.5, "events": [[0.2, "OnStrike"]],
              "bones": {"body": {"rotation": [[0, 0, "linear"], [0.3, 90]]}},
              "nodes": {"Spark": {"y": [[0, 0], [0.3, 40]], "active": [[0, 1, "step"], [0.45, 0]]}}}},
  "controller": {"initial": "idle", "states": {"idle": {}, "attack": {"clip": "swing", "next": "idle"}},
                 "triggers": {"attack": "attack"}}})";

SkeletonData readFigure(std::string_view text) {
    return SkeletonData::read(Json::parse(text), std::make_shared<Texture>("atlas", Bitmap(2, 2)));
}

struct Striker : Component {
    int strikes = 0;
    void OnStrike() { ++strikes; }
};
// Registering the method by name lets the clip's event "OnStrike" reach it; the event "breath" has
// no such method and is only heard by listeners.
REGISTER_COMPONENT(Striker, Component, OnStrike);

}  // namespace

TEST(Animator, ATriggerPlaysItsClipOnBonesAndNodesAndReturnsToIdle) {
    Engine engine;
    const Ref<Node> node = Node::create("figure"), spark = Node::create("Spark", node);
    spark->setAnchoredPosition({5, 10});
    const Ref<Striker> striker = node->add<Striker>();
    const Ref<Animator> animator = node->add<Animator>();
    const Ref<Skeleton> skeleton = node->add<Skeleton>();
    skeleton->setData(std::make_shared<SkeletonData>(readFigure(Figure)));
    std::vector<std::string> heard;
    animator->clipEvent.add([&](const std::string& name) { heard.push_back(name); });
    animator->stateExited.add([&](const std::string& state) { heard.push_back("left " + state); });

    engine.runFor(1.5);
    animator->setTrigger("attack");
    engine.runFor(0.4);
    Mesh mesh;
    skeleton->buildMesh(mesh, {});
    // The midpoint of two opposite corners is the hand's centre. At 0.4 s the turn has stood at 90
    // degrees since 0.3 s, so the arm's offset of 50 points up from the body's 100: 150 pixels, or
    // 1.5 units.
    const Vec2 hand = mix(mesh.at(0).corners[0].position, mesh.at(0).corners[2].position, 0.5f);
    EXPECT_LT((hand - Vec2{0, 1.5f}).length(), 1e-4f);
    // The clip's y is added to the node's own position: 10 + 40 = 50.
    EXPECT_EQ(spark->anchoredPosition(), (Vec2{5, 50}));

    engine.runFor(0.3);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(striker->strikes, 1);
    // Idle breathes at 0 and 1 s and is left at 1.5 s. The swing strikes 0.2 s in and ends at 0.5
    // s, and idle then starts afresh with a breath at its time 0.
    EXPECT_THAT(heard, testing::ElementsAre("breath", "breath", "left idle", "OnStrike", "left attack", "breath"));
}

TEST(Animator, ABrokenSkeletonIsRefused) {
    // A parent that is not among the bones, a scale of zero, and a trigger that leads to no state.
    for (const char* text : {R"({"bones": [{"name": "arm", "parent": "body"}]})", R"({"pixelsPerUnit": 0})",
                             R"({"controller": {"triggers": {"go": "nowhere"}}})"})
        EXPECT_THROW(readFigure(text), JsonError) << text;
}
