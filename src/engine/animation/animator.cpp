/*
 * Runs a state machine in which each state plays one clip, and applies the clip's time to the
 * node's skeleton and to the nodes found by path. Triggers wait in a queue until the late update,
 * which enters their states and then moves the clip on by the scaled frame time. Entering a state
 * and restarting both raise `m_visit`; `advance` compares it after calling listeners, since any of
 * them may have changed the state.
 */
#include "engine/animation/animator.h"

#include "engine/animation/skeleton.h"
#include "engine/core/engine.h"
#include "engine/widgets/fade_group.h"

namespace engine {
namespace {

// Walks a copy of the component list, so that a handler may add or remove components during the
// loop.
void callHandlers(const Node& node, const std::string& name) {
    for (const auto& component : std::vector(node.components())) {
        const ComponentType* type = ComponentType::of(*component);
        const MemberInfo* handler = type ? type->member(name) : nullptr;
        if (handler && handler->call) BoundCall{component.get(), handler}();
    }
}

}  // namespace

REGISTER_COMPONENT(Animator, Component, speed);

void Animator::copyFrom(const Component& source, const CloneMap&) {
    m_controller = static_cast<const Animator&>(source).m_controller;
}

void Animator::setController(std::shared_ptr<AnimationController> controller) {
    m_controller = std::move(controller);
    restart();
}

std::shared_ptr<const AnimationController> Animator::rules() const {
    if (m_controller) return m_controller;
    const auto* skeleton = node()->tryGet<Skeleton>();
    if (!skeleton || !skeleton->data()) return nullptr;
    // Points at the animations inside the skeleton data but shares ownership of the whole data, so
    // the result stays valid if the skeleton gets other data meanwhile.
    return {skeleton->data(), &skeleton->data()->animations};
}

// The controller's own clip wins; a name it lacks is still looked up in the skeleton.
std::shared_ptr<const Clip> Animator::findClip(std::string_view name) const {
    if (const Clip* own = m_controller ? m_controller->findClip(name) : nullptr) return {m_controller, own};
    const auto* skeleton = node()->tryGet<Skeleton>();
    return skeleton ? skeleton->findClip(name) : nullptr;
}

// Clearing `m_state` first is what keeps `enter` from raising `stateExited`. The visit count rises
// even if no state follows, which stops an `advance` that is under way.
void Animator::restart() {
    m_state.clear();
    m_clip.reset();
    ++m_visit;
    if (const auto current = rules(); current && isRunning()) enter(current->initial, false);
}

bool Animator::hasTrigger(std::string_view trigger) const {
    const auto current = rules();
    return current && current->triggers.contains(trigger);
}

void Animator::setTrigger(std::string_view trigger) {
    if (isRunning()) m_triggers.emplace_back(trigger);
}

void Animator::play(const std::string& state) { enter(state, true); }

float Animator::stateLength() const { return m_clip ? m_clip->duration : 0; }

void Animator::enter(const std::string& state, bool blend) {
    // Held to the end of the method because `name` and `wanted` refer into it, and a listener may
    // replace the controller.
    const auto current = rules();
    if (!current || !current->states.contains(state)) return;
    // `advance` passes `m_next` itself as `state`, and it is overwritten below; from here on only
    // the map's own key is used.
    const auto& [name, wanted] = *current->states.find(state);
    const std::string left = std::exchange(m_state, name);
    m_clip = findClip(wanted.clip);
    m_next = wanted.next;
    m_time = 0;
    m_begun = m_finished = false;
    ++m_visit;
    // The skeleton must have the new clip before `showPose` sets the time, or the time would go to
    // the old one.
    if (auto* skeleton = node()->tryGet<Skeleton>()) skeleton->beginClip(m_clip, blend);
    showPose();
    if (!left.empty()) stateExited(left);
    stateEntered(name);
}

void Animator::onLateUpdate() {
    // The queue is emptied before the loop, so a trigger set by a listener waits for the next late
    // update. Several triggers are entered in turn, and the last one stays.
    for (const std::string& trigger : std::exchange(m_triggers, {}))
        if (isRunning() && hasTrigger(trigger)) enter(rules()->triggers.at(trigger), true);
    if (isRunning() && !m_state.empty() && !m_finished) advance(deltaTime() * speed);
}

void Animator::advance(float seconds) {
    const std::shared_ptr<const Clip> clip = m_clip;
    const unsigned visit = m_visit;
    // The first step starts from -1 because `raiseEvents` leaves out its lower bound; a cue at
    // time 0 would be missed otherwise.
    const float length = stateLength(), before = std::exchange(m_begun, true) ? m_time : -1, reached = m_time + seconds;
    // With a looping clip of 1 s at 0.9 s, a step of 0.3 s reaches 1.2: cues after 0.9 are raised
    // first, then `m_time` 0.2 serves as the end of a second pass that begins at -1.
    const bool wraps = clip && clip->loop && length > 0 && reached >= length;
    m_time = wraps ? std::fmod(reached, length) : std::min(reached, length);
    showPose();
    if (clip) raiseEvents(*clip, before, reached);
    if (wraps && visit == m_visit) raiseEvents(*clip, -1, m_time);
    // A state without a clip has length 0, so it gets past this line and finishes in its first
    // step.
    if (wraps || reached < length || visit != m_visit) return;
    m_finished = true;
    // Passes a copy, since a listener that changes the state would alter the string it was given.
    stateFinished(std::string(m_state));
    if (visit == m_visit && isRunning()) enter(m_next, true);
}

void Animator::raiseEvents(const Clip& clip, float from, float to) {
    for (const Clip::Cue& cue : clip.events) {
        if (cue.time <= from || cue.time > to) continue;
        clipEvent(cue.name);
        callHandlers(*node(), cue.name);
    }
}

void Animator::showPose() {
    if (auto* skeleton = node()->tryGet<Skeleton>()) skeleton->setClipTime(m_time);
    if (const std::shared_ptr<const Clip> clip = m_clip)
        for (const auto& [path, tracks] : clip->nodes) poseNode(path, tracks);
}

// Position keys are offsets from the node's own place, which the layout decides; the other keys are absolute.
void Animator::poseNode(const std::string& path, const Tracks& tracks) {
    const Ref<Node> target = node()->find(path);
    if (!target) return;
    if (tracks.x || tracks.y) {
        // Only the first call stores the position, so offsets don't add up: a node resting at x 40
        // with a key of 10 stands at 50 in every frame.
        const Vec2 rest = m_restPositions.try_emplace(path, target->anchoredPosition()).first->second;
        target->setAnchoredPosition(rest + Vec2{tracks.x.at(m_time), tracks.y.at(m_time)});
    }
    if (tracks.scaleX || tracks.scaleY) {
        const Vec3 scale = target->localScale();
        target->setLocalScale({tracks.scaleX.at(m_time, scale.x), tracks.scaleY.at(m_time, scale.y), scale.z});
    }
    if (tracks.rotation) target->setLocalRotation({target->localRotation().xy(), tracks.rotation.at(m_time)});
    if (tracks.alpha) target->getOrAdd<FadeGroup>()->setAlpha(tracks.alpha.at(m_time));
    // Eased keys switch at the halfway value: linear keys from 0 at 0 s to 1 at 1 s turn the node
    // on at 0.5 s.
    if (tracks.active) target->setActive(tracks.active.at(m_time) >= 0.5f);
}

}  // namespace engine
