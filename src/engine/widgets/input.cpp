/*
 * Queues pointer and keyboard events and plays them back in beginFrame() as taps, drags, drops,
 * wheel steps and typing. A press picks the node that gets down and up, a move past the threshold
 * may turn it into a drag, and a release may end in a click or a drop. m_event carries the
 * pointer's place through these steps, while m_pressed, m_dragging and m_waitingCard tell who has
 * the press. A refused press sets no m_touch, so the moves and release that follow it reach no
 * handler.
 */
#include "engine/widgets/input.h"

#include "engine/widgets/canvas.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/scroll_view.h"

namespace engine {
namespace {

/// In design pixels.
constexpr float DragThreshold = 12;
/// After this long a press in a list picks up the card, whichever way the finger then goes.
constexpr double HoldToPickUp = 0.25;

template <class Handler>
using Test = std::function<bool(const Handler&)>;

template <class Handler>
Ref<Node> nearestHandler(const Ref<Node>& start, const Test<Handler>& test = {}) {
    for (Node* node = start.get(); node; node = node->parentNode()) {
        for (const auto& component : node->components()) {
            const auto* handler = dynamic_cast<const Handler*>(component.get());
            if (handler && component->enabled() && (!test || test(*handler))) return node;
        }
    }
    return {};
}

template <class Handler>
void send(const Ref<Node>& node, void (Handler::*step)(const PointerEvent&), const PointerEvent& event) {
    if (!node) return;
    // Runs over a copy, since a handler may add or remove components. Enabled is asked just before
    // each call, so one that an earlier handler switched off is passed over.
    for (const auto& component : std::vector(node->components())) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->enabled()) guard("input", [&] { (handler->*step)(event); });
    }
}

bool isList(const DragHandler& handler) { return dynamic_cast<const ScrollView*>(&handler); }

}  // namespace

Vec2 PointerEvent::localPoint(const Node& node) const { return screenToLocal(node, position); }

PressHold::PressHold(std::weak_ptr<int> holds) : m_holds(std::move(holds)) {}

PressHold& PressHold::operator=(PressHold&& other) noexcept {
    if (this != &other) {
        letGo();
        m_holds = std::exchange(other.m_holds, {});
    }
    return *this;
}

void PressHold::letGo() {
    // Emptying the pointer first makes a second call do nothing, and lock() fails once the count
    // is gone with its Input.
    if (const auto holds = std::exchange(m_holds, {}).lock()) --*holds;
}

Ref<Node> hitTest(Vec2 screenPoint) {
    const std::vector<Ref<Graphic>> graphics = graphicsAt(screenPoint);
    return graphics.empty() ? Ref<Node>() : graphics.front()->node();
}

bool allowsInteraction(const Node& node) {
    for (const Node* level = &node; level; level = level->parentNode())
        if (const auto* group = level->tryGet<FadeGroup>(); group && !group->interactable) return false;
    return true;
}

void Input::press(Vec2 position) {
    m_queue.push_back({[=, this] { handlePress(position); }, true});
}

void Input::move(Vec2 position) {
    m_queue.push_back({[=, this] { handleMove(position); }});
}

void Input::release(Vec2 position) {
    m_queue.push_back({[=, this] { handleRelease(position); }, true});
}

void Input::wheel(Vec2 position, float notches) {
    m_queue.push_back({[=] {
        const Ref<Node> hit = hitTest(position);
        if (const Ref<Node> taker = nearestHandler<WheelHandler>(hit)) {
            for (const auto& component : std::vector(taker->components()))
                if (auto* handler = dynamic_cast<WheelHandler*>(component.get());
                    handler && handler->onWheel(position, notches))
                    return;
        }
        // Reached when no handler took the wheel. A list with nothing to scroll is skipped in
        // favour of one around it.
        const Ref<Node> list =
            nearestHandler<ScrollView>(hit, [](const ScrollView& view) { return view.maxOffset() > 0; });
        if (list) list->get<ScrollView>()->scrollByWheel(notches);
    }});
}

void Input::typeText(std::string text) {
    toKeyboard([text = std::move(text)](KeyboardHandler& handler) { handler.onText(text); });
}

void Input::compose(std::string text) {
    toKeyboard([text = std::move(text)](KeyboardHandler& handler) { handler.onComposition(text); });
}

