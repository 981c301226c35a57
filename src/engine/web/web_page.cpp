#include "engine/web/web_page.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <future>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/url.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/render/sdl.h"
#include "engine/render/texture.h"
#include "engine/web/runtime_folder.h"
#include "engine/web/web_view.h"
#include "engine/web/x11_errors.h"

// The web engine is built without type information and has shared pointers of its own. A sanitized program would
// export its checked copies of the standard library's out-of-line shared pointer helpers, which the engine's calls
// would then reach in place of its own copies; the check, finding no type for the engine's control blocks, would stop
// the program at the release of one of them. Kept within the program, they reach only its own shared pointers.
#if defined(__has_feature)
#if __has_feature(undefined_behavior_sanitizer) || __has_feature(address_sanitizer)
__asm__(".hidden _ZNSt16_Sp_counted_baseILN9__gnu_cxx12_Lock_policyE2EE24_M_release_last_use_coldEv");
__asm__(".hidden _ZNSt16_Sp_counted_baseILN9__gnu_cxx12_Lock_policyE2EE10_M_releaseEv");
__asm__(".hidden _ZNSt16_Sp_counted_baseILN9__gnu_cxx12_Lock_policyE2EE15_M_weak_releaseEv");
#endif
#endif

namespace engine {
namespace {

/// The name under which a page posts to the game: window.webkit.messageHandlers.game.postMessage(text).
constexpr const char* MessageHandler = "game";
constexpr int MostVouchedTries = 3;
/// How many frames a page's new surface may wait for GTK to draw over it before it is copied as it is.
constexpr int MostUndrawnCopies = 30;
/// How long after the last page closes its memory is given back: by then its web process, kept for a next page, has
/// ended and what the engine kept of it here is freed.
constexpr double ReturnMemorySeconds = KeptWebProcessSeconds + 0.5;

/// WebKit makes GL contexts of its own current, unknown to SDL, whose renderer would then draw into them. Around all
/// that GTK does, SDL's own is made current again.
class KeptGlContext {
public:
    KeptGlContext() : m_window(SDL_GL_GetCurrentWindow()), m_context(SDL_GL_GetCurrentContext()) {}
    ~KeptGlContext() {
        if (!m_window || !m_context) return;
        // SDL skips a change to the context that it believes current.
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_MakeCurrent(m_window, m_context);
    }
    KeptGlContext(const KeptGlContext&) = delete;
    KeptGlContext& operator=(const KeptGlContext&) = delete;

private:
    SDL_Window* m_window;
    SDL_GLContext m_context;
};

template <class T>
struct GFree {
    void operator()(T* pointer) const { g_free(pointer); }
};
using GText = std::unique_ptr<char, GFree<char>>;

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorOwned = std::unique_ptr<GError, GErrorFree>;

bool isBlank(const std::string& address) { return address.empty() || address.starts_with("about:"); }

/// Where the sandbox keeps what it tells its processes. Without a runtime folder of the desktop's, GLib would choose
/// the user's cache folder, in the home: a folder of this run's own is used instead, and removed at its end.
/// What a killed run left of its own folder is removed here.
void giveRuntimeFolder() {
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    if (const int left = removeLeftWebRuntimeFolders(parent))
        logInfo("Removed {} web runtime folders left by runs that ended without their cleanup", left);
    // An empty one is none, as GLib has it.
    if (const char* given = g_getenv("XDG_RUNTIME_DIR"); given && *given) return;
    static const std::filesystem::path folder = webRuntimeFolder(parent, getpid());
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    g_setenv("XDG_RUNTIME_DIR", folder.c_str(), TRUE);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

/// Whether the sandbox of the web processes can start here: bubblewrap and its D-Bus proxy are installed, and the
/// machine lets bubblewrap make its namespaces. Otherwise, why not.
std::optional<std::string> sandboxRefusal() {
    for (const char* program : {"bwrap", "xdg-dbus-proxy"})
        if (!GText(g_find_program_in_path(program))) return fmt::format("{} is not installed", program);
    const char* trial[] = {"bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "--unshare-all", "true", nullptr};
    int status = 0;
    GError* error = nullptr;
    if (!g_spawn_sync(nullptr, const_cast<char**>(trial), nullptr,
                      GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                      nullptr, nullptr, nullptr, nullptr, &status, &error)) {
        const GErrorOwned owned(error);
        return fmt::format("bubblewrap does not run: {}", error->message);
    }
    if (!g_spawn_check_wait_status(status, nullptr)) return "this machine does not let bubblewrap make its namespaces";
    return std::nullopt;
}

/// The sandbox's trial, started with the engine so that it runs while GTK sets itself up.
std::shared_future<std::optional<std::string>>& sandboxTrial() {
    static std::shared_future<std::optional<std::string>> trial =
        std::async(std::launch::async, sandboxRefusal).share();
    return trial;
}

/// The engine's shared part for one run of the game: the web context, whose network process holds the cookies, the
/// cache and the storage in the profile folder.
class WebEngine final : public System {
public:
    WebEngine();
    ~WebEngine() override;
    WebEngine(const WebEngine&) = delete;
    WebEngine& operator=(const WebEngine&) = delete;

    void beginFrame() override;
    bool waitUntil(std::chrono::steady_clock::time_point due) override;
    static void run(double seconds, const std::function<bool()>& done);

    void pageOpened();
    void pageClosed();

    WebKitWebContext* context() const { return m_context; }
    /// Keeps the web process of a view that closes for a while, in a blank view of its own.
    void keepProcessOf(WebKitWebView* view);
    /// A new view, in the kept web process while there is one.
    WebKitWebView* newView(WebKitUserContentManager* scripts, WebKitSettings* settings);
    /// Whether the settings' "ca_file" vouches for the certificate as that of this host.
    bool vouchesFor(GTlsCertificate* certificate, const std::string& host, int port);

private:
    GTlsDatabase* authorities();
    void dropKeptProcess();
    static gboolean keptProcessDue(WebEngine* engine);

    WebKitWebsiteDataManager* m_data = nullptr;
    /// A view that never loads anything, and holds nothing of the page whose process it keeps.
    WebKitWebView* m_keeper = nullptr;
    guint m_keeperTimer = 0;
    WebKitWebContext* m_context = nullptr;
    GTlsDatabase* m_authorities = nullptr;
    std::string m_authoritiesFile;
    int m_pages = 0;
    std::optional<double> m_returnMemoryAt;
};

WebEngine::WebEngine() {
    const std::filesystem::path folder = profileFolder() / "web";
    const std::string data = (folder / "data").string(), cache = (folder / "cache").string();
    m_data = webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(),
                                             nullptr);
    webkit_website_data_manager_set_tls_errors_policy(m_data, WEBKIT_TLS_ERRORS_POLICY_FAIL);
    const std::string cookies = (folder / "data" / "cookies.sqlite").string();
    webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(m_data),
                                                 cookies.c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    if (const std::string proxy = setting("http_proxy"); !proxy.empty()) {
        WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy.c_str(), nullptr);
        webkit_website_data_manager_set_network_proxy_settings(m_data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
        webkit_network_proxy_settings_free(settings);
    }
    m_context = webkit_web_context_new_with_website_data_manager(m_data);
    // A few pages at a time, opened and closed: no room kept for pages gone by.
    webkit_web_context_set_cache_model(m_context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    static const std::optional<std::string> refusal = [] {
        auto why = sandboxTrial().get();
        if (why) logWarning("Web pages run without a sandbox: {}", *why);
        return why;
    }();
    webkit_web_context_set_sandbox_enabled(m_context, !refusal);
}

WebEngine::~WebEngine() {
    dropKeptProcess();
    if (m_authorities) g_object_unref(m_authorities);
    g_object_unref(m_context);
    g_object_unref(m_data);
    run(0, {});
}

void WebEngine::beginFrame() {
    run(WebPage::FrameShareSeconds, {});
    if (m_returnMemoryAt && frameClock().realTime >= *m_returnMemoryAt) {
        m_returnMemoryAt.reset();
        // A page's pictures and the engine's parts for it are freed among blocks still in use, where the allocator
        // keeps them for the process: each page opened and closed would otherwise leave the game a little larger.
        malloc_trim(0);
    }
}

void WebEngine::pageOpened() {
    ++m_pages;
    m_returnMemoryAt.reset();
}

void WebEngine::pageClosed() {
    if (--m_pages == 0) m_returnMemoryAt = frameClock().realTime + ReturnMemorySeconds;
}

/// How often the engine has found nothing waiting, the pages' messages among it, so that the game had taken in all
/// that they had sent by then.
std::uint64_t timesCaughtUp = 0;

void WebEngine::run(double seconds, const std::function<bool()>& done) {
    const KeptGlContext kept;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        bool busy = false;
        while (g_main_context_pending(nullptr) && std::chrono::steady_clock::now() < end) {
            g_main_context_iteration(nullptr, FALSE);
            busy = true;
        }
        if (!g_main_context_pending(nullptr)) ++timesCaughtUp;
        // A frame's share ends as soon as nothing is waiting; a wait for the pages goes on until they are done.
        if (!done || done() || std::chrono::steady_clock::now() >= end) return;
        if (!busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void WebEngine::keepProcessOf(WebKitWebView* view) {
    dropKeptProcess();
    // A view made as a page's related view starts in its web process, and takes nothing else of it: no page, no
    // history, no scripts, no message handler, no settings.
    m_keeper = WEBKIT_WEB_VIEW(g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", view, nullptr)));
    m_keeperTimer = g_timeout_add(guint(KeptWebProcessSeconds * 1000), G_SOURCE_FUNC(keptProcessDue), this);
    // A kept process that ends is let go at once, so that the next page starts a sound one.
    const auto ended = +[](WebKitWebView*, WebKitWebProcessTerminationReason, WebEngine* engine) {
        g_source_remove(engine->m_keeperTimer);
        engine->m_keeperTimer = g_idle_add(G_SOURCE_FUNC(keptProcessDue), engine);
    };
    g_signal_connect(m_keeper, "web-process-terminated", G_CALLBACK(ended), this);
}

gboolean WebEngine::keptProcessDue(WebEngine* engine) {
    engine->m_keeperTimer = 0;
    engine->dropKeptProcess();
    return G_SOURCE_REMOVE;
}

void WebEngine::dropKeptProcess() {
    if (m_keeperTimer) g_source_remove(std::exchange(m_keeperTimer, 0));
    if (!m_keeper) return;
    g_signal_handlers_disconnect_by_data(m_keeper, this);
    gtk_widget_destroy(GTK_WIDGET(m_keeper));
    g_object_unref(std::exchange(m_keeper, nullptr));
}

WebKitWebView* WebEngine::newView(WebKitUserContentManager* scripts, WebKitSettings* settings) {
    gpointer view = m_keeper ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", m_keeper, "user-content-manager",
                                            scripts, "settings", settings, nullptr)
                             : g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", m_context, "user-content-manager",
                                            scripts, "settings", settings, nullptr);
    // The new page holds the process now; the blank view has done its work.
    dropKeptProcess();
    return WEBKIT_WEB_VIEW(view);
}

/// A page's web process waits on the game for each of its questions, and sends its pictures in between: they are
/// answered while the game waits for its next frame, not a frame later.
bool WebEngine::waitUntil(std::chrono::steady_clock::time_point due) {
    GMainContext* context = g_main_context_default();
    if (!g_main_context_acquire(context)) return false;
    const KeptGlContext kept;
    std::vector<GPollFD> files(8);
    // Once at least, so that a late frame too answers what waits.
    auto now = std::chrono::steady_clock::now();
    do {
        int priority = 0, timeout = 0;
        g_main_context_prepare(context, &priority);
        int count = 0;
        while ((count = g_main_context_query(context, priority, &timeout, files.data(), int(files.size()))) >
               int(files.size()))
            files.resize(size_t(count));
        // Whole milliseconds short of the due time: a poll rounded up would end up to a millisecond past it.
        const int left = std::max(0, int(std::chrono::floor<std::chrono::milliseconds>(due - now).count()));
        g_poll(files.data(), guint(count), timeout < 0 ? left : std::min(timeout, left));
        if (g_main_context_check(context, priority, files.data(), count)) g_main_context_dispatch(context);
        now = std::chrono::steady_clock::now();
    } while (due - now >= std::chrono::milliseconds(1));
    g_main_context_release(context);
    // The part of a millisecond that is left.
    std::this_thread::sleep_until(due);
    return true;
}

/// The authorities of the settings' "ca_file", read again when the setting changes.
GTlsDatabase* WebEngine::authorities() {
    const std::string file = setting("ca_file");
    if (file == m_authoritiesFile) return m_authorities;
    m_authoritiesFile = file;
    if (m_authorities) g_object_unref(m_authorities);
    m_authorities = nullptr;
    if (file.empty()) return nullptr;
    GError* error = nullptr;
    m_authorities = g_tls_file_database_new(std::filesystem::absolute(file).c_str(), &error);
    if (error) {
        const GErrorOwned owned(error);
        logWarning("Web pages trust no certificate of {}: {}", file, error->message);
    }
    return m_authorities;
}

bool WebEngine::vouchesFor(GTlsCertificate* certificate, const std::string& host, int port) {
    GTlsDatabase* database = authorities();
    if (!database) return false;
    GSocketConnectable* identity = g_network_address_new(host.c_str(), guint16(port));
    GError* error = nullptr;
    const GTlsCertificateFlags flags =
        g_tls_database_verify_chain(database, certificate, G_TLS_DATABASE_PURPOSE_AUTHENTICATE_SERVER, identity,
                                    nullptr, G_TLS_DATABASE_VERIFY_NONE, nullptr, &error);
    g_object_unref(identity);
    if (error) g_error_free(error);
    return flags == 0 && !error;
}

int portOf(const Url& url) {
    if (!url.port.empty()) return std::stoi(url.port);
    return url.scheme == "https" ? 443 : 80;
}

PageFailure failureOf(const GError& error) {
    if (error.domain == G_RESOLVER_ERROR) return PageFailure::UnknownHost;
    if (error.domain == G_TLS_ERROR) return PageFailure::Certificate;
    if (error.domain == G_IO_ERROR) {
        switch (error.code) {
            case G_IO_ERROR_TIMED_OUT: return PageFailure::TimedOut;
            case G_IO_ERROR_CONNECTION_REFUSED:
            case G_IO_ERROR_HOST_UNREACHABLE:
            case G_IO_ERROR_NETWORK_UNREACHABLE:
            case G_IO_ERROR_CONNECTION_CLOSED: return PageFailure::Unreachable;
            default: break;
        }
    }
    const std::string_view text = error.message;
    if (text.find("resolv") != text.npos) return PageFailure::UnknownHost;
    if (text.find("refused") != text.npos || text.find("connect") != text.npos) return PageFailure::Unreachable;
    return PageFailure::Other;
}

GdkDevice* pointerDevice() { return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())); }
GdkDevice* keyboardDevice() { return gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())); }
guint32 eventTime() { return guint32(g_get_monotonic_time() / 1000); }

/// Hands an event made for `window` to GTK, which sends it to the widget that should have it.
void deliver(GdkEvent* event, GdkDevice* device) {
    const KeptGlContext kept;
    gdk_event_set_device(event, device);
    gtk_main_do_event(event);
    gdk_event_free(event);
}

unsigned keyvalOf(Key key) {
    switch (key) {
        case Key::Backspace: return GDK_KEY_BackSpace;
        case Key::Delete: return GDK_KEY_Delete;
        case Key::Left: return GDK_KEY_Left;
        case Key::Right: return GDK_KEY_Right;
        case Key::Home: return GDK_KEY_Home;
        case Key::End: return GDK_KEY_End;
        case Key::Enter: return GDK_KEY_Return;
        case Key::Escape: return GDK_KEY_Escape;
        case Key::Tab:
        case Key::BackTab: return GDK_KEY_Tab;
        case Key::Up: return GDK_KEY_Up;
        case Key::Down: return GDK_KEY_Down;
        case Key::PageUp: return GDK_KEY_Page_Up;
        case Key::PageDown: return GDK_KEY_Page_Down;
        case Key::Space: return GDK_KEY_space;
        case Key::SelectAll: return GDK_KEY_a;
        case Key::Copy: return GDK_KEY_c;
        case Key::Cut: return GDK_KEY_x;
        case Key::Paste: return GDK_KEY_v;
    }
    return 0;
}

/// Straight alpha, as the texture holds it, from cairo's native-endian ARGB with the alpha multiplied in.
Pixel pixelOf(std::uint32_t argb) {
    const auto channel = [argb](int shift) { return std::uint8_t((argb >> shift) & 0xff); };
    const std::uint8_t alpha = channel(24);
    if (alpha == 0xff) return {channel(16), channel(8), channel(0), alpha};
    if (alpha == 0) return {};
    const auto straight = [alpha](std::uint8_t value) { return std::uint8_t(std::min(255, value * 255 / alpha)); };
    return {straight(channel(16)), straight(channel(8)), straight(channel(0)), alpha};
}

}  // namespace

