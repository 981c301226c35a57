/*
 * Plays the client through its own input: an action first pictures what is on screen, draws a kind
 * of action and its target from one random stream, notes it, sends it, runs a few frames and then
 * looks for trouble. The picture in m_takers answers what lies on top and what is in reach, so it
 * has to be taken again once frames have run. Errors from the log are gathered under a lock and
 * thrown later from check(). The noted actions reach the reader through the exception's text or,
 * on a crash, through the signal handler and the global player pointer.
 */
#include "tests/support/game/random_player.h"

#include <csignal>

#include "app/game_global.h"
#include "app/startup/app_main.h"
#include "engine/core/strings.h"
#include "engine/platform/window.h"
#include "engine/render/draw_order.h"
#include "engine/render/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/input_field.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define ZORVEK_SANITIZED 1
#endif
#endif

namespace support {

using namespace engine;

namespace {

constexpr size_t RecentActions = 40;
// Tries at getting home before the play fails; a try runs at least half a second of frames, so
// slow transitions get 20 seconds or more in total.
constexpr int WaysBack = 40;

/// What a crash prints; only one player plays at a time.
RandomPlayer* playing = nullptr;

void printHistory() {
    if (playing) std::fprintf(stderr, "\n%s\n", playing->history().c_str());
}

// Puts the default action back before raising the signal again, so the process still dies of the
// same signal and does not come back here.
extern "C" void onFatalSignal(int number) {
    printHistory();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

bool isControl(const Component& component) { return dynamic_cast<const PointerHandler*>(&component); }
bool isDraggable(const Component& component) { return dynamic_cast<const DragHandler*>(&component); }
bool isDropTarget(const Component& component) { return dynamic_cast<const DropHandler*>(&component); }
bool isField(const Component& component) { return dynamic_cast<const InputField*>(&component); }

/// The handlers that a button calls, as a layout names them.
std::vector<std::string> handlersOf(const Node& node) {
    std::vector<std::string> names;
    if (const auto* button = node.tryGet<Button>()) {
        for (const Signal<>* signal : {&button->onClick, &button->onPress}) {
            for (const BoundCall& call : signal->calls) {
                // An argument becomes part of the name, as in "OnClick_Tab(2)". Exact comparisons,
                // such as those in atHome(), therefore match calls without an argument text.
                names.push_back(call.argument.text.empty()
                                    ? std::string(call.handler->name)
                                    : fmt::format("{}({})", call.handler->name, call.argument.text));
            }
        }
    }
    return names;
}

/// Closes what is open, or leaves the screen.
bool leads(const std::string& handler, std::initializer_list<std::string_view> words) {
    // Matches anywhere in the lowered name, so "OnClick_BtnClose" holds "close"; an argument text
    // in brackets is searched too.
    const std::string name = toLower(handler);
    return std::ranges::any_of(words, [&](std::string_view word) { return contains(name, word); });
}

std::string randomText(std::mt19937_64& random) {
    // Strings and not chars, because "é" or "한" takes several bytes in UTF-8 and must go in whole.
    // Eight picks can thus give up to 24 bytes.
    static const std::vector<std::string> letters{"a", "k", "z", "Q", "7", "0", " ", "!", "?", "é", "あ", "한", "字"};
    std::string text;
    for (int left = std::uniform_int_distribution(1, 8)(random); left > 0; --left)
        text += letters[std::uniform_int_distribution<size_t>(0, letters.size() - 1)(random)];
    return text;
}

}  // namespace

RandomPlayer::RandomPlayer(Driver& ui, uint64_t seed, std::function<void(int64_t)> passTime)
    : m_ui(ui),
      m_seed(seed),
      m_random(seed),
      m_passTime(std::move(passTime)),
      m_listener([this](LogLevel level, std::string_view text) {
          if (level != LogLevel::Error) return;
          // The lock lets a line come from another thread. Throwing is left to check(), so that no
          // exception passes through the logger. m_listener is the last member: it starts after
          // the list and lock it uses and goes before them.
          const std::scoped_lock lock(m_errorsLock);
          m_errors.emplace_back(text);
      }) {
    playing = this;
#ifdef ZORVEK_SANITIZED
    // The sanitizer can end the process after its report without any of the signals below, so the
    // history needs this second way out.
    __sanitizer_set_death_callback(printHistory);
#endif
    for (const int number : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(number, onFatalSignal);
}

RandomPlayer::~RandomPlayer() {
    // Sets the default actions, not whatever handlers stood before the player was made.
    for (const int number : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(number, SIG_DFL);
#ifdef ZORVEK_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#endif
    playing = nullptr;
}

void RandomPlayer::play(int actions, int homeEvery) {
    for (int action = 1; action <= actions; ++action) {
        act();
        // play(250, 100) goes home after actions 100, 200 and 250. homeEvery must not be 0, as it
        // divides.
        if (action % homeEvery == 0 || action == actions) goHome();
    }
}

void RandomPlayer::act() {
    ++m_actions;
    look();
    // Out of 100: 45 control taps, 20 point taps, 10 drags, 7 wheel turns, 4 texts, 1 Escape, 12
    // waits and 1 jump in time. Fallbacks shift these odds: with no field in reach a text becomes
    // a control tap, and with no control either, a point tap.
    const int roll = uniform(0, 99);
    if (roll < 45) {
        tapControl();
    } else if (roll < 65) {
        tapPoint();
    } else if (roll < 75) {
        drag();
    } else if (roll < 82) {
        turnWheel();
    } else if (roll < 86) {
        typeText();
    } else if (roll < 87) {
        note("key Escape");
        service<Input>().pressKey(Key::Escape);
    } else if (roll < 99) {
        wait();
    } else {
        jumpInTime();
    }
    // So few frames let the next action land in the middle of an animation. Checking right after
    // them ties an error to the action just noted.
    m_ui.step(uniform(1, 4));
    check();
}

void RandomPlayer::tapControl() {
    const Reach control = anyReachable(isControl);
    if (!control) return tapPoint();
    const std::vector<std::string> handlers = handlersOf(*control.node);
    const std::string what =
        handlers.empty() ? control.node->path() : fmt::format("{} ({})", control.node->path(), join(handlers, ", "));
    m_handlers.insert(handlers.begin(), handlers.end());
    // About one tap in ten is held for 0.4 to 1.5 s; the rest let go at once.
    const double seconds = uniform(0, 9) == 0 ? uniformReal(0.4, 1.5) : 0;
    note(seconds > 0 ? fmt::format("hold {:.1f} s {}", seconds, what) : "tap " + what);
    ++m_kinds[seconds > 0 ? "hold" : "tap control"];
    m_ui.pressAndMove(control.point, seconds, control.point);
}

void RandomPlayer::tapPoint() {
    const Vec2 point = randomPoint();
    note(fmt::format("tap at {:.0f}, {:.0f}", point.x, point.y));
    ++m_kinds["tap point"];
    m_ui.pressAndMove(point, 0, point);
}

void RandomPlayer::drag() {
    // Two drags in three look for something draggable and one in two for a drop target, so about a
    // third aim both ends. An end that finds nothing falls back to a random point.
    const Reach from = uniform(0, 2) > 0 ? anyReachable(isDraggable) : Reach();
    const Reach to = uniform(0, 1) > 0 ? anyReachable(isDropTarget) : Reach();
    const Vec2 start = from ? from.point : randomPoint();
    const Vec2 end = to ? to.point : randomPoint();
    const double hold = uniform(0, 1) > 0 ? Driver::PickUpSeconds : 0;
    note(fmt::format("drag {} ({:.0f}, {:.0f}) to {} ({:.0f}, {:.0f}) after {} s", from ? from.node->path() : "point",
                     start.x, start.y, to ? to.node->path() : "point", end.x, end.y, hold));
    ++m_kinds["drag"];
    m_ui.pressAndMove(start, hold, end);
}

void RandomPlayer::turnWheel() {
    const Vec2 point = randomPoint();
    const float notches = float(uniform(1, 6) * (uniform(0, 1) ? 1 : -1));
    note(fmt::format("wheel {} at {:.0f}, {:.0f}", notches, point.x, point.y));
    ++m_kinds["wheel"];
    service<Input>().wheel(point, notches);
    m_ui.step();
}

void RandomPlayer::typeText() {
    const Reach field = anyReachable(isField);
    if (!field) return tapControl();
    const std::string text = randomText(m_random);
    const bool submit = uniform(0, 1) > 0;
    note(fmt::format("type \"{}\"{} into {}", text, submit ? " and Enter" : "", field.node->path()));
    ++m_kinds["type"];
    m_ui.pressAndMove(field.point, 0, field.point);
    Input& input = service<Input>();
    // The tap may have focused something else or nothing, and the text would then go astray. The
    // action stays noted and counted.
    if (input.focus().get() != field.node->tryGet<InputField>()) return;
    input.typeText(text);
    m_ui.step();
    if (submit) input.pressKey(Key::Enter);
}

void RandomPlayer::wait() {
    // One wait in forty lasts 10 to 40 s, which gives slower timers a chance to fire.
    const double seconds = uniform(0, 39) == 0 ? uniformReal(10, 40) : uniformReal(0.2, 2);
    note(fmt::format("wait {:.1f} s", seconds));
    ++m_kinds["wait"];
    m_ui.runFor(seconds);
}

void RandomPlayer::jumpInTime() {
    if (!m_passTime) return wait();
    const int64_t seconds = uniform(60, 4 * 3600);
    note(fmt::format("minimised for {} s", seconds));
    ++m_kinds["minimised"];
    Engine& engine = Engine::current();
    // The frame after pausing runs before the calendar moves, so the client meets the pause first
    // and the new time when it resumes.
    engine.setPaused(true);
    m_ui.step();
    m_passTime(seconds);
    engine.setPaused(false);
}

void RandomPlayer::goHome() {
    for (int attempt = 0; attempt < WaysBack; ++attempt) {
        look();
        if (atHome()) {
            ++m_kinds["home reached"];
            return;
        }
        // Escape gets a full second to work, a tapped button half of one.
        if (!tapWayBack()) m_ui.runFor(0.5);
        m_ui.runFor(0.5);
        check();
    }
    // The last try may have worked, and its frames have made the picture stale, so look once more
    // before giving up.
    look();
    if (atHome()) return;
    std::vector<std::string> within;
    for (const Reach& control : reachable(isControl))
        within.push_back(fmt::format("{} ({})", control.node->path(), join(handlersOf(*control.node), ", ")));
    fail(fmt::format("home could not be reached in {} steps; in scene {}, within reach:\n  {}", WaysBack,
                     gameGlobal().main ? GetEnumStringValue(gameGlobal().main->m_CurrentType) : "none",
                     join(within, "\n  ")));
}

bool RandomPlayer::tapWayBack() {
    std::vector<std::pair<int, Reach>> ways;
    std::vector<Reach> usable;
    for (const Reach& control : reachable(isControl)) {
        const auto* button = control.node->tryGet<Button>();
        // A disabled button would swallow the tries. Controls that are no Button stay in `usable`,
        // so they also count against the single-button rule below.
        if (button && !button->interactable()) continue;
        usable.push_back(control);
        int rank = 0;
        // The best of a button's handlers decides: one that calls both an "ok" and a "close"
        // handler gets 3. Leaving a window thus comes before going to the main screen, and both
        // before agreeing to something.
        for (const std::string& handler : handlersOf(*control.node)) {
            if (leads(handler, {"close", "colose", "back", "cancel", "cancle", "exit"})) rank = std::max(rank, 3);
            if (handler == "OnClick_PlayMain") rank = std::max(rank, 2);
            if (leads(handler, {"ok", "confirm"})) rank = std::max(rank, 1);
        }
        if (rank > 0) ways.emplace_back(rank, control);
    }
    // A showcase with one button and no name that says so, such as a new character's, closes by that button.
    if (ways.empty() && usable.size() == 1) ways.emplace_back(1, usable.front());
    // The sort is stable and reachable() lists from back to front, so among equal ranks the
    // rearmost control in reach is tapped.
    std::ranges::stable_sort(ways, std::greater{}, &std::pair<int, Reach>::first);
    if (ways.empty()) {
        note("home: key Escape");
        service<Input>().pressKey(Key::Escape);
        return false;
    }
    const Reach& way = ways.front().second;
    note(fmt::format("home: tap {} ({})", way.node->path(), join(handlersOf(*way.node), ", ")));
    m_ui.pressAndMove(way.point, 0, way.point);
    return true;
}

bool RandomPlayer::atHome() {
    const GameGlobal& global = gameGlobal();
    // Answers from the last look(), which must be fresh. The three handlers below have to be in
    // reach, so a window covering one of their buttons means not at home.
    if (!global.main || global.main->m_CurrentType != SceneType::GAMEMAIN) return false;
    std::set<std::string> within;
    for (const Reach& control : reachable(isControl))
        for (const std::string& handler : handlersOf(*control.node)) within.insert(handler);
    return within.contains("OnClick_Menu") && within.contains("OnClick_Quest") && within.contains("OnClick_PlayBattle");
}

Vec2 RandomPlayer::randomPoint() {
    const Vec2 size = service<Screen>().size;
    // Braces evaluate from left to right, so x is drawn before y and a seed gives the same point
    // with any compiler's argument order.
    return {float(uniformReal(0, size.x - 1)), float(uniformReal(0, size.y - 1))};
}

void RandomPlayer::look() {
    m_takers.clear();
    for (const DrawItem& item : drawOrder()) {
        const auto* graphic = dynamic_cast<const Graphic*>(item.drawable);
        // A node scaled to zero has no inverse transform, which topAt() needs, and cannot be hit
        // anyway.
        if (graphic && graphic->hitTest && item.state.takesTaps && item.toScreen.determinant() != 0)
            m_takers.push_back(item);
    }
    // Drawing goes from back to front; reversed, the first hit in topAt() is the topmost.
    std::ranges::reverse(m_takers);
}

RandomPlayer::NodeRef RandomPlayer::topAt(Vec2 point) const {
    for (const DrawItem& item : m_takers) {
        const Node& node = *item.drawable->node();
        // The clip is in screen coordinates but the rect in the node's own. With a node scaled by
        // 2 and moved by (100, 0), the screen point (120, 10) is tested as (10, 5).
        if (item.state.clip.contains(point) && node.rect().contains(item.toScreen.inverse().apply(point)))
            return item.drawable->node();
    }
    return {};
}

std::vector<RandomPlayer::Reach> RandomPlayer::reachable(Kind kind) const {
    // A tap on a label or icon belongs to the nearest node above it, itself included, that has a
    // component of the kind.
    const auto controlOf = [kind](const Node* node) -> const Node* {
        for (; node; node = node->parentNode())
            if (std::ranges::any_of(node->components(), [kind](const auto& component) { return kind(*component); }))
                return node;
        return nullptr;
    };
    std::vector<Reach> found;
    // A control often has several graphics; it is tried at its frontmost one and skipped at the
    // others.
    std::set<const Node*> seen;
    for (const DrawItem& item : m_takers) {
        const Node* control = controlOf(item.drawable->node().get());
        if (!control || !seen.insert(control).second || !allowsInteraction(*control)) continue;
        const Rect area = screenRect(*control);
        // The centre first, then four inner points, so a partly covered control still counts. For
        // a 200 by 100 control at the origin these start with (100, 50) and (50, 25).
        for (const Vec2 share :
             {Vec2{0.5f, 0.5f}, Vec2{0.25f, 0.25f}, Vec2{0.75f, 0.75f}, Vec2{0.25f, 0.75f}, Vec2{0.75f, 0.25f}}) {
            const Vec2 point = area.at(share);
            const NodeRef top = topAt(point);
            if (top && controlOf(top.get()) == control) {
                found.push_back({NodeRef(const_cast<Node*>(control)), point});
                break;
            }
        }
    }
    std::ranges::reverse(found);
    return found;
}

RandomPlayer::Reach RandomPlayer::anyReachable(Kind kind) {
    const std::vector<Reach> found = reachable(kind);
    // Draws a number only if something was found. The same seed therefore repeats a play only as
    // long as the client shows the same controls.
    return found.empty() ? Reach() : found[std::uniform_int_distribution<size_t>(0, found.size() - 1)(m_random)];
}

void RandomPlayer::note(std::string action) {
    // Compares the end, because a kept line starts with its action number: after "     7 key
    // Escape", another Escape at action 8 adds nothing, which leaves room for older actions.
    if (!m_recent.empty() && m_recent.back().ends_with(action)) return;
    m_recent.push_back(fmt::format("{:>6} {}", m_actions, std::move(action)));
    if (m_recent.size() > RecentActions) m_recent.pop_front();
}

void RandomPlayer::check() {
    std::vector<std::string> errors;
    {
        const std::scoped_lock lock(m_errorsLock);
        // Empties the list under the lock but fails outside it: an error logged while the
        // screenshot is saved would make the listener take the same lock.
        errors = std::exchange(m_errors, {});
    }
    if (!errors.empty()) fail("logged error: " + join(errors, "\nlogged error: "));
    if (Engine::current().quitRequested()) fail("the client asked to quit");
    if (const Ref<AppMain>& main = gameGlobal().main) m_scenes.insert(GetEnumStringValue(main->m_CurrentType));
}

void RandomPlayer::fail(const std::string& problem) const {
    // With ZORVEK_SHOTS set, a failure also leaves a picture there, such as
    // random_player_7_312.png for seed 7 at action 312.
    if (const char* shots = std::getenv("ZORVEK_SHOTS")) {
        std::filesystem::create_directories(shots);
        saveScreenshot(std::filesystem::path(shots) / fmt::format("random_player_{}_{}.png", m_seed, m_actions));
    }
    throw std::runtime_error(fmt::format("{}\n{}", problem, history()));
}

std::string RandomPlayer::history() const {
    return fmt::format("random player: seed {}, {} actions; the latest:\n{}", m_seed, m_actions,
                       join(std::vector(m_recent.begin(), m_recent.end()), "\n"));
}

std::string RandomPlayer::tally() const {
    std::vector<std::string> kinds;
    for (const auto& [kind, count] : m_kinds) kinds.push_back(fmt::format("{} {}", kind, count));
    return fmt::format("{}; scenes {}; {} handlers tapped: {}", join(kinds, ", "),
                       join(std::vector(m_scenes.begin(), m_scenes.end()), " "), m_handlers.size(),
                       join(std::vector(m_handlers.begin(), m_handlers.end()), " "));
}

}  // namespace support
