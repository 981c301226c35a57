#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "engine/core/engine.h"
#include "engine/web/web_view.h"
#include "engine/widgets/input.h"

/// For a test that needs the web engine: skips it, saying why, where GTK finds no display. scripts/test gives it one.
#define SKIP_WITHOUT_WEB_PAGES() \
    if (const auto whyNot = engine::webEngineFailure()) GTEST_SKIP() << "web pages cannot be shown here: " << *whyNot

namespace support {

/// Plays the current engine like a player, on the fake clock and through hit-testing.
///
/// A query names shown nodes: active, and not faded out wholly by a group above them (or by the picture that such a
/// group lays them in), as a player sees them. It names them by name, script class, handler ("OnClick_Tab" or
/// "OnClick_Tab(2)") or the text of a label. "A/B" is a B anywhere below an A, and "A[2]" the third A. Where several
/// match, the first that a finger can reach is taken. What cannot be found or reached throws, which ends the test.
///
/// Each action settles and then checks the screen. The test fails on a logged error, a warning that begins "missing
/// text", a picture without a sprite, a button without its caption, a button that a finger can press and that does
/// nothing, an unfilled "{0}" (looked for in every frame) or a label that overflows its box. With ZORVEK_SHOTS=DIR each
/// action also saves a picture under DIR/<test name>/.
class Driver {
public:
    using NodeRef = engine::Ref<engine::Node>;

    /// A query, or the node itself.
    struct Target {
        Target(const char* text) : query(text) {}
        Target(std::string text) : query(std::move(text)) {}
        Target(NodeRef target) : query(target->path()), node(std::move(target)), direct(true) {}
        template <std::derived_from<engine::Component> T>
        Target(const engine::Ref<T>& component) : Target(component->node()) {}

        std::string query;
        NodeRef node;
        bool direct = false;
    };

    Driver();
    /// Reports the errors logged since the last check.
    ~Driver();

    // Time. While a request is under way the clock runs no faster than the real one; Engine::runFor does not
    // wait, and so reaches a time-out at once.

    void step(int frames = 1);
    void runFor(double seconds);
    /// Until no request is under way and popups have had time to open or close.
    void settle();
    /// Throws after this many seconds on the fake clock.
    void waitUntil(std::string_view what, const std::function<bool()>& condition, double seconds = 60);
    /// Until it shows; then settles and checks.
    NodeRef waitFor(const Target& target, double seconds = 60);
    void waitUntilGone(const Target& target, double seconds = 60);

    // Looking

    NodeRef find(const Target& target);
    static std::vector<NodeRef> findAll(const Target& target);
    static bool shows(const Target& target) { return !findAll(target).empty(); }
    /// Whether a finger would reach it now, and it is no disabled button.
    static bool canTap(const Target& target);
    /// The labels on and below it, joined by " | ".
    std::string textOf(const Target& target);
    /// Whether any shown label contains this.
    static bool showsText(std::string_view part);
    /// The shown component of this class.
    template <class T>
    static engine::Ref<T> shown() {
        return engine::findComponent<T>();
    }

    // Acting. A target that its scroll view hides is first brought into sight with the wheel.

    void tap(const Target& target);
    /// The point that a tap on it would press, brought into sight first.
    engine::Vec2 reach(const Target& target);
    /// Returns in the frame of the click, for what shows only while a request is under way.
    void tapWithoutSettling(const Target& target);
    /// A finger's tap at a point, on whatever takes touches there, seen or not.
    void tapAt(engine::Vec2 screenPoint);
    /// Taps the link, button or field of the shown web page whose text (or value) this is, once the page has loaded;
    /// scrolls the page to it first.
    void tapOnPage(std::string_view text);
    /// The text of the shown web page, once it has loaded.
    std::string pageText();
    /// A tap of two frames at a point, as the next of a double tap, without settling: whether it reached what takes
    /// touches there as it comes, which must be something.
    bool quickTapReaches(engine::Vec2 screenPoint);
    void hold(const Target& target, double seconds);
    /// Holds for a moment first, so that a card in a list is picked up.
    void drag(const Target& from, const Target& to);
    /// Returns at the drop, as `tapWithoutSettling` does.
    void dragWithoutSettling(const Target& from, const Target& to);
    /// A quick swipe, in screen pixels with y up.
    void swipe(const Target& from, engine::Vec2 distance);
    /// Presses at a screen point, holds, moves to another in a few steps and lets go, a frame a step; no settling.
    void pressAndMove(engine::Vec2 from, double holdSeconds, engine::Vec2 to);
    /// How long a finger rests on a card before a drag, so that a list lets it be picked up.
    static constexpr double PickUpSeconds = 0.3;
    /// Replaces the text of an input field.
    void type(const Target& field, const std::string& text);
    void pressKey(engine::Key key);
    /// Turns the wheel over a list, from its start to its end, until the target shows; for rows not yet made.
    NodeRef scrollTo(const Target& list, const Target& target);

    // Checking

    /// Errors that contain this are expected from now on, and at least one must come.
    void expectError(std::string part);
    /// Findings and errors that contain this are let pass.
    void allow(std::string part) { m_allowed.push_back(std::move(part)); }
    /// Checks the screen and saves its picture, as an action does.
    void check(std::string_view step);
    /// What the checks find on the screen now.
    static std::vector<std::string> findings();
    /// The shown labels with an unfilled "{0}"; cheap enough to look at every frame.
    static std::vector<std::string> unfilledLabels();

private:
    void finish(std::string_view step);
    [[noreturn]] void fail(const std::string& problem);
    void bringIntoSight(const NodeRef& node);
    void turnWheel(const NodeRef& list, float notches);
    void report(const std::string& finding);
    void reportErrors();
    /// The result of a script in the shown web page, as JSON.
    std::string runOnPage(const std::string& script);
    void saveShot(std::string_view step);

    std::mutex m_errorsLock;
    std::vector<std::string> m_errors, m_allowed;
    std::set<std::string> m_awaited, m_reported;
    int m_shots = 0;
    bool m_answerIsLate = false;
    engine::LogListener m_listener;
};

/// For tests of the engine, and of screens that need no server.
struct DrivenTest : testing::Test {
    engine::Engine engine;
    Driver ui;
};

}  // namespace support
