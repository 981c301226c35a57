/*
 * Turns queries into nodes, nodes into screen points that a hit test confirms, and points into
 * input events, with engine frames stepped in between. Most actions go through reach, then
 * pressAndMove, then finish, which settles, reports findings and saves a picture. The
 * WithoutSettling variants stop before finish. Errors logged meanwhile gather in a locked list,
 * and report compares them and the findings with the allowed and awaited texts.
 */
#include "tests/support/driver.h"

#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "engine/platform/window.h"
#include "engine/web/web_view.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_view.h"

namespace support {

using namespace engine;

namespace {

/// Longer than a popup takes to open.
constexpr double QuietSeconds = 0.4;
/// Real time. A busy machine must not change the frame in which an answer arrives.
constexpr double PatienceSeconds = 0.4;
// Counted on the engine's frame clock, not in real time. A request that never ends fails the test
// here.
constexpr double SettleLimitSeconds = 60;
constexpr int MovesOfADrag = 6;

/// Whether a tap on `hit` counts as one on `node`: it lands inside it, or on the control that the node is part of.
bool lands(const Ref<Node>& hit, const Node& node) {
    if (!hit) return false;
    if (hit->isInside(node)) return true;
    for (const Node* above = &node; above; above = above->parentNode())
        if (above->tryGet<PointerHandler>() || above->tryGet<DragHandler>() || above->tryGet<DropHandler>())
            return hit->isInside(*above);
    // No control lies at or above the node, so a hit on something that contains it is enough, as
    // for a label whose panel takes the touch.
    return node.isInside(*hit);
}

// The node that would get a press on this one: itself or the nearest above it with a
// PointerHandler, or null.
const Node* pressedBy(const Node* node) {
    while (node && !node->tryGet<PointerHandler>()) node = node->parentNode();
    return node;
}

/// Prefers the centre, and a point that no other control inside the node takes.
std::optional<Vec2> reachablePoint(const Node& node) {
    const Rect area = screenRect(node);
    std::optional<Vec2> fallback;
    for (const float y : {0.5f, 0.25f, 0.75f, 0.05f, 0.95f}) {
        for (const float x : {0.5f, 0.25f, 0.75f, 0.05f, 0.95f}) {
            const Vec2 point = area.at({x, y});
            const Ref<Node> hit = hitTest(point);
            if (!lands(hit, node)) continue;
            // A control counts as well hit only where the press goes to itself. In a card with a
            // button at its centre, the centre becomes the fallback and the search goes on for a
            // point beside the button.
            if (!node.tryGet<PointerHandler>() || pressedBy(hit.get()) == &node) return point;
            if (!fallback) fallback = point;
        }
    }
    return fallback;
}

// Keeps 60 bytes at most and turns all but letters, digits and dots into "_": "tap Shop/Buy"
// becomes "tap_Shop_Buy".
std::string fileNameOf(std::string_view text) {
    std::string name(text.substr(0, 60));
    std::ranges::replace_if(name, [](unsigned char letter) { return !std::isalnum(letter) && letter != '.'; }, '_');
    return name;
}

}  // namespace

Driver::Driver()
    : m_listener([this](LogLevel level, std::string_view text) {
          // Only stores the text, under the lock, so that a log line from another thread is turned
          // into a test failure later, by reportErrors. m_listener is the last member: it is built
          // after the lock and list that it uses, and destroyed before them.
          const std::scoped_lock lock(m_errorsLock);
          if (level == LogLevel::Error || text.starts_with("missing text")) m_errors.emplace_back(text);
      }) {}

// Reporting comes first, since it strikes the errors that did come from m_awaited; what is left
// then never came.
Driver::~Driver() {
    reportErrors();
    for (const std::string& part : m_awaited) ADD_FAILURE() << "no logged error contained \"" << part << '"';
}

void Driver::step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        Engine& engine = Engine::current();
        // An answer gets 0.4 s of real time before the frame goes on without it. Once one is late,
        // each further frame waits only its own length, 1/60 s at 60 frames a second, so that the
        // clock keeps to real pace until the wait succeeds again.
        m_answerIsLate = !waitForHttp(m_answerIsLate ? 1.0 / engine.clock().targetFrameRate : PatienceSeconds);
        // A page works in processes of its own, which the fake clock must not outrun while one is open.
        if (openWebViews() > 0) runWebViews(1.0 / engine.clock().targetFrameRate);
        // Finishing the jobs before the frame keeps the machine's speed from deciding which frame
        // sees their results.
        engine.waitForJobs();
        engine.step();
        for (const std::string& finding : unfilledLabels()) report(finding);
    }
}