struct WebPage::Gtk {
    WebEngine* engine = nullptr;
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    WebKitUserContentManager* scripts = nullptr;
    cairo_surface_t* surface = nullptr;
    GdkRectangle damage{};
    std::vector<PageHappening> happenings;
    /// The address that the game asked for, which may go down from https to http once.
    std::string requested;
    /// The last address reported, and the one before it.
    std::string reported, before;
    std::map<std::string, int> vouchedTries;
    /// A page to load again once its certificate is allowed, from the main loop rather than inside the failure.
    std::string again;
    guint againSource = 0;
    bool committed = false, processEnded = false;
    /// The game stopped the load.
    bool stopped = false;
    /// A load that ended cancelled, and how often it was tried again.
    std::string cancelled;
    int cancelledTries = 0;
    guint cancelCheck = 0;
    /// The game loaded a page while another was loading, which ends cancelled by the game: until a load ends, its
    /// cancellation is not tried again.
    bool replacing = false;
    int width = 0, height = 0;
    /// The size of the window's surface, and whether GTK has drawn over all of it since it was made.
    int surfaceWidth = 0, surfaceHeight = 0;
    bool drawnOver = false;
    int undrawnCopies = 0;
    /// What the engine last said lies under the pointer, and whether the pointer is over the page.
    PageCursor pointed = PageCursor::Arrow;
    bool pointerInside = false;
    /// The cursor the window shows for the page, and SDL's, which is none where the video makes no cursors.
    PageCursor shown = PageCursor::Arrow;
    SDL_Cursor* cursor = nullptr;
    /// Text that the game typed, which the page's input method hands it as each key that stands for it comes.
    std::deque<std::string> typed;
    /// The bytes of the messages that came since the engine last caught up, as the view counts them, and which time
    /// of catching up that was.
    size_t bytesAhead = 0;
    std::uint64_t caughtUpAt = 0;
    /// Ends the scripts under way with the page.
    GCancellable* cancellable = g_cancellable_new();
    int scriptsRun = 0;

