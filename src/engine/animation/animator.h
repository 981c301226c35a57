#pragma once

#include "engine/animation/clip.h"
#include "engine/core/event.h"

namespace engine {

/// Plays a controller's states on the Skeleton of its node and on the nodes that its clips name. Without a controller
/// of its own it uses the skeleton's. It starts over in the initial state whenever it is shown.
class Animator : public Component {
public:
    float speed = 1;
    /// With the state's name. A state finishes when a clip that does not loop reaches its end.
    Event<const std::string&> stateEntered, stateFinished, stateExited;
    /// With the event's name. A registered handler of that name on this node is called as well.
    Event<const std::string&> clipEvent;

    const std::shared_ptr<AnimationController>& controller() const { return m_controller; }
    void setController(std::shared_ptr<AnimationController> controller);
    /// Back to the initial state, without leaving the current one.
    void restart();

    /// Takes effect in this frame's late step. Ignored while hidden, and when the controller has no such trigger.
    void setTrigger(std::string_view trigger);
    void resetTrigger(std::string_view trigger) { std::erase(m_triggers, trigger); }
    bool hasTrigger(std::string_view trigger) const;
    /// Enters a state at once.
    void play(const std::string& state);
    const std::string& state() const { return m_state; }
    /// Seconds into the current clip, and its length.
    float stateTime() const { return m_time; }
    float stateLength() const;

    void copyFrom(const Component& source, const CloneMap& copies) override;

private:
    void onEnable() override { restart(); }
    void onDisable() override { m_triggers.clear(); }
    void onLateUpdate() override;

    std::shared_ptr<const AnimationController> rules() const;
    std::shared_ptr<const Clip> findClip(std::string_view name) const;
    void enter(const std::string& state, bool blend);
    void advance(float seconds);
    void raiseEvents(const Clip& clip, float from, float to);
    void showPose();
    void poseNode(const std::string& path, const Tracks& tracks);

    std::shared_ptr<AnimationController> m_controller;
    std::shared_ptr<const Clip> m_clip;
    std::vector<std::string> m_triggers;
    /// Where each moved node stood before the first clip moved it.
    std::map<std::string, Vec2> m_restPositions;
    std::string m_state, m_next;
    float m_time = 0;
    /// Counts the states entered, so that a step notices when one of its listeners has changed the state.
    unsigned m_visit = 0;
    bool m_begun = false, m_finished = false;
};

}  // namespace engine