void Input::pressKey(Key key) {
    toKeyboard([key](KeyboardHandler& handler) { handler.onKey(key); });
}

void Input::toKeyboard(std::function<void(KeyboardHandler&)> action) {
    m_queue.push_back({[this, action = std::move(action)] {
        // The focus is looked up when the event runs, so text queued behind a press goes to the
        // field that the press focused.
        if (auto* handler = dynamic_cast<KeyboardHandler*>(m_focus.get())) action(*handler);
    }});
}

PressHold Input::holdPresses() {
    letGoOfPress();
    ++*m_holds;
    return PressHold(m_holds);
}

void Input::refusePressesFor(double seconds) {
    m_refusingUntil = std::max(m_refusingUntil, frameClock().realTime + seconds);
}

bool Input::refusesPress(Vec2 position) {
    const double now = frameClock().realTime;
    const float reach = DoubleTapReach * service<Screen>().size.x / Screen::DesignSize.x;
    // Gone, or covered by what its click opened.
    const bool controlGone =
        !m_clicked || !m_clicked->activeInHierarchy() || nearestHandler<PointerHandler>(hitTest(position)) != m_clicked;
    // A refused tap starts the pause again. If the click at 0 s closed its window, taps on the
    // same spot at 0.2 s and 0.4 s are both refused, the second because it follows a refused one
    // by 0.2 s.
    const bool secondTap = now - m_lastTapTime < DoubleTapSeconds && (position - m_lastTapPosition).length() < reach &&
                           (m_lastTapRefused || controlGone);
    if (*m_holds == 0 && now >= m_refusingUntil && !secondTap) return false;
    m_lastTapTime = now;
    m_lastTapPosition = position;
    m_lastTapRefused = true;
    return true;
}

void Input::letGoOfPress() {
    // With these cleared the finger can start no new drag, and its release finds nothing to click.
    // What follows is emptied before its handler runs, so a handler that asks for a hold does not
    // end the press twice.
    m_hit = {};
    m_waitingCard = {};
    send(std::exchange(m_pressed, {}), &PointerHandler::onPointerUp, m_event);
    if (std::exchange(m_dragging, false)) send(std::exchange(m_event.dragged, {}), &DragHandler::onEndDrag, m_event);
}

bool Input::isPointerOverUi() const { return static_cast<bool>(hitTest(m_event.position)); }

void Input::setFocus(const Ref<Component>& component) {
    if (component == m_focus) return;
    // The focus changes before either side is told, so both see the new one through focus().
    if (auto* loser = dynamic_cast<KeyboardHandler*>(std::exchange(m_focus, component).get()))
        loser->onFocusChanged(false);
    if (auto* winner = dynamic_cast<KeyboardHandler*>(component.get())) winner->onFocusChanged(true);
}

std::optional<Rect> Input::textInputArea() const {
    if (!m_focus) return std::nullopt;
    return screenRect(*m_focus->node());
}

void Input::beginFrame() {
    // An ended touch lasts for the rest of its frame and goes here. One still down is Stationary,
    // with no delta, until a move is handled.
    if (m_touch && m_touch->phase == TouchPhase::Ended) m_touch.reset();
    if (m_touch) m_touch = {TouchPhase::Stationary, m_touch->position, {}};
    while (!m_queue.empty()) {
        const Queued next = std::move(m_queue.front());
        m_queue.pop_front();
        guard("input", next.handle);
        // A queue of move, press, move, release takes two frames: the first stops after the press,
        // the second after the release.
        if (next.changesTouch) break;
    }
}

void Input::track(Vec2 position) {
    m_event.delta = position - m_event.position;
    m_event.position = position;
    if (!m_touch) return;
    m_touch->position = position;
    // Sums the moves of one frame, while the event's own delta covers just the last step.
    m_touch->delta += m_event.delta;
    m_event.over = hitTest(position);
}