    void happen(PageHappening happening) { happenings.push_back(std::move(happening)); }
    void fail(PageFailure failure, std::string why, int status = 0) {
        happen({PageHappening::Kind::Failed, std::move(why), failure, status});
    }
    void damaged(const GdkRectangle& area) {
        if (damage.width == 0 || damage.height == 0)
            damage = area;
        else
            gdk_rectangle_union(&damage, &area, &damage);
    }
    GdkWindow* viewWindow() const { return gtk_widget_get_window(GTK_WIDGET(view)); }
    GdkEvent* pointerEvent(GdkEventType type, Vec2 point) const;
    void showCursor(PageCursor kind);
    void followCursor() { showCursor(pointerInside ? pointed : PageCursor::Arrow); }
};

GdkEvent* WebPage::Gtk::pointerEvent(GdkEventType type, Vec2 point) const {
    GdkEvent* event = gdk_event_new(type);
    GdkWindow* target = viewWindow();
    const double x = point.x, y = point.y;
    switch (type) {
        case GDK_BUTTON_PRESS:
        case GDK_BUTTON_RELEASE:
            event->button = {type, GDK_WINDOW(g_object_ref(target)), TRUE, eventTime(), x, y, nullptr, 0, 1, nullptr, x,
                             y};
            if (type == GDK_BUTTON_RELEASE) event->button.state = GDK_BUTTON1_MASK;
            break;
        case GDK_MOTION_NOTIFY:
            event->motion = {type, GDK_WINDOW(g_object_ref(target)), TRUE, eventTime(), x, y, nullptr, 0, 0, nullptr, x,
                             y};
            break;
        default:
            event->scroll.window = GDK_WINDOW(g_object_ref(target));
            event->scroll.send_event = TRUE;
            event->scroll.time = eventTime();
            event->scroll.x = event->scroll.x_root = x;
            event->scroll.y = event->scroll.y_root = y;
            break;
    }
    return event;
}

