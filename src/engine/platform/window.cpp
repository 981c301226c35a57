/*
 * Connects SDL's window, mouse and keyboard to the engine and paces its frames. `runFrameLoop`
 * alternates between draining the event queue and running one frame, which steps the engine,
 * updates the text input and screen saver states, presents, and waits until the next frame is due.
 * While the engine is paused, the loop sleeps until an event arrives.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include "engine/audio/audio.h"
#include "engine/platform/display.h"
#include "engine/render/screen.h"
#include "engine/widgets/input.h"

namespace engine {
namespace {

using Stopwatch = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// Ctrl held, without Alt or the system key, whose shortcuts are the desktop's.
bool ctrlOnly(const SDL_Keysym& key) { return (key.mod & KMOD_CTRL) && !(key.mod & (KMOD_ALT | KMOD_GUI)); }

// Maps editing and navigation keys; for others it returns nothing. Typed characters come
// separately, as SDL_TEXTINPUT events.
std::optional<Key> keyOf(const SDL_Keysym& key) {
    // Gives the editing key only with Ctrl held, so a plain "c" is not taken for Copy.
    const auto edit = [&](Key editing) { return ctrlOnly(key) ? std::optional(editing) : std::nullopt; };
    switch (key.sym) {
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return key.mod & KMOD_SHIFT ? Key::BackTab : Key::Tab;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        // With Ctrl, Alt or the system key held, Space types nothing and is a shortcut of the desktop's.
        case SDLK_SPACE: return key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI) ? std::nullopt : std::optional(Key::Space);
        // Typed with Ctrl, a letter gives no text: these are the editing of a field.
        case SDLK_a: return edit(Key::SelectAll);
        case SDLK_c: return edit(Key::Copy);
        case SDLK_x: return edit(Key::Cut);
        case SDLK_v: return edit(Key::Paste);
        default: return {};
    }
}

class FrameLoop {
public:
    // SDL may start with text input switched on. Stopping it matches the empty `m_textInputArea`,
    // from which `followTextInput` works out what to change.
    explicit FrameLoop(Engine& engine) : m_engine(engine) { SDL_StopTextInput(); }

    void run() {
        // Events are handled before each test, so a quit request ends the loop without another
        // frame.
        for (handleEvents(); !m_engine.quitRequested(); handleEvents()) {
            if (m_engine.paused()) {
                // Given null, SDL waits but leaves the event in the queue, where `handleEvents`
                // then finds it.
                SDL_WaitEvent(nullptr);
            } else {
                runFrame();
            }
        }
    }

private:
    void runFrame() {
        const Stopwatch::time_point start = Stopwatch::now();
        m_display.followWindowSize();
        // The step is given the time from the previous frame's start to this one's, so the time
        // spent waiting counts too.
        m_engine.step(Seconds(start - std::exchange(m_lastStart, start)).count());
        // Follows the step, so that a field which gained or lost the input during it takes effect
        // in this same frame.
        followTextInput();
        followKeepAwake();
        m_display.present();

        // Counting from when the frame was due keeps the rate exact; a late frame is not made up for.
        const Seconds period(1.0 / std::max(m_engine.clock().targetFrameRate, 1));
        // At 50 frames a second the period is 20 ms. If the last frame was due at 100 ms and this
        // one ends at 112, the wait lasts until 120. If it ends at 127, there is no wait, and the
        // next due time is counted from 127.
        m_due = std::max(m_due + std::chrono::duration_cast<Stopwatch::duration>(period), Stopwatch::now());
        m_engine.waitUntil(m_due);
    }

    void handleEvents() {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            handleWindow(event);
            handleMouse(event);
            handleKeyboard(event);
        }
    }

    void handleWindow(const SDL_Event& event) {
        if (event.type == SDL_QUIT) m_engine.requestQuit();
        // After a device reset SDL's textures are lost and must be created again.
        if (event.type == SDL_RENDER_DEVICE_RESET) m_display.painter().forgetTextures();
        if (event.type != SDL_WINDOWEVENT) return;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED: m_engine.setPaused(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            // A minimised window can come back maximised. For a window that was not minimised,
            // `resume` returns at once.
            case SDL_WINDOWEVENT_MAXIMIZED: resume(); break;
            default: break;
        }
    }

    /// Real time catches up first: a request or a wait that the resume step starts must count from now.
    void resume() {
        if (!m_engine.paused()) return;
        const Stopwatch::time_point now = Stopwatch::now();
        // Moving `m_lastStart` to now keeps the pause out of the next step: after a minute
        // minimised, `realTime` grows by about 60 seconds here, while the next frame measures only
        // from this moment.
        m_engine.clock().realTime += Seconds(now - std::exchange(m_lastStart, now)).count();
        m_engine.setPaused(false);
    }

    void handleMouse(const SDL_Event& event) {
        // Half a pixel is added to aim at the pixel's centre: window position 0 becomes 0.5.
        const auto at = [this](int x, int y) { return m_display.windowToScreen({float(x) + 0.5f, float(y) + 0.5f}); };
        switch (event.type) {
            case SDL_MOUSEMOTION: m_input.move(at(event.motion.x, event.motion.y)); break;
            case SDL_MOUSEWHEEL: m_input.wheel(at(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY); break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) m_input.press(at(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) m_input.release(at(event.button.x, event.button.y));
                break;
            default: break;
        }
    }

    void handleKeyboard(const SDL_Event& event) {
        switch (event.type) {
            case SDL_TEXTINPUT: m_input.typeText(event.text.text); break;
            case SDL_TEXTEDITING: m_input.compose(event.edit.text); break;
            case SDL_TEXTEDITING_EXT:
                m_input.compose(event.editExt.text);
                // SDL hands over ownership of this text, unlike that of the plain editing event.
                // It is freed only after `compose` has used it.
                SDL_free(event.editExt.text);
                break;
            case SDL_KEYDOWN:
                if (const auto key = keyOf(event.key.keysym)) m_input.pressKey(*key);
                break;
            default: break;
        }
    }

    void followTextInput() {
        const std::optional<Rect> area = m_input.textInputArea();
        // Runs each frame, so SDL is called only when the area differs from the last one.
        if (area == m_textInputArea) return;
        if (area) {
            const Rect inWindow = m_display.screenToWindow(*area);
            const SDL_Rect rect{int(inWindow.x), int(inWindow.y), int(inWindow.width), int(inWindow.height)};
            SDL_SetTextInputRect(&rect);
            // A field that merely moves needs a new rectangle; input starts only on the change
            // from no area to one.
            if (!m_textInputArea) SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
        m_textInputArea = area;
    }

    static void followKeepAwake() { service<Screen>().keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

    Engine& m_engine;
    Display& m_display = service<Display>();
    Input& m_input = service<Input>();
    // `m_due` copies `m_lastStart`, so it must stay declared after it.
    Stopwatch::time_point m_lastStart = Stopwatch::now(), m_due = m_lastStart;
    std::optional<Rect> m_textInputArea;
};

}  // namespace

void openWindow(const std::string& title) {
    service<Display>().openWindow(title);
    audio().openDevice();
}

// The temporary loop object lives until `run` returns, and so does its reference to the engine.
void runFrameLoop(Engine& engine) { FrameLoop(engine).run(); }

}  // namespace engine
