/*
 * Runs the engine's frame loop on an offscreen SDL window and feeds it through SDL's event queue.
 * A test's script is a coroutine inside that loop: it queues events, gives up a frame so that they
 * are handled, then checks. The component that runs the script also notes the keys, texts and
 * pauses it hears, in order, for checks after the loop has ended. Scripts use EXPECT, as the plain
 * return in ASSERT does not compile in a coroutine.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <thread>

#include "engine/platform/display.h"
#include "engine/render/screen.h"
#include "engine/widgets/input.h"

namespace engine {
namespace {

using testing::ElementsAre;

const char* nameOf(Key key) {
    switch (key) {
        case Key::Enter: return "enter";
        case Key::Space: return "space";
        case Key::SelectAll: return "select all";
        case Key::Copy: return "copy";
        case Key::Cut: return "cut";
        case Key::Paste: return "paste";
        default: return "other key";
    }
}

class Recorder : public Component, public KeyboardHandler {
public:
    std::vector<std::string> heard;
    // Written at the pause and again at the resume, so after both it holds the resume's time.
    double pauseStepAt = 0;

    void onText(std::string_view text) override { heard.push_back(fmt::format("text {}", text)); }
    void onComposition(std::string_view text) override { heard.push_back(fmt::format("composing {}", text)); }
    void onKey(Key key) override { heard.emplace_back(nameOf(key)); }
    void onFocusChanged(bool) override {}

protected:
    void onPause(bool paused) override {
        pauseStepAt = frameClock().realTime;
        heard.push_back(fmt::format("{} in frame {}", paused ? "paused" : "resumed", frameClock().frame));
    }
};

class FrameLoop : public testing::Test {
protected:
    FrameLoop() {
        // Must come before the window opens, as SDL picks its driver when video starts. The
        // members engine and recorder are already built by then.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        openWindow("test");
    }

    // SDL copies the event into its queue, so a local one will do, and the push may come from
    // another thread.
    static void send(SDL_Event event) { SDL_PushEvent(&event); }
    static void sendWindowEvent(SDL_WindowEventID id) {
        send({.window = {.type = SDL_WINDOWEVENT, .event = Uint8(id)}});
    }

    /// Runs the loop until the script ends, then closes the window.
    void play(const std::function<Routine()>& script) {
        // Holds script by reference, which is sound as runFrameLoop returns before play does. The
        // quit event at the end is what stops the loop.
        recorder->startRoutine([&]() -> Routine {
            co_await nextFrame();
            co_await script();
            send({.type = SDL_QUIT});
        });
        runFrameLoop(engine);
    }

    Engine engine;
    Ref<Recorder> recorder = Node::create("recorder")->add<Recorder>();
};

TEST_F(FrameLoop, TheMouseArrivesInThePixelsOfTheLetterboxedScreen) {
    play([]() -> Routine {
        SDL_SetWindowSize(&service<Display>().window(), 1000, 400);
        co_await nextFrame();
        EXPECT_EQ(service<Screen>().size, (Vec2{300, 400}));

        send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT}});
        co_await nextFrame();
        EXPECT_EQ(service<Input>().touchCount(), 0);
        send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 360, .y = 100}});
        co_await nextFrame();
        // The screen, 300 wide, is centred in 1000, so it starts at (1000 - 300) / 2 = 350 and x
        // is 360 - 350 + 0.5 = 10.5, the middle of a pixel. y counts from the bottom: 400 - 100 -
        // 0.5 = 299.5.
        EXPECT_EQ(service<Input>().touch().value_or(Touch{}).position, (Vec2{10.5f, 299.5f}));
    });
}

TEST_F(FrameLoop, TypingReachesTheFocusedComponent) {
    play([this]() -> Routine {
        EXPECT_FALSE(SDL_IsTextInputActive());
        service<Input>().setFocus(recorder);
        co_await nextFrame();
        EXPECT_TRUE(SDL_IsTextInputActive());
        send({.edit = {.type = SDL_TEXTEDITING, .text = "ぼう"}});
        send({.text = {.type = SDL_TEXTINPUT, .text = "冒険"}});
        send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_RETURN}}});
        // Space is a key and the space that it types; held with Ctrl it is the desktop's.
        send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_SPACE}}});
        send({.text = {.type = SDL_TEXTINPUT, .text = " "}});
        send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_SPACE, .mod = KMOD_LCTRL}}});
        // Ctrl with A, C, X and V is the editing of a field, which types nothing; a letter alone, or with Alt or the
        // system key as well, is no key of the game's.
        for (const SDL_Keycode letter : {SDLK_a, SDLK_c, SDLK_x, SDLK_v})
            send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = letter, .mod = KMOD_RCTRL}}});
        send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_v, .mod = KMOD_LCTRL | KMOD_LSHIFT}}});
        send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_a}}});
        send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_c, .mod = KMOD_LCTRL | KMOD_LALT}}});
        send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_v, .mod = KMOD_LCTRL | KMOD_LGUI}}});
        co_await nextFrame();
    });
    // The second paste is Ctrl with Shift and V. Any key let through wrongly would add an entry
    // and fail the match.
    EXPECT_THAT(recorder->heard, ElementsAre("composing ぼう", "text 冒険", "enter", "space", "text  ", "select all",
                                             "copy", "cut", "paste", "paste"));
}

TEST_F(FrameLoop, NoFrameRunsWhileMinimisedAndRealTimeCatchesUp) {
    std::jthread restorer;
    play([&]() -> Routine {
        const double minimisedAt = frameClock().realTime;
        sendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        // The restore has to come from a second thread, as the script itself stands still while no
        // frame runs. The thread is kept in a variable outside the script: a jthread joins when
        // destroyed, so a temporary would hold up the loop for the 300 ms.
        restorer = std::jthread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sendWindowEvent(SDL_WINDOWEVENT_RESTORED);
        });
        co_await nextFrame();
        // Or a request sent from the resume step would count the whole pause against its time-out.
        EXPECT_GE(recorder->pauseStepAt - minimisedAt, 0.3);
    });
    EXPECT_THAT(recorder->heard, ElementsAre("paused in frame 1", "resumed in frame 1"));
}

}  // namespace
}  // namespace engine
