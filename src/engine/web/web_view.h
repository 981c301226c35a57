#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/platform/device.h"
#include "engine/widgets/input.h"

namespace engine {

class Image;
class Text;
class Texture;
class WebPage;
struct PageHappening;
enum class PageCursor;

/// A web page inside the game's window, in front of every popup: HTML, styles, pictures, fonts, forms, scripts and
/// cookies, as a browser shows them, drawn within its margins while the game draws around it. Only http and https
/// pages load, never from https down to http; a page that cannot be shown gives way to a page of the game's that says
/// why, in the player's language, with a button to try again. Destroy its node to close it.
class WebView final : public Component,
                      public PointerHandler,
                      public DragHandler,
                      public KeyboardHandler,
                      public WheelHandler {
public:
    /// A new root node with an empty, visible view over the whole screen. With `takesMessages`, a page's script may
    /// post text to the game (docs/pages.md), raised as `messageReceived`; without it the page has no way to.
    static Ref<WebView> create(bool takesMessages = false);

    /// Raised as each page starts to load, for each redirect and for each move within a page.
    Event<const std::string&> addressChanged;
    /// A message that the page's script posted.
    Event<const std::string&> messageReceived;

    /// An empty address gives an empty page.
    void load(std::string address);
    const std::string& address() const { return m_address; }
    /// Until the page has loaded or failed.
    bool loading() const { return m_loading; }
    /// Why the page on screen cannot be shown; nothing while it can.
    const std::optional<std::string>& failure() const { return m_failure; }
    /// Whether the page has been drawn into the game's picture since it last loaded.
    bool painted() const;

    /// The language of the failure page, and the one that pages are asked for: the device's until set.
    void setLanguage(SystemLanguage language);

    /// What the pointer shows over the page: the arrow while it is elsewhere, or no page is shown.
    PageCursor cursor() const;

    /// The screen point over a point of the page, in its pixels from its top left corner.
    Vec2 screenPoint(Vec2 pagePoint) const;

    /// In screen pixels.
    void setMargins(int left, int top, int right, int bottom);
    void setVisible(bool visible);
    bool visible() const;

    /// For tests: runs a script in the page, as the page's own would, and gives its result as JSON (or the error's
    /// message) in a later frame.
    void runScript(const std::string& script, std::function<void(const std::string&)> done = {});

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onBeginDrag(const PointerEvent& event) override { onDrag(event); }
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override { onDrag(event); }
    bool onWheel(Vec2 position, float notches) override;
    void onText(std::string_view text) override;
    void onComposition(std::string_view text) override { m_composing = !text.empty(); }
    void onKey(Key key) override;
    void onFocusChanged(bool focused) override;

private:
    void onUpdate() override;
    void onLateUpdate() override;
    void onDestroy() override;
    void setLoading(bool loading);
    /// Raises what the page did, in order, its messages within the frame's share.
    void raiseHappenings();
    void raise(const PageHappening& happening);
    void showFailure(const PageHappening& failure);
    /// Shows the texture as the page.
    void showPicture();
    void retry();
    /// Moves the page's pointer with the mouse, for the cursor and what lights up under it.
    void followPointer();
    /// The page's point under a screen point.
    Vec2 pagePoint(Vec2 screenPoint) const;

    std::map<int, std::function<void(const std::string&)>> m_scriptsRunning;
    /// What the page did that the game has yet to take, and the bytes of it.
    std::deque<PageHappening> m_waiting;
    size_t m_waitingBytes = 0;
    Ref<Node> m_view;
    Ref<Image> m_picture;
    Ref<Node> m_failurePanel;
    Ref<Text> m_reason, m_loadingText;
    std::unique_ptr<WebPage> m_page;
    std::shared_ptr<Texture> m_texture;
    /// The page's address, and the one before it, which a refused step falls back to.
    std::string m_address, m_addressBefore;
    std::optional<std::string> m_failure;
    std::optional<Vec2> m_hover;
    double m_loadStarted = 0;
    SystemLanguage m_language = SystemLanguage::English;
    bool m_takesMessages = false, m_loading = false, m_committed = false, m_painted = false;
    /// Whether the picture shown is of the page at an earlier size, until it is drawn at this one.
    bool m_stale = false;
    /// Whether the input method is composing, and whether the page has typed the space of the Space key just sent.
    bool m_composing = false, m_spaceTyped = false;
};

/// How long the web process of a view that closed waits for the next view, which then needs no process of its own.
constexpr double KeptWebProcessSeconds = 2;

/// Why web pages cannot be shown here, as the log said once; nothing where they can.
std::optional<std::string> webEngineFailure();

/// The views open now, and those whose page is still loading, for tests on the fake clock.
size_t openWebViews();
size_t loadingWebViews();
/// For tests on the fake clock: lets the pages work for up to this long, or until none is loading.
void waitForWebViews(double realSeconds);
/// For tests on the fake clock: lets the pages work for this long.
void runWebViews(double realSeconds);

}  // namespace engine