void WebPage::Gtk::showCursor(PageCursor kind) {
    if (kind == shown) return;
    shown = kind;
    SDL_Cursor* const old = std::exchange(cursor, nullptr);
    if (kind == PageCursor::Hand) cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (kind == PageCursor::TextBeam) cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    SDL_SetCursor(cursor ? cursor : SDL_GetDefaultCursor());
    if (old) SDL_FreeCursor(old);
}

namespace {

using Gtk = WebPage::Gtk;

/// The page's input method: it types the text that the game gives it when the key that stands for that text comes, so
/// that typed text and keys reach the page in one line, in the order given. Every other key is the page's own.
struct TypingContext {
    WebKitInputMethodContext parent;
    std::deque<std::string>* typed;
};

struct TypingContextClass {
    WebKitInputMethodContextClass parent;
};

G_DEFINE_TYPE(TypingContext, typing_context, WEBKIT_TYPE_INPUT_METHOD_CONTEXT)

/// The key that stands for typed text, which no keyboard has.
constexpr unsigned TypedKey = GDK_KEY_VoidSymbol;

gboolean filterTyping(WebKitInputMethodContext* context, GdkEventKey* event) {
    if (event->keyval != TypedKey) return FALSE;
    auto& typed = *reinterpret_cast<TypingContext*>(context)->typed;
    if (event->type == GDK_KEY_PRESS && !typed.empty()) {
        const std::string text = std::move(typed.front());
        typed.pop_front();
        g_signal_emit_by_name(context, "committed", text.c_str());
    }
    return TRUE;
}

void noPreedit(WebKitInputMethodContext*, char** text, GList** underlines, unsigned* caret) {
    if (text) *text = g_strdup("");
    if (underlines) *underlines = nullptr;
    if (caret) *caret = 0;
}

void typing_context_init(TypingContext*) {}

void typing_context_class_init(TypingContextClass* type) {
    type->parent.filter_key_event = filterTyping;
    type->parent.get_preedit = noPreedit;
}

cairo_surface_t* createSurface(GdkWindow*, int width, int height, Gtk*) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

gboolean onDamage(GtkWidget*, GdkEventExpose* event, Gtk* page) {
    page->damaged(event->area);
    return TRUE;
}

void onAddress(WebKitWebView* view, GParamSpec*, Gtk* page) {
    const char* uri = webkit_web_view_get_uri(view);
    const std::string address = uri ? uri : "";
    if (address == page->reported || isBlank(address)) return;
    page->before = std::exchange(page->reported, address);
    page->happen({PageHappening::Kind::Address, address});
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, Gtk* page) {
    if (event == WEBKIT_LOAD_FINISHED) page->replacing = false;
    if (event == WEBKIT_LOAD_COMMITTED) {
        page->committed = true;
        WebKitWebResource* resource = webkit_web_view_get_main_resource(view);
        WebKitURIResponse* response = resource ? webkit_web_resource_get_response(resource) : nullptr;
        const unsigned status = response ? webkit_uri_response_get_status_code(response) : 0;
        if (status >= 400) {
            webkit_web_view_stop_loading(view);
            return page->fail(PageFailure::HttpError, fmt::format("the server answered {}", status), int(status));
        }
        page->happen({PageHappening::Kind::Committed});
    }
    if (event == WEBKIT_LOAD_FINISHED && page->committed) page->happen({PageHappening::Kind::Finished});
}

/// A load that ended cancelled, where neither the game nor a newer load stopped it, is tried once more, and then given
/// up, rather than left waiting for the time-out.
gboolean checkCancelled(Gtk* page) {
    page->cancelCheck = 0;
    if (page->stopped || webkit_web_view_is_loading(page->view)) return G_SOURCE_REMOVE;
    if (page->cancelledTries++ == 0)
        webkit_web_view_load_uri(page->view, page->cancelled.c_str());
    else
        page->fail(PageFailure::Other, "its load was cancelled: " + loggableAddress(page->cancelled));
    return G_SOURCE_REMOVE;
}

gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error, Gtk* page) {
    // Cancelled by the game or a newer load, or by a refusal that has said so already.
    if (g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
        return TRUE;
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        if (!page->committed && !page->stopped && !page->replacing && !page->cancelCheck) {
            page->cancelled = uri ? uri : "";
            page->cancelCheck = g_timeout_add(50, G_SOURCE_FUNC(checkCancelled), page);
        }
        return TRUE;
    }
    // The engine refuses a redirect to an address that is no web page itself, some of them after it has shown an
    // empty page in its place: the page that led there is refused, as the game refuses such a step.
    if (uri && std::string_view(uri) != "about:blank" && !isWebAddress(uri))
        return page->fail(PageFailure::Refused,
                          fmt::format("{} is refused ({})", loggableAddress(uri), error->message)),
               TRUE;
    if (page->committed) {
        logWarning("A part of a page did not load ({}): {}", loggableAddress(uri ? uri : ""), error->message);
        return TRUE;
    }
    page->fail(failureOf(*error), fmt::format("{} ({})", error->message, loggableAddress(uri ? uri : "")));
    return TRUE;
}