// Rounds up to whole frames: 0.25 s at 30 frames a second is 7.5, so 8 frames. Zero seconds step
// none.
void Driver::runFor(double seconds) { step(int(std::ceil(seconds * frameClock().targetFrameRate))); }

void Driver::waitUntil(std::string_view what, const std::function<bool()>& condition, double seconds) {
    // The condition is tested before any frame, so one that already holds costs no time. The time
    // of a frame is added after it has run.
    for (double waited = 0; !condition(); waited += frameClock().realDeltaTime) {
        if (waited > seconds) fail(fmt::format("waited {} s in vain for {}", seconds, what));
        step();
    }
}

void Driver::settle() {
    // Quiet is counted from now and starts again whenever a request or page load is seen. Even
    // with nothing under way this takes 0.4 s of frames, which lets popups finish.
    double quietSince = frameClock().realTime;
    const auto quiet = [&] {
        if (pendingHttpRequests() > 0 || loadingWebViews() > 0) quietSince = frameClock().realTime;
        return frameClock().realTime - quietSince >= QuietSeconds;
    };
    waitUntil("the requests to end", quiet, SettleLimitSeconds);
}

Ref<Node> Driver::waitFor(const Target& target, double seconds) {
    waitUntil(target.query, [&] { return shows(target); }, seconds);
    // Taken before finish, so that something which shows only briefly is still returned, although
    // settling may outlast it.
    const Ref<Node> node = find(target);
    finish(target.query);
    return node;
}

void Driver::waitUntilGone(const Target& target, double seconds) {
    waitUntil(target.query + " to go", [&] { return !shows(target); }, seconds);
}

// A single match is returned even when no finger can reach it; reachability only chooses between
// several, and the first match stands in when none is reachable.
Ref<Node> Driver::find(const Target& target) {
    const std::vector<Ref<Node>> found = findAll(target);
    if (found.empty()) fail(fmt::format("\"{}\" is not shown", target.query));
    if (found.size() == 1) return found.front();
    const auto reachable =
        std::ranges::find_if(found, [](const Ref<Node>& node) { return reachablePoint(*node).has_value(); });
    return reachable == found.end() ? found.front() : *reachable;
}

// Judges the present frame only: unlike reach it neither settles nor scrolls. A node inside a
// button also needs that button to be interactable.
bool Driver::canTap(const Target& target) {
    return std::ranges::any_of(findAll(target), [](const Ref<Node>& node) {
        const Ref<Button> button = node->getInParent<Button>();
        return reachablePoint(*node) && allowsInteraction(*node) && (!button || button->interactable());
    });
}

Vec2 Driver::reach(const Target& target) {
    // A popup that the test opened from code may still be coming in: not yet shown, or under its own dim.
    if (findAll(target).empty()) settle();
    Ref<Node> node = find(target);
    if (!reachablePoint(*node)) bringIntoSight(node);
    if (!reachablePoint(*node)) {
        // The view may still be moving or a popup closing. The node is looked up again, as the
        // screen may have replaced it while settling.
        settle();
        node = find(target);
    }
    if (const std::optional<Vec2> point = reachablePoint(*node)) return *point;
    const Rect area = screenRect(*node);
    const Ref<Node> cover = hitTest(area.center());
    fail(fmt::format("{} ({:.0f}x{:.0f} at {:.0f}, {:.0f}) cannot be reached: a tap there hits {}", node->path(),
                     area.width, area.height, area.x, area.y, cover ? cover->path() : "nothing"));
}

void Driver::bringIntoSight(const Ref<Node>& node) {
    // The search starts at the parent, so that a target which is itself a scroll view is moved by
    // the view around it and not by its own.
    const Ref<ScrollView> view = node->parent() ? node->parent()->getInParent<ScrollView>() : nullptr;
    if (!view) return;
    const Vec2 away = view->node()->toLocal(node->worldRect().center()) - view->node()->rect().center();
    // Brings the centre of the node to the centre of the view in one turn. Negative notches go
    // towards the end of the list: a row three wheel steps below the centre gives -3, and so does
    // one three steps to the right in a horizontal view.
    turnWheel(view->node(), (view->axis == Axis::Vertical ? away.y : -away.x) / ScrollView::WheelStep);
}

