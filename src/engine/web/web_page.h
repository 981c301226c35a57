#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/widgets/input.h"

namespace engine {

class Texture;

/// Why a page cannot be shown.
enum class PageFailure {
    NoEngine,
    Refused,
    Downgrade,
    Unreachable,
    UnknownHost,
    Certificate,
    HttpError,
    TimedOut,
    Stopped,
    Other
};

/// What a page's area shows where the page has not been drawn yet: the night blue of the game's windows.
constexpr Color PageBackground = Color::bytes(0x16, 0x12, 0x3a);

/// What the pointer shows over a page: a hand over a link, a text beam over what can be edited, the arrow elsewhere.
enum class PageCursor { Arrow, Hand, TextBeam };

/// What a page did since it was last asked, in order.
struct PageHappening {
    enum class Kind { Address, Message, Committed, Finished, Failed, ScriptResult };

    Kind kind = Kind::Address;
    /// The address, the message, or for a failure what the log gets.
    std::string text;
    PageFailure failure = PageFailure::Other;
    /// The HTTP status of an HTTP error, or which script a result is of.
    int status = 0;
};

/// One page of the web engine, drawn off screen; the web view's working part. Main thread only.
class WebPage {
public:
    /// The longest message that a page may send; a longer one is refused.
    static constexpr size_t LargestMessage = 16 * 1024;
    /// How long one frame lets the engine work at most, and then the game take what the pages sent, so that a busy
    /// page never stalls the game.
    static constexpr double FrameShareSeconds = 0.004;

    /// Throws, with the reason, when the engine cannot start here.
    WebPage(bool takesMessages, int width, int height);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    /// Says once in the log why the engine cannot start here; nothing when it can.
    static std::optional<std::string> startFailure();

    void load(const std::string& address);
    /// The language that pages are asked for, as their server hears it and their scripts read it: "ja", say.
    void setLanguage(const std::string& code);
    void stop();
    /// Ends the page's web process, and whatever it has sent that the game has yet to take.
    void endProcess();
    void resize(int width, int height);
    /// Paints what changed since the last copy into the texture, which must be of the page's size; false when nothing
    /// did.
    bool copyInto(Texture& texture);
    /// The next copy takes the whole page.
    void repaint();
    /// Whether the page has been drawn at this size yet.
    bool drawnAt(int width, int height) const;
    std::vector<PageHappening> takeHappenings();
    /// What the page's messages came to, as the view counts their bytes, while the engine had more waiting than it
    /// could take in: how far, beyond what it has handed on, the page is ahead of the game.
    size_t bytesAhead() const;
    /// A script's result comes as a happening with the number given here, as JSON; an error as its message.
    int runScript(const std::string& script);

    // In the page's pixels, from its top left corner.
    void press(Vec2 point);
    void release(Vec2 point);
    void move(Vec2 point, bool held);
    void leave();
    /// What the pointer shows now; where the video can make cursors, the window's cursor is that one.
    PageCursor cursor() const;
    void scroll(Vec2 point, float notches);
    void pressKey(Key key);
    void type(std::string_view text);
    void focus(bool focused);

    struct Gtk;

private:
    std::unique_ptr<Gtk> m_gtk;
};

/// Lets the engine work for up to this long, or until `done` holds; for tests on the fake clock. Does nothing where
/// no page was ever made.
void runWebEngine(double realSeconds, const std::function<bool()>& done);

}  // namespace engine
