/*
 * Scrolls by moving the content node, and reads the offset back from where that node is instead of
 * storing it. During a drag the finger sets the offset and the late update derives a velocity from
 * it. After release the late update glides on with that velocity, slows it and springs back from
 * beyond an end. Layout has to be current before limits are read, so scrollTo and glide arrange
 * the node first.
 */
#include "engine/widgets/scroll_view.h"

namespace engine {

REGISTER_COMPONENT(ScrollView, Component, content, bar, axis, inertia);
OPTIONAL_FIELDS(ScrollView, bar);

namespace {

/// The share of a fling's speed that is left after a second.
constexpr float Deceleration = 0.135f;
constexpr float RestingSpeed = 10;
/// Beyond an end: how much of the finger's way the content follows, and how fast it returns.
constexpr float OverscrollGive = 0.35f, SpringRate = 14;
constexpr float BarThickness = 6, BarLeastLength = 48;

/// Offsets rise as the content moves up or to the left.
float scrollSign(Axis axis) { return axis == Axis::Vertical ? 1 : -1; }

}  // namespace

float ScrollView::offset() const {
    // Both rectangles are in the view's space: a view top at 300, a content top at 420 and a start
    // padding of 10 give 130.
    const Rect view = node()->rect(), held = content->localTransform().bounds(content->rect());
    return padding.start(axis) + (axis == Axis::Vertical ? held.max().y - view.max().y : view.x - held.x);
}

float ScrollView::maxOffset() const {
    // Content of 800 with 20 of padding in a view of 600 can scroll 220; shorter content gives 0.
    return std::max(along(content->size(), axis) + padding.total(axis) - viewLength(), 0.0f);
}

void ScrollView::setOffset(float offset) {
    const float distance = offset - this->offset();
    if (std::abs(distance) < 0.001f) return;
    Vec2 position = content->anchoredPosition();
    along(position, axis) += distance * scrollSign(axis);
    content->setAnchoredPosition(position);
}

void ScrollView::shiftOffset(float distance) {
    setOffset(offset() + distance);
    // Without this the next drag event would undo the shift, and the next frame would take it for
    // speed.
    m_grip += distance;
    m_previousOffset += distance;
}

void ScrollView::scrollTo(float offset) {
    layOut(*node());
    stopMovement();
    // Shifts rather than sets, so a drag in progress carries on from the new place.
    shiftOffset(std::clamp(offset, 0.0f, maxOffset()) - this->offset());
}

void ScrollView::scrollByWheel(float notches) { scrollTo(offset() - notches * WheelStep); }

float ScrollView::fingerAt(const PointerEvent& event) const {
    return along(event.localPoint(*node()), axis) * scrollSign(axis);
}

bool ScrollView::acceptsDrag(const PointerEvent& event) const {
    const Vec2 way = event.position - event.pressPosition;
    // Content that fits refuses the drag, as does a movement mostly across the axis.
    return maxOffset() > 0 && std::abs(along(way, axis)) >= std::abs(along(way, across(axis)));
}

void ScrollView::onBeginDrag(const PointerEvent& event) {
    m_dragging = true;
    m_previousOffset = offset();
    // Taken from the press, so the content also makes up the way the finger went before the drag
    // began.
    m_grip = offset() - fingerAt({.position = event.pressPosition});
}

void ScrollView::onDrag(const PointerEvent& event) {
    if (!m_dragging) return;
    const float wanted = m_grip + fingerAt(event), within = std::clamp(wanted, 0.0f, maxOffset());
    // Within the ends both values are equal. A wanted offset of -100 becomes -35.
    setOffset(mix(within, wanted, OverscrollGive));
}

void ScrollView::onEndDrag(const PointerEvent&) {
    m_dragging = false;
    // Only the fling is dropped; glide still returns content from beyond an end.
    if (!inertia) stopMovement();
}

void ScrollView::onDisable() {
    m_dragging = false;
    stopMovement();
}

void ScrollView::onLateUpdate() {
    const float seconds = frameClock().realDeltaTime;
    if (!m_dragging) {
        glide(seconds);
    } else if (seconds > 0) {
        const float speed = (offset() - std::exchange(m_previousOffset, offset())) / seconds;
        // At 60 frames a second each frame weighs a quarter, so one uneven frame does not decide
        // the fling, and a finger held still lets the speed die away.
        m_velocity = mix(m_velocity, speed, clamp01(seconds * 15));
    }
    placeBar();
}

void ScrollView::glide(float seconds) {
    layOut(*node());
    float position = offset() + m_velocity * seconds;
    const float within = std::clamp(position, 0.0f, maxOffset());
    // The power makes the slowing independent of frame rate: 1000 falls to 135 in a second,
    // however it is divided.
    m_velocity *= std::pow(Deceleration, seconds);
    if (position != within) {
        // The share of the overshoot that remains: about 0.79 after a 60th of a second, so 100
        // beyond the end becomes 79. The last half unit is skipped, as the decay alone would never
        // arrive.
        const float left = std::exp(-SpringRate * seconds);
        m_velocity *= left * left;
        position = std::abs(position - within) < 0.5f ? within : mix(within, position, left);
    }
    if (std::abs(m_velocity) < RestingSpeed) stopMovement();
    setOffset(position);
}

void ScrollView::placeBar() const {
    if (!bar) return;
    const float range = maxOffset(), view = viewLength();
    bar->setActive(range > 1);
    if (range <= 1) return;
    // A view of 600 with a range of 600 gets a bar of 300. The outer limit keeps the least length
    // from exceeding a tiny view.
    const float length = std::min(std::max(view * view / (view + range), BarLeastLength), view);
    const float middle = length / 2 + (view - length) * clamp01(offset() / range);
    const Rect area = node()->rect();
    if (axis == Axis::Vertical) {
        bar->setSize({BarThickness, length});
        bar->setLocalPosition({area.max().x - BarThickness / 2, area.max().y - middle});
    } else {
        bar->setSize({length, BarThickness});
        bar->setLocalPosition({area.x + middle, area.y + BarThickness / 2});
    }
}

void ScrollView::copyFrom(const Component& source, const CloneMap&) {
    padding = static_cast<const ScrollView&>(source).padding;
}

}  // namespace engine