void Driver::turnWheel(const Ref<Node>& list, float notches) {
    service<Input>().wheel(reachablePoint(*list).value_or(screenRect(*list).center()), notches);
    step();
}

Ref<Node> Driver::scrollTo(const Target& list, const Target& target) {
    const Ref<ScrollView> view = find(list)->getInChildren<ScrollView>();
    if (!view) fail(list.query + " is no list");
    // Goes back to the start in one turn, because the target may lie before the present offset.
    if (!shows(target)) turnWheel(view->node(), view->offset() / ScrollView::WheelStep);
    // One notch at a time, so that rows made on the way are noticed. An offset that a turn did not
    // change means the end of the list; the -1 lets the first turn happen at offset 0. If the
    // target never shows, reach below fails the test.
    for (float before = -1; !shows(target) && view->offset() != before;) {
        before = view->offset();
        turnWheel(view->node(), -1);
    }
    reach(target);
    finish("scroll " + target.query);
    return find(target);
}

// The press takes a frame, then come the frames of the hold, six moves of a frame each, and the
// release with a last frame. From x 0 to 60 the moves go to 10, 20 and so on to 60. With equal
// points there are no moves, so a tap without hold takes two frames.
void Driver::pressAndMove(Vec2 from, double holdSeconds, Vec2 to) {
    Input& input = service<Input>();
    input.press(from);
    step();
    runFor(holdSeconds);
    for (int move = 1; move <= MovesOfADrag && from != to; ++move) {
        input.move(mix(from, to, float(move) / MovesOfADrag));
        step();
    }
    input.release(to);
    step();
}

void Driver::tapWithoutSettling(const Target& target) {
    const Vec2 point = reach(target);
    pressAndMove(point, 0, point);
}

void Driver::tap(const Target& target) {
    tapWithoutSettling(target);
    finish("tap " + target.query);
}

void Driver::tapAt(Vec2 screenPoint) {
    pressAndMove(screenPoint, 0, screenPoint);
    finish("tap");
}

std::string Driver::runOnPage(const std::string& script) {
    const Ref<WebView> view = shown<WebView>();
    if (!view) fail("no web page is shown");
    waitUntil("the page to load", [&] { return !view->loading(); });
    std::optional<std::string> result;
    view->runScript(script, [&](const std::string& answer) { result = answer; });
    // The view may be closed by its own script; the reference is then empty, the wait ends and the
    // answer is "null".
    waitUntil("the page's script", [&] { return result.has_value() || !view; }, 10);
    return result.value_or("null");
}

void Driver::tapOnPage(std::string_view text) {
    // As JSON the text is a quoted and escaped script literal, so quotes or backslashes in it
    // cannot break the script. The doubled braces below are fmt's escape for single ones.
    const std::string wanted = boost::json::serialize(boost::json::string(text));
    const std::string script = fmt::format(R"((() => {{
        const found = [...document.querySelectorAll('a, button, input, label, summary')]
            .find(e => (e.innerText || e.value || '').trim() === {});
        if (!found) return null;
        found.scrollIntoView({{block: 'center'}});
        const box = found.getBoundingClientRect();
        return [box.x + box.width / 2, box.y + box.height / 2];
    }})())",
                                           wanted);
    // The script gives the centre of the element within the page, measured after scrolling, or
    // null when no trimmed text equals the wanted one. screenPoint then turns it into a point for
    // the engine's input.
    const boost::json::value place = boost::json::parse(runOnPage(script));
    if (!place.is_array()) fail(fmt::format("the page shows no \"{}\" to tap", text));
    const auto& at = place.as_array();
    const Vec2 point =
        shown<WebView>()->screenPoint({float(at[0].to_number<double>()), float(at[1].to_number<double>())});
    pressAndMove(point, 0, point);
    finish(fmt::format("tap \"{}\" on the page", text));
}

std::string Driver::pageText() {
    return boost::json::parse(runOnPage("document.body ? document.body.innerText : ''")).as_string().c_str();
}

bool Driver::quickTapReaches(Vec2 screenPoint) {
    // Stands in for what lies there, so that it hears the press whatever it is.
    struct Witness : Component, PointerHandler {
        bool pressed = false;
        void onPointerDown(const PointerEvent&) override { pressed = true; }
    };
    const Ref<Node> under = hitTest(screenPoint);
    if (!under) fail(fmt::format("nothing takes touches at {}, {}", screenPoint.x, screenPoint.y));
    const Ref<Witness> witness = under->add<Witness>();
    pressAndMove(screenPoint, 0, screenPoint);
    // The tap may have destroyed the node and the witness with it, so the reference is tested
    // before use; that case counts as not reached.
    const bool reached = witness && witness->pressed;
    if (witness) witness->destroyComponent();
    return reached;
}