gboolean loadAgain(Gtk* page) {
    page->againSource = 0;
    webkit_web_view_load_uri(page->view, page->again.c_str());
    return G_SOURCE_REMOVE;
}

gboolean onTlsErrors(WebKitWebView*, char* uri, GTlsCertificate* certificate, GTlsCertificateFlags, Gtk* page) {
    const std::string address = uri ? uri : "";
    const auto url = Url::parse(address);
    auto& engine = service<WebEngine>();
    if (url && page->vouchedTries[url->host] < MostVouchedTries &&
        engine.vouchesFor(certificate, url->host, portOf(*url))) {
        // A few times for each host, as the network process may take the permission after the next try: a
        // certificate that it keeps refusing is not tried without end.
        ++page->vouchedTries[url->host];
        webkit_web_context_allow_tls_certificate_for_host(engine.context(), certificate, url->host.c_str());
        page->again = address;
        if (!page->againSource) page->againSource = g_timeout_add(20, G_SOURCE_FUNC(loadAgain), page);
        return TRUE;
    }
    page->fail(PageFailure::Certificate, "its certificate is refused: " + loggableAddress(address));
    return TRUE;
}

/// Whether the server asks for the answer to be saved rather than shown.
bool isAttachment(WebKitURIResponse* response) {
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
    char* disposition = nullptr;
    if (!headers || !soup_message_headers_get_content_disposition(headers, &disposition, nullptr)) return false;
    const GText owned(disposition);
    return g_ascii_strcasecmp(disposition, "attachment") == 0;
}

/// Only web pages load, and nothing steps from https down to http, but where the game asked for that itself.
gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, Gtk* page) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        auto* answer = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        WebKitURIResponse* response = webkit_response_policy_decision_get_response(answer);
        const unsigned status = webkit_uri_response_get_status_code(response);
        const bool shown = webkit_response_policy_decision_is_mime_type_supported(answer) && !isAttachment(response) &&
                           status != 204 && status != 205;
        if (shown) return FALSE;
        // Nothing is downloaded: a game has nowhere to keep it. A page that is a file, or no content at all, says so
        // at once rather than wait for the time-out.
        webkit_policy_decision_ignore(decision);
        if (webkit_response_policy_decision_is_main_frame_main_resource(answer) && !page->committed) {
            const char* kind = webkit_uri_response_get_mime_type(response);
            page->fail(PageFailure::Other, fmt::format("it is no page to show ({}, status {}): {}", kind ? kind : "",
                                                       status, loggableAddress(webkit_uri_response_get_uri(response))));
        }
        return TRUE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const std::string target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // By a redirect's turn the view has taken its address already.
    const bool redirect = webkit_navigation_action_is_redirect(action);
    const char* shown = webkit_web_view_get_uri(view);
    const std::string current = redirect ? page->before : shown ? shown : "";
    const bool asked = target == page->requested && !redirect;
    std::optional<PageFailure> refusal;
    if (target == "about:blank" || target == "about:srcdoc") {
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) refusal = PageFailure::Refused;
    } else if (!isWebAddress(target)) {
        refusal = PageFailure::Refused;
    } else if (!asked && !current.empty() && !mayRedirect(current, target)) {
        refusal = PageFailure::Downgrade;
    }
    if (refusal) {
        webkit_policy_decision_ignore(decision);
        const std::string why = fmt::format("{} is refused", loggableAddress(target));
        if (!page->committed)
            page->fail(*refusal, why);
        else
            logWarning("A page's link is refused: {}", why);
        return TRUE;
    }
    if (asked) page->requested.clear();
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // A game has no other windows: the page opens in this one.
        webkit_policy_decision_ignore(decision);
        webkit_web_view_load_uri(view, target.c_str());
        return TRUE;
    }
    return FALSE;
}

void onProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason reason, Gtk* page) {
    page->committed = false;
    page->processEnded = true;
    // Ended by the game, which has said why.
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    page->fail(PageFailure::Stopped, reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                                         ? "its web process ran out of memory"
                                         : "its web process ended");
}

/// The script context that holds the values of messages and results here, kept for the run: WebKit would otherwise
/// make it anew after each quiet spell, and tear its virtual machine down from a timer in the middle of a frame.
void keepScriptContext(JSCValue* value) {
    static JSCContext* const kept = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));
    (void)kept;
}

/// A message's text, whole: a NUL within it stays, and half of a surrogate pair, which is no character and which UTF-8
/// cannot hold, becomes U+FFFD, as a browser's encoder writes it; anything else is its JSON.
std::string messageText(JSCValue* value) {
    if (!jsc_value_is_string(value)) {
        const GText json(jsc_value_to_json(value, 0));
        return json ? json.get() : "";
    }
    // The conversion to UTF-8 would end at the first half of a pair, and C text at the first NUL.
    JSCValue* wellFormed = jsc_value_object_invoke_method(value, "toWellFormed", G_TYPE_NONE);
    GBytes* bytes = jsc_value_to_string_as_bytes(wellFormed && jsc_value_is_string(wellFormed) ? wellFormed : value);
    if (wellFormed) g_object_unref(wellFormed);
    if (!bytes) return {};
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    std::string text(data ? data : "", data ? size : 0);
    g_bytes_unref(bytes);
    return text;
}

void onMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, Gtk* page) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    keepScriptContext(value);
    std::string message = messageText(value);
    // What came before the engine last caught up has been taken in; what the engine holds still is unknown here.
    if (std::exchange(page->caughtUpAt, timesCaughtUp) != timesCaughtUp) page->bytesAhead = 0;
    page->bytesAhead += sizeof(PageHappening) + message.size();
    if (message.size() > WebPage::LargestMessage) {
        return logWarning("A page's message of {} bytes is refused: the longest is {}", message.size(),
                          WebPage::LargestMessage);
    }
    page->happen({PageHappening::Kind::Message, std::move(message)});
}

void onPointerTarget(WebKitWebView*, WebKitHitTestResult* hit, unsigned, Gtk* page) {
    page->pointed = webkit_hit_test_result_context_is_link(hit)       ? PageCursor::Hand
                    : webkit_hit_test_result_context_is_editable(hit) ? PageCursor::TextBeam
                                                                      : PageCursor::Arrow;
    page->followCursor();
}

template <class Handler>
void listen(gpointer object, const char* signal, Handler handler, Gtk* page) {
    g_signal_connect(object, signal, G_CALLBACK(handler), page);
}

}  // namespace

std::optional<std::string> WebPage::startFailure() {
    static const std::optional<std::string> failure = []() -> std::optional<std::string> {
        // The game's own numbers and texts keep the C locale.
        gtk_disable_setlocale();
        // Nothing of the engine's lands in the user's own settings.
        g_setenv("GSETTINGS_BACKEND", "memory", FALSE);
        // Nor do the pages call on the desktop's accessibility bus, which a game's window does not use.
        g_setenv("NO_AT_BRIDGE", "1", TRUE);
        giveRuntimeFolder();
        sandboxTrial();  // runs while GTK starts
        const KeptGlContext kept;
        if (gtk_init_check(nullptr, nullptr)) return std::nullopt;
        const char* display = g_getenv("DISPLAY");
        const std::string why =
            fmt::format("GTK finds no display{}", display ? fmt::format(" at \"{}\"", display) : " (DISPLAY is unset)");
        logWarning("Web pages cannot be shown: {}", why);
        return why;
    }();
    return failure;
}