void Input::handlePress(Vec2 position) {
    // A release can be lost, for instance when the window loses the focus.
    if (m_touch) handleRelease(m_event.position);
    if (refusesPress(position)) return;
    m_event = {.position = position, .pressPosition = position, .over = hitTest(position)};
    m_touch = {TouchPhase::Began, position, {}};
    m_pressTime = frameClock().realTime;
    m_hit = m_event.over;
    m_pressed = nearestHandler<PointerHandler>(m_hit);
    // Comes before onPointerDown, so that a control which takes the focus there does not lose it
    // again.
    if (m_focus && m_focus->node() != m_pressed) setFocus({});
    if (const Ref<Node> list = nearestHandler<ScrollView>(m_hit)) list->get<ScrollView>()->stopMovement();
    send(m_pressed, &PointerHandler::onPointerDown, m_event);
}

void Input::handleMove(Vec2 position) {
    if (position == m_event.position) return;
    track(position);
    if (!m_touch) return;
    m_touch->phase = TouchPhase::Moved;
    if (m_dragging)
        passDragToCard();
    else
        chooseDrag();
    send(m_event.dragged, &DragHandler::onDrag, m_event);
}

void Input::chooseDrag() {
    const float threshold = DragThreshold * service<Screen>().size.x / Screen::DesignSize.x;
    if ((m_event.position - m_event.pressPosition).length() < threshold) return;
    if (!m_hit || !m_hit->activeInHierarchy()) return;
    const auto accepts = [this](const DragHandler& handler) { return handler.acceptsDrag(m_event); };
    Ref<Node> taker = nearestHandler<DragHandler>(m_hit, accepts);
    if (!taker) return;

    const Ref<Node> list = nearestHandler<DragHandler>(
        taker, [&](const DragHandler& handler) { return isList(handler) && accepts(handler); });
    // When a list around the taker accepts the drag too, time decides: 0.1 s after the press the
    // list scrolls and the card waits, at 0.3 s the card is dragged at once.
    if (list && list != taker && frameClock().realTime - m_pressTime < HoldToPickUp)
        m_waitingCard = std::exchange(taker, list);
    // A press that turns into somebody else's drag is over.
    if (m_pressed != taker) send(std::exchange(m_pressed, {}), &PointerHandler::onPointerUp, m_event);
    beginDrag(taker);
}

void Input::beginDrag(const Ref<Node>& node) {
    m_dragging = true;
    m_event.dragged = node;
    send(node, &DragHandler::onBeginDrag, m_event);
}

void Input::passDragToCard() {
    const Ref<Node> list = m_event.dragged;
    if (!m_waitingCard || !list || screenRect(*list).contains(m_event.position)) return;
    // Taken out before the check, so a hidden card loses its turn and the list keeps the drag.
    const Ref<Node> card = std::exchange(m_waitingCard, {});
    if (!card->activeInHierarchy()) return;
    // The list's drag ends while m_event.dragged still names it, since beginDrag() overwrites
    // that.
    send(list, &DragHandler::onEndDrag, m_event);
    list->get<ScrollView>()->stopMovement();
    beginDrag(card);
}

void Input::handleRelease(Vec2 position) {
    if (!m_touch) return;
    // The last stretch counts as a move, so it can still start a drag or carry one on.
    handleMove(position);
    // Looks again even at the same place, since handlers may have changed what lies under the
    // finger.
    track(position);
    m_touch->phase = TouchPhase::Ended;
    m_waitingCard = {};
    const Ref<Node> pressed = std::exchange(m_pressed, {});
    const bool dragged = std::exchange(m_dragging, false);
    send(pressed, &PointerHandler::onPointerUp, m_event);
    if (!dragged) {
        // Sliding off the control, or hiding or covering it, before the release cancels the click.
        if (pressed && pressed->activeInHierarchy() && nearestHandler<PointerHandler>(m_event.over) == pressed) {
            send(pressed, &PointerHandler::onPointerClick, m_event);
            m_clicked = pressed;
            m_lastTapTime = frameClock().realTime;
            m_lastTapPosition = position;
            m_lastTapRefused = false;
        }
        return;
    }
    // Scrolling a list drops nothing. The drop target is told before the drag ends, and
    // m_event.dragged is cleared last so that both handlers can read it.
    if (m_event.dragged && !m_event.dragged->tryGet<ScrollView>())
        send(nearestHandler<DropHandler>(m_event.over), &DropHandler::onDrop, m_event);
    send(m_event.dragged, &DragHandler::onEndDrag, m_event);
    m_event.dragged = {};
}

}  // namespace engine
