#pragma once

#include <deque>
#include <optional>
#include <variant>

#include "engine/core/engine.h"

namespace engine {

/// Positions are screen pixels from the bottom left corner.
struct PointerEvent {
    Vec2 position, pressPosition;
    /// Since the previous event.
    Vec2 delta;
    /// The topmost thing under the finger; empty over nothing.
    Ref<Node> over;
    /// The node whose DragHandler has the drag.
    Ref<Node> dragged;

    /// The finger's place in the own space of a node on a canvas.
    Vec2 localPoint(const Node& node) const;
};

// A component hears the pointer by also deriving from these. An event goes to the nearest node, from the one that was
// hit upwards, with an enabled handler of its kind, and there to every such handler.

/// Down, up and click come in this order. Up comes even when the node has since been hidden or covered.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    /// Released over the pressed node, without a drag.
    virtual void onPointerClick(const PointerEvent&) {}
};

/// Begin, moves, the target's drop, end. Inside a list that can scroll, a quick drag along the list scrolls it, and
/// passes to the card when the finger leaves the list; a drag across the list, or after a short hold, is the card's.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// A refused drag is offered to the handlers above.
    virtual bool acceptsDrag(const PointerEvent&) const { return true; }
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};

class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void onDrop(const PointerEvent&) = 0;
};

/// Takes the wheel over it before any list below it does.
class WheelHandler {
public:
    virtual ~WheelHandler() = default;
    /// False leaves it to the list below.
    virtual bool onWheel(Vec2 position, float notches) = 0;
};

/// The topmost node that stops a tap at this screen point; empty when there is none.
Ref<Node> hitTest(Vec2 screenPoint);
/// False below a fade group that is not interactable.
bool allowsInteraction(const Node& node);

/// BackTab is Tab with Shift held. Only pages use Tab, BackTab, Up, Down, PageUp, PageDown, Space and the editing keys
/// below it. Space comes before the space that it types, which comes as text as well. SelectAll, Copy, Cut and Paste
/// are Ctrl with A, C, X and V, which type nothing.
enum class Key {
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Enter,
    Escape,
    Tab,
    BackTab,
    Up,
    Down,
    PageUp,
    PageDown,
    Space,
    SelectAll,
    Copy,
    Cut,
    Paste
};

/// A component that takes the keyboard through Input::setFocus.
class KeyboardHandler {
public:
    virtual ~KeyboardHandler() = default;
    virtual void onText(std::string_view text) = 0;
    /// What the input method shows before it commits; empty when that ends.
    virtual void onComposition(std::string_view text) = 0;
    virtual void onKey(Key key) = 0;
    virtual void onFocusChanged(bool focused) = 0;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position, delta;
};

/// While one is kept, presses land on nothing (see Input::holdPresses). Letting it go, or destroying it, ends it.
class [[nodiscard]] PressHold {
public:
    PressHold() = default;
    explicit PressHold(std::weak_ptr<int> holds);
    PressHold(PressHold&& other) noexcept : m_holds(std::exchange(other.m_holds, {})) {}
    PressHold& operator=(PressHold&& other) noexcept;
    ~PressHold() { letGo(); }

    void letGo();

private:
    std::weak_ptr<int> m_holds;
};

/// The mouse, which is touch 0, and the keyboard: service<Input>().
class Input final : public System {
public:
    // Fed by the window or by a test, and handled at the start of the next frame. A frame handles at most one press
    // or release, so that code which polls sees every phase.
    void press(Vec2 position);
    void move(Vec2 position);
    void release(Vec2 position);
    /// Positive notches scroll towards the start.
    void wheel(Vec2 position, float notches);
    void typeText(std::string text);
    void compose(std::string text);
    void pressKey(Key key);

    /// The longest pause between the taps of a double tap, and how far apart they may land, in design pixels: the
    /// size of the smallest control.
    static constexpr double DoubleTapSeconds = 0.3;
    static constexpr float DoubleTapReach = 64;

    /// Until the hold is let go a press lands on nothing, and the press under way ends without its click: for the
    /// frames in which one screen hands over to another, which no tap may reach. A press refused so starts a double
    /// tap's pause, as below.
    PressHold holdPresses();
    /// The same for a while, as for a window that closes with an animation.
    void refusePressesFor(double seconds);

    // Besides, the second tap of a double tap whose first took away what it landed on (its click closed the window,
    // the row or the button itself, or opened a window over it) lands on nothing, as does every further tap of the
    // run: a press within DoubleTapSeconds and DoubleTapReach of a click whose control it would not reach, or of a
    // press that landed on nothing so. A quick run of taps on one control reaches it each time.

    /// This frame's finger.
    const std::optional<Touch>& touch() const { return m_touch; }
    int touchCount() const { return m_touch ? 1 : 0; }
    Vec2 pointerPosition() const { return m_event.position; }
    bool isPointerOverUi() const;

    /// `component` is a KeyboardHandler, or empty to give the keyboard up.
    void setFocus(const Ref<Component>& component);
    const Ref<Component>& focus() const { return m_focus; }
    /// Where on the screen text is being typed, for the input method's window.
    std::optional<Rect> textInputArea() const;

    void beginFrame() override;

private:
    struct Queued {
        std::function<void()> handle;
        bool changesTouch = false;
    };

    void handlePress(Vec2 position);
    void handleMove(Vec2 position);
    void handleRelease(Vec2 position);
    void track(Vec2 position);
    void chooseDrag();
    void beginDrag(const Ref<Node>& node);
    void passDragToCard();
    void toKeyboard(std::function<void(KeyboardHandler&)> action);
    /// Whether a press here now lands on nothing; a refused one starts the next pause.
    bool refusesPress(Vec2 position);
    /// Ends the press under way, and its drag, without a click or a drop.
    void letGoOfPress();

    std::deque<Queued> m_queue;
    std::optional<Touch> m_touch;
    PointerEvent m_event;
    /// What the press hit, the node that got the press, and the card that waits while its list scrolls.
    Ref<Node> m_hit, m_pressed, m_waitingCard;
    double m_pressTime = 0;
    bool m_dragging = false;
    Ref<Component> m_focus;
    /// How many holds are kept.
    std::shared_ptr<int> m_holds = std::make_shared<int>(0);
    /// The control of the last click, and when and where the last tap ended, clicked or refused.
    Ref<Node> m_clicked;
    double m_lastTapTime = -DoubleTapSeconds, m_refusingUntil = 0;
    Vec2 m_lastTapPosition;
    bool m_lastTapRefused = false;
};

}  // namespace engine