WebPage::WebPage(bool takesMessages, int width, int height) : m_gtk(std::make_unique<Gtk>()) {
    if (const auto failure = startFailure()) throw std::runtime_error(*failure);
    const KeptGlContext kept;
    Gtk& gtk = *m_gtk;
    auto& engine = service<WebEngine>();
    gtk.engine = &engine;
    engine.pageOpened();
    gtk.scripts = webkit_user_content_manager_new();
    if (takesMessages) {
        webkit_user_content_manager_register_script_message_handler(gtk.scripts, MessageHandler);
        listen(gtk.scripts, fmt::format("script-message-received::{}", MessageHandler).c_str(), onMessage, &gtk);
    }
    WebKitSettings* settings = webkit_settings_new_with_settings(
        "enable-developer-extras", FALSE, "enable-write-console-messages-to-stdout", FALSE,
        "hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER,
        "enable-back-forward-navigation-gestures", FALSE, "javascript-can-open-windows-automatically", FALSE, nullptr);
    gtk.view = engine.newView(gtk.scripts, settings);
    g_object_unref(settings);
    auto* typing = static_cast<TypingContext*>(g_object_new(typing_context_get_type(), nullptr));
    typing->typed = &gtk.typed;
    webkit_web_view_set_input_method_context(gtk.view, WEBKIT_INPUT_METHOD_CONTEXT(typing));
    g_object_unref(typing);

    gtk.window = gtk_offscreen_window_new();
    // Where the engine has yet to draw, as in the first frames after the page takes a new size, GTK shows its
    // window's own background: the colour of the game's windows, as the page's area has before the page is drawn.
    GtkCssProvider* background = gtk_css_provider_new();
    const auto byte = [](float channel) { return std::lround(channel * 255); };
    const std::string css = fmt::format("window {{ background-color: rgb({}, {}, {}); }}", byte(PageBackground.r),
                                        byte(PageBackground.g), byte(PageBackground.b));
    gtk_css_provider_load_from_data(background, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(gtk.window), GTK_STYLE_PROVIDER(background),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(background);
    gtk_container_add(GTK_CONTAINER(gtk.window), GTK_WIDGET(gtk.view));
    resize(width, height);
    gtk_widget_realize(gtk.window);
    // An image in memory, which the game copies from, in place of an X pixmap, which takes many times as long.
    listen(gtk_widget_get_window(gtk.window), "create-surface", createSurface, &gtk);
    listen(gtk.window, "damage-event", onDamage, &gtk);
    listen(gtk.view, "notify::uri", onAddress, &gtk);
    listen(gtk.view, "load-changed", onLoadChanged, &gtk);
    listen(gtk.view, "load-failed", onLoadFailed, &gtk);
    listen(gtk.view, "load-failed-with-tls-errors", onTlsErrors, &gtk);
    listen(gtk.view, "decide-policy", onDecidePolicy, &gtk);
    listen(gtk.view, "web-process-terminated", onProcessEnded, &gtk);
    listen(gtk.view, "mouse-target-changed", onPointerTarget, &gtk);
    gtk_widget_show_all(gtk.window);
}

WebPage::~WebPage() {
    const KeptGlContext kept;
    Gtk& gtk = *m_gtk;
    gtk.showCursor(PageCursor::Arrow);
    if (gtk.againSource) g_source_remove(gtk.againSource);
    if (gtk.cancelCheck) g_source_remove(gtk.cancelCheck);
    g_signal_handlers_disconnect_by_data(gtk.view, &gtk);
    g_signal_handlers_disconnect_by_data(gtk.scripts, &gtk);
    g_signal_handlers_disconnect_by_data(gtk.window, &gtk);
    if (GdkWindow* window = gtk_widget_get_window(gtk.window)) g_signal_handlers_disconnect_by_data(window, &gtk);
    webkit_web_view_stop_loading(gtk.view);
    if (!gtk.processEnded) gtk.engine->keepProcessOf(gtk.view);
    g_cancellable_cancel(gtk.cancellable);
    g_object_unref(gtk.cancellable);
    gtk_widget_destroy(gtk.window);
    g_object_unref(gtk.scripts);
    gtk.engine->pageClosed();
}

void WebPage::load(const std::string& address) {
    m_gtk->requested = address;
    // A page loaded after its web process ended starts another.
    m_gtk->processEnded = m_gtk->stopped = false;
    m_gtk->cancelledTries = 0;
    m_gtk->replacing = webkit_web_view_is_loading(m_gtk->view);
    if (m_gtk->cancelCheck) g_source_remove(std::exchange(m_gtk->cancelCheck, 0));
    m_gtk->bytesAhead = 0;
    m_gtk->committed = false;
    m_gtk->reported.clear();
    m_gtk->before.clear();
    webkit_web_view_load_uri(m_gtk->view, address.empty() ? "about:blank" : address.c_str());
}

void WebPage::setLanguage(const std::string& code) {
    const char* languages[] = {code.c_str(), nullptr};
    webkit_web_context_set_preferred_languages(m_gtk->engine->context(), languages);
}

void WebPage::stop() {
    m_gtk->stopped = true;
    webkit_web_view_stop_loading(m_gtk->view);
}

void WebPage::endProcess() {
    const KeptGlContext kept;
    webkit_web_view_terminate_web_process(m_gtk->view);
    m_gtk->happenings.clear();
    m_gtk->bytesAhead = 0;
}

void WebPage::resize(int width, int height) {
    Gtk& gtk = *m_gtk;
    if (width == gtk.width && height == gtk.height) return;
    gtk.width = width;
    gtk.height = height;
    const KeptGlContext kept;
    gtk_widget_set_size_request(GTK_WIDGET(gtk.view), width, height);
    gtk_window_resize(GTK_WINDOW(gtk.window), width, height);
    gtk.damage = {0, 0, width, height};
}

namespace {

/// Whether no pixel of the surface shows through.
bool opaqueThroughout(cairo_surface_t* surface) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface), stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < cairo_image_surface_get_height(surface); ++row) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + row * stride);
        if (!std::all_of(pixels, pixels + width, [](std::uint32_t argb) { return argb >> 24 == 0xff; })) return false;
    }
    return true;
}

}  // namespace

bool WebPage::copyInto(Texture& texture) {
    Gtk& gtk = *m_gtk;
    cairo_surface_t* surface = gtk_offscreen_window_get_surface(GTK_OFFSCREEN_WINDOW(gtk.window));
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    if (cairo_image_surface_get_width(surface) != gtk.surfaceWidth ||
        cairo_image_surface_get_height(surface) != gtk.surfaceHeight) {
        gtk.surfaceWidth = cairo_image_surface_get_width(surface);
        gtk.surfaceHeight = cairo_image_surface_get_height(surface);
        gtk.drawnOver = false;
        gtk.undrawnCopies = 0;
    }
    const int width = std::min(cairo_image_surface_get_width(surface), texture.width());
    const int height = std::min(cairo_image_surface_get_height(surface), texture.height());
    GdkRectangle area{};
    const GdkRectangle whole{0, 0, width, height};
    if (gtk.damage.width <= 0 || gtk.damage.height <= 0 || !gdk_rectangle_intersect(&gtk.damage, &whole, &area))
        return false;
    cairo_surface_flush(surface);
    // The surface made for a new size holds the picture before in its corner and nothing elsewhere until GTK has drawn
    // over it, after telling of the damage: it is copied once it has, with what it was told meanwhile. An opaque view
    // draws every pixel, but a page that shows through somewhere is copied all the same after a while.
    if (!gtk.drawnOver && !opaqueThroughout(surface) && ++gtk.undrawnCopies <= MostUndrawnCopies) return false;
    gtk.drawnOver = true;
    gtk.damage = {};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Bitmap patch(area.width, area.height);
    std::uint8_t leastAlpha = 0xff;
    for (int row = 0; row < area.height; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(data + (area.y + row) * stride) + area.x;
        for (int column = 0; column < area.width; ++column) {
            const Pixel pixel = pixelOf(source[column]);
            leastAlpha = std::min(leastAlpha, pixel.a);
            patch.at(column, row) = pixel;
        }
    }
    // A page that shows through in places is blended over the game from then on.
    if (leastAlpha < 0xff) texture.setOpaque(false);
    texture.paint(area.x, area.y, patch);
    return true;
}

