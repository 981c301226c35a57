/*
 * Polls the touch input in a routine while enabled and raises a hub event chosen by finger count
 * and phase. The manager listens to the one-finger events itself, so its gesture record is built
 * from the same events that other listeners get. A began event starts a routine that measures the
 * duration, moves update distances, and an end or cancel copies the record to the previous gesture
 * before clearing it.
 */
#include "app/input_manager.h"

#include "app/extensions.h"

namespace qel {
namespace {

using Events = GameFlow::TouchEvents;

// Serves both raising and unsubscribing, so the two cannot disagree about which event a phase
// means. Stationary falls to the default case.
Events::TouchEvent& eventFor(bool oneFinger, TouchPhase phase) {
    Events& events = gameFlow().Touch;
    switch (phase) {
        case TouchPhase::Began: return oneFinger ? events.onOneFingerTouchBegan : events.onTwoFingerTouchBegan;
        case TouchPhase::Moved: return oneFinger ? events.onOneFingerTouchMoved : events.onTwoFingerTouchMoved;
        case TouchPhase::Ended: return oneFinger ? events.onOneFingerTouchEnded : events.onTwoFingerTouchEnded;
        case TouchPhase::Canceled: return oneFinger ? events.onOneFingerTouchCanceled : events.onTwoFingerTouchCanceled;
        default: return oneFinger ? events.onOneFingerTouchStationary : events.onTwoFingerTouchStationary;
    }
}

}  // namespace

REGISTER_COMPONENT(InputManager, SingletonBase);

void InputManager::TouchStateEx::Reset() {
    touch = {};
    isTouching = passedBegin = passedMove = passedStationary = false;
    duration = beginToMagnitude = momentDragMagnitude = 0;
}

// The first access may come after the loop has started, so the flag stays with the loop.
void InputManager::Init() {
    m_curTouchState = {};
    m_isRunningTouchLoop = m_taskTouchLoop.running();
}

void InputManager::onEnable() {
    Events& events = gameFlow().Touch;
    events.onOneFingerTouchBegan.add(this, &InputManager::OnOneFingerTouchBegan);
    events.onOneFingerTouchCanceled.add(this, &InputManager::OnOneFingerTouchCanceled);
    events.onOneFingerTouchEnded.add(this, &InputManager::OnOneFingerTouchEnded);
    events.onOneFingerTouchMoved.add(this, &InputManager::OnOneFingerTouchMoved);
    events.onOneFingerTouchStationary.add(this, &InputManager::OnOneFingerTouchStationary);
    // Started after the listeners are added, so they are in place for the first poll.
    OnActiveTouchLoop(true);
}

void InputManager::onDisable() {
    using enum TouchPhase;
    // Only the one-finger events are cleared, as onEnable adds no two-finger listeners.
    for (const TouchPhase phase : {Began, Moved, Stationary, Ended, Canceled}) eventFor(true, phase).removeAllOf(this);
    OnActiveTouchLoop(false);
}

void InputManager::OnActiveTouchLoop(bool active) {
    // Set before the loop starts, because TouchLoopAsync ends as soon as it finds the flag false.
    // A second activation keeps the running loop and merely logs.
    m_isRunningTouchLoop = active;
    if (!active) return m_taskTouchLoop.stop();
    if (m_taskTouchLoop.running()) return Debug::Log("InputManager - TouchLoopAsync Task is Already Exist");
    m_taskTouchLoop = startRoutine(TouchLoopAsync());
}

Routine InputManager::TouchLoopAsync() {
    while (m_isRunningTouchLoop) {
        const int touchCount = service<Input>().touchCount();
        m_curTouchState.isTouching = touchCount > 0;
        if (touchCount > 0) ProcessingAccordingToTouchCount(touchCount);
        co_await waitRealSeconds(frameClock().fixedDeltaTime);
    }
}

void InputManager::ProcessingAccordingToTouchCount(int touchCount) {
    const Input& input = service<Input>();
    // A touch over the UI raises nothing, though the loop has already set isTouching for it.
    if (!input.touch() || input.isPointerOverUi()) return;
    const Touch touch = m_curTouchState.touch = *input.touch();
    // Three or more fingers raise no event, but the stored touch is still updated.
    if (touchCount == 1 || touchCount == 2) eventFor(touchCount == 1, touch.phase)(touch);
}

Routine InputManager::MeasureTouchDuration() {
    while (service<Input>().touchCount() > 0) {
        m_curTouchState.duration += deltaTime();
        co_await nextFrame();
    }
    // Reached when the fingers are gone and no end event stopped this routine, for example because
    // the touch ended over the UI. The previous gesture is then left as it was.
    m_curTouchState.Reset();
}

void InputManager::OnOneFingerTouchBegan(const Touch& touch) {
    m_curTouchState.isTouching = m_curTouchState.passedBegin = true;
    m_curTouchState.beginPos = m_curTouchState.curPos = touch.position;
    if (m_crtMesureTouchDur.running()) {
        m_crtMesureTouchDur.stop();
        m_curTouchState.Reset();
    }
    m_crtMesureTouchDur = startRoutine(MeasureTouchDuration());
}

void InputManager::OnOneFingerTouchMoved(const Touch& touch) {
    TouchStateEx& state = m_curTouchState;
    state.passedMove = true;
    // The exchange yields the old position while storing the new one. For a gesture begun at (10,
    // 10), last at (13, 14) and now at (16, 18), the last move is (3, 4) with length 5, and the
    // way from the start is (6, 8) with length 10.
    state.momentDistance = touch.position - std::exchange(state.curPos, touch.position);
    state.momentDir = toDirection(state.momentDistance);
    state.momentDragMagnitude = state.momentDistance.length();
    state.beginToDistance = touch.position - state.beginPos;
    state.beginToDir = toDirection(state.beginToDistance);
    state.beginToMagnitude = state.beginToDistance.length();
}

void InputManager::OnOneFingerTouchStationary(const Touch& touch) {
    m_curTouchState.passedStationary = true;
    m_curTouchState.curPos = touch.position;
}

void InputManager::OnOneFingerTouchEnded(const Touch&) {
    // Stopped first, so the routine cannot add to or reset the next record. The copy must then
    // come before the reset, which clears the duration and flags. Canceled touches take this path
    // too.
    m_crtMesureTouchDur.stop();
    m_preTouchState = m_curTouchState;
    m_curTouchState.Reset();
}

}  // namespace qel