void Driver::hold(const Target& target, double seconds) {
    const Vec2 point = reach(target);
    pressAndMove(point, seconds, point);
    finish("hold " + target.query);
}

void Driver::drag(const Target& from, const Target& to) {
    dragWithoutSettling(from, to);
    finish("drag " + from.query);
}

void Driver::dragWithoutSettling(const Target& from, const Target& to) {
    // The start comes first, as reaching it may scroll and so move the goal. The goal is only
    // looked up and not brought into sight, since scrolling to it would move the start away.
    const Vec2 start = reach(from);
    const Ref<Node> goal = find(to);
    pressAndMove(start, PickUpSeconds, reachablePoint(*goal).value_or(screenRect(*goal).center()));
}

void Driver::swipe(const Target& from, Vec2 distance) {
    const Vec2 start = reach(from);
    pressAndMove(start, 0, start + distance);
    finish("swipe " + from.query);
}

void Driver::type(const Target& field, const std::string& text) {
    tapWithoutSettling(field);
    Input& input = service<Input>();
    const Ref<InputField> focused = input.focus().as<InputField>();
    if (!focused) fail(field.query + " does not take the keyboard");
    // With the caret at the end, the Backspaces remove the whole text. The size is read once,
    // before the loop, because the text shrinks with each key.
    input.pressKey(Key::End);
    for (size_t left = focused->text().size(); left > 0; --left) input.pressKey(Key::Backspace);
    input.typeText(text);
    finish("type " + field.query);
}

void Driver::pressKey(Key key) {
    service<Input>().pressKey(key);
    finish("key");
}

// The part goes into both lists: m_allowed keeps the error from failing the test each time it
// comes, and m_awaited makes the destructor fail when it never came.
void Driver::expectError(std::string part) {
    m_awaited.insert(part);
    allow(std::move(part));
}

void Driver::finish(std::string_view step) {
    settle();
    check(step);
}

void Driver::check(std::string_view step) {
    reportErrors();
    for (const std::string& finding : findings()) report(finding);
    saveShot(step);
}

void Driver::fail(const std::string& problem) {
    // Errors logged so far are reported before the throw, as they may tell why the target is
    // missing.
    reportErrors();
    saveShot("failed");
    std::vector<std::string> reachable;
    for (const Ref<Button>& button : Engine::current().tree().getAllInChildren<Button>())
        if (shows(button->node()) && reachablePoint(*button->node())) reachable.push_back(button->node()->path());
    throw std::runtime_error(fmt::format("{}\nButtons within reach:\n  {}", problem, join(reachable, "\n  ")));
}

void Driver::report(const std::string& finding) {
    const auto isPart = [&](const std::string& part) { return contains(finding, part); };
    // Any finding that holds an awaited part fulfils it, before the filters below. A finding then
    // fails the test once only: an unfilled label is found again in every frame, but m_reported
    // takes its text just the first time.
    std::erase_if(m_awaited, isPart);
    if (std::ranges::none_of(m_allowed, isPart) && m_reported.insert(finding).second) ADD_FAILURE() << finding;
}

void Driver::reportErrors() {
    // The lock is held during the reports, so report must not log through the engine: the listener
    // would wait for this same lock, which is not recursive.
    const std::scoped_lock lock(m_errorsLock);
    for (const std::string& error : std::exchange(m_errors, {})) report("logged error: " + error);
}

void Driver::saveShot(std::string_view step) {
    const char* shots = std::getenv("ZORVEK_SHOTS");
    if (!shots) return;
    // There is a current test only while one runs, so steps that save a picture must be called
    // from within a test.
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const auto folder =
        std::filesystem::path(shots) / fileNameOf(fmt::format("{}.{}", test.test_suite_name(), test.name()));
    // Only the first picture makes the folder. The count then numbers the files in the order of
    // the steps, as in "03_tap_Shop.png".
    if (m_shots == 0) std::filesystem::create_directories(folder);
    saveScreenshot(folder / fmt::format("{:02}_{}.png", ++m_shots, fileNameOf(step)));
}

}  // namespace support