void WebPage::repaint() { m_gtk->damage = {0, 0, m_gtk->width, m_gtk->height}; }

bool WebPage::drawnAt(int width, int height) const {
    return m_gtk->drawnOver && m_gtk->surfaceWidth == width && m_gtk->surfaceHeight == height;
}

std::vector<PageHappening> WebPage::takeHappenings() { return std::exchange(m_gtk->happenings, {}); }

size_t WebPage::bytesAhead() const { return m_gtk->caughtUpAt == timesCaughtUp ? m_gtk->bytesAhead : 0; }

namespace {

struct ScriptCall {
    Gtk* page;
    GCancellable* cancellable;
    int number;
};

void onScriptResult(GObject* view, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    const bool gone = g_cancellable_is_cancelled(call->cancellable);
    g_object_unref(call->cancellable);
    if (gone) {
        if (error) g_error_free(error);
        if (value) g_object_unref(value);
        return;
    }
    std::string text;
    if (error) {
        text = error->message;
        g_error_free(error);
    } else if (value) {
        keepScriptContext(value);
        const GText json(jsc_value_to_json(value, 0));
        text = json ? json.get() : "undefined";
        g_object_unref(value);
    }
    call->page->happen({PageHappening::Kind::ScriptResult, std::move(text), PageFailure::Other, call->number});
}

}  // namespace

int WebPage::runScript(const std::string& script) {
    Gtk& gtk = *m_gtk;
    auto* call = new ScriptCall{&gtk, G_CANCELLABLE(g_object_ref(gtk.cancellable)), ++gtk.scriptsRun};
    webkit_web_view_evaluate_javascript(gtk.view, script.c_str(), gssize(script.size()), nullptr, nullptr,
                                        gtk.cancellable, onScriptResult, call);
    return call->number;
}

void WebPage::press(Vec2 point) {
    gtk_widget_grab_focus(GTK_WIDGET(m_gtk->view));
    deliver(m_gtk->pointerEvent(GDK_BUTTON_PRESS, point), pointerDevice());
}

void WebPage::release(Vec2 point) { deliver(m_gtk->pointerEvent(GDK_BUTTON_RELEASE, point), pointerDevice()); }

void WebPage::move(Vec2 point, bool held) {
    m_gtk->pointerInside = true;
    m_gtk->followCursor();
    GdkEvent* event = m_gtk->pointerEvent(GDK_MOTION_NOTIFY, point);
    if (held) event->motion.state = GDK_BUTTON1_MASK;
    deliver(event, pointerDevice());
}

void WebPage::leave() {
    m_gtk->pointerInside = false;
    m_gtk->followCursor();
}

PageCursor WebPage::cursor() const { return m_gtk->shown; }

void WebPage::scroll(Vec2 point, float notches) {
    GdkEvent* event = m_gtk->pointerEvent(GDK_SCROLL, point);
    event->scroll.direction = GDK_SCROLL_SMOOTH;
    event->scroll.delta_y = -notches;
    deliver(event, pointerDevice());
}

namespace {

/// Presses and lets go of a key of the page, with these held.
void tapKey(Gtk& page, unsigned keyval, GdkModifierType held) {
    GdkKeymapKey* keys = nullptr;
    int count = 0;
    gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &count);
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(page.window)));
        event->key.send_event = TRUE;
        event->key.time = eventTime();
        event->key.keyval = keyval;
        event->key.state = held;
        if (count > 0) {
            event->key.hardware_keycode = guint16(keys[0].keycode);
            event->key.group = guint8(keys[0].group);
        }
        deliver(event, keyboardDevice());
    }
    g_free(keys);
}

}  // namespace

void WebPage::pressKey(Key key) {
    const bool edits = key == Key::SelectAll || key == Key::Copy || key == Key::Cut || key == Key::Paste;
    tapKey(*m_gtk, keyvalOf(key), edits ? GDK_CONTROL_MASK : key == Key::BackTab ? GDK_SHIFT_MASK : GdkModifierType(0));
}

void WebPage::type(std::string_view text) {
    // As an input method commits it, whole words of any script at once; by a key, so that it reaches the page after
    // the keys before it, which the engine hands the page one at a time.
    m_gtk->typed.emplace_back(text);
    tapKey(*m_gtk, TypedKey, GdkModifierType(0));
}

void WebPage::focus(bool focused) {
    Gtk& gtk = *m_gtk;
    GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
    event->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(gtk.window)));
    event->focus_change.send_event = TRUE;
    event->focus_change.in = focused;
    // GTK asks its X part for the pointer of the window, which is none of X's: the X error and GTK's complaint about
    // the window's kind say nothing, and are left out of the log.
    const guint quiet = g_log_set_handler(
        "GLib-GObject", G_LOG_LEVEL_WARNING, [](const char*, GLogLevelFlags, const char*, gpointer) {}, nullptr);
    ignoringXErrors([&] { deliver(event, keyboardDevice()); });
    g_log_remove_handler("GLib-GObject", quiet);
    if (focused) gtk_widget_grab_focus(GTK_WIDGET(gtk.view));
}

void runWebEngine(double realSeconds, const std::function<bool()>& done) {
    if (WebPage::startFailure()) return;
    WebEngine::run(realSeconds, done);
}

}  // namespace engine
