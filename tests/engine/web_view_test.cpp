#include <SDL.h>
#include <glib.h>
#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <regex>
#include <set>
#include <thread>

#include "engine/assets/layout.h"
#include "engine/core/strings.h"
#include "engine/platform/display.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/platform/window.h"
#include "engine/render/screen.h"
#include "engine/web/runtime_folder.h"
#include "engine/web/web_page.h"
#include "engine/web/web_view.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "tests/support/child_process.h"
#include "tests/support/display_clipboard.h"
#include "tests/support/driver.h"
#include "tests/support/sanitizers.h"
#include "tests/support/stub_server.h"

using namespace engine;
using testing::ElementsAre;

namespace {

/// Serves pages by path as HTML; a page "-> address" redirects there.
StubServer::Script pages(std::map<std::string, std::string> bodies) {
    return [bodies = std::move(bodies)](StubServer::Peer& peer, const std::string& head) {
        const auto page = bodies.find(split(head, ' ').at(1));
        if (page == bodies.end()) return peer.answer(404, "<p>gone", "Content-Type: text/html\r\n");
        if (page->second.starts_with("-> "))
            return peer.answer(302, "", "Location: " + page->second.substr(3) + "\r\n");
        peer.answer(200, page->second, "Content-Type: text/html; charset=utf-8\r\n");
    };
}

constexpr std::string_view Post = "window.webkit.messageHandlers.game.postMessage";

/// The web processes that this program started, also inside their sandbox; none of another program's.
std::vector<pid_t> webProcesses() {
    std::vector<pid_t> found = support::descendantProcesses();
    std::erase_if(found, [](pid_t process) { return !support::commandHas(process, "WebKitWebProcess"); });
    return found;
}

/// A loopback port where nothing listens, held for as long as it lives so that no other server takes it meanwhile:
/// a port bound without listening refuses every connection.
class ClosedPort {
public:
    ClosedPort() : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback port to hold");
        m_port = ntohs(address.sin_port);
    }
    ~ClosedPort() { close(m_socket); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::string url() const { return fmt::format("http://127.0.0.1:{}/", m_port); }

private:
    int m_socket;
    int m_port = 0;
};

struct WebViews : support::DrivenTest {
    std::vector<std::string> messages;

    void SetUp() override { SKIP_WITHOUT_WEB_PAGES(); }

    Ref<WebView> open(const std::string& address, bool takesMessages = true) {
        Ref<WebView> view = WebView::create(takesMessages);
        view->messageReceived.add([this](const std::string& message) { messages.push_back(message); });
        view->load(address);
        waitForPage(view);
        return view;
    }

    void waitForPage(const Ref<WebView>& view) {
        ui.waitUntil("the page", [&] { return view->painted() || view->failure(); });
    }

    void waitForFailure(const Ref<WebView>& view, const std::string& address) {
        ui.waitUntil("the failure page of " + address, [&] { return view->failure().has_value(); }, 20);
    }

    /// A script's result in the page, as JSON, once what was sent before it has been handled.
    std::string evaluate(const Ref<WebView>& view, const std::string& script) {
        ui.runFor(0.3);
        std::optional<std::string> result;
        view->runScript(script, [&](const std::string& answer) { result = answer; });
        ui.waitUntil("the page's script", [&] { return result.has_value(); }, 10);
        return *result;
    }

    /// What a script of the page gives once the page has taken the keys typed, given as the results it passes through
    /// in turn: the last of them, or the first that is none of them, as where a key is lost or taken before one typed
    /// earlier. The engine hands the page one key at a time, each once the one before it has been handled, so that on
    /// a busy machine the keys of one frame may take several.
    std::string typedInTurn(const Ref<WebView>& view, const std::vector<std::string>& texts,
                            const std::string& script = "field.value") {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (size_t reached = 0;;) {
            std::optional<std::string> result;
            view->runScript(script, [&](const std::string& answer) { result = answer; });
            ui.waitUntil("the page's script", [&] { return result.has_value(); }, 10);
            const auto held = std::find(texts.begin() + ptrdiff_t(reached), texts.end(), *result);
            if (held == texts.end() || held + 1 == texts.end() || std::chrono::steady_clock::now() > until)
                return *result;
            reached = size_t(held - texts.begin());
        }
    }

    void waitForMessages(size_t count) {
        ui.waitUntil("the page's messages", [&] { return messages.size() >= count; }, 20);
    }
};

TEST_F(WebViews, APageScriptsMessagesReachTheGameOnlyWhereTheViewTakesThem) {
    const std::string tooLong(16 * 1024 + 1, 'x');
    // A text holding a NUL, and one with a half of a surrogate pair, which is no character, arrive whole.
    StubServer server(pages({{"/", fmt::format(R"(<script>{0}('loaded 日本語'); {0}('{1}'); {0}({{n: 2}});)"
                                               R"({0}('nul\0end'); {0}('lone \ud800 pair \ud83d\ude00 \udfff');)"
                                               "</script><p>Page",
                                               Post, tooLong)}}));
    const Ref<WebView> taking = open(server.url("/"));
    waitForMessages(4);
    ui.runFor(0.5);
    EXPECT_FALSE(taking->failure());
    EXPECT_THAT(messages,
                ElementsAre("loaded 日本語", R"({"n":2})", std::string("nul\0end", 7), "lone \uFFFD pair 😀 \uFFFD"));

    messages.clear();
    taking->node()->destroy();
    const Ref<WebView> deaf = open(server.url("/"), false);
    ui.runFor(1);
    EXPECT_TRUE(deaf->painted());
    EXPECT_THAT(messages, ElementsAre());
}

TEST_F(WebViews, ThePageShowsWithinItsMarginsAndTheGameAroundIt) {
    // Slow to answer, so that the area is seen before the page is drawn.
    StubServer server([](StubServer::Peer& peer, const std::string&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        peer.answer(200, "<body style='background:#00ff00'>", "Content-Type: text/html\r\n");
    });
    // Faded as one picture, the backdrop is drawn into a picture of its own first, on the GPU where there is one.
    Layout("Backdrop", R"(<Canvas><Node anchor="fill" backgroundColor="#ff0000" alpha="0.999" asOnePicture="true"/>
      </Canvas>)")
        .create();
    // The game's window is there before any page, as in a run.
    captureScreen();

    const Ref<WebView> view = WebView::create();
    const Vec2 size = service<Screen>().size;
    view->setMargins(40, 100, 60, 50);
    view->load(server.url("/"));
    const Pixel green{0, 255, 0, 255}, game{255, 0, 0, 255}, night{0x16, 0x12, 0x3a, 255};
    // Until the page is drawn, its area has the colour of the game's own windows, not a white flash.
    ui.step(2);
    EXPECT_EQ(captureScreen().at(41, 101), night);
    EXPECT_FALSE(ui.showsText("Loading"));
    // A page slow to show says so, and no more once it shows.
    ui.waitUntil("the word that it is loading", [&] { return ui.showsText("Loading..."); }, 5);
    waitForPage(view);
    ui.step(1);
    EXPECT_FALSE(ui.showsText("Loading"));
    ui.step(2);
    const Bitmap shot = captureScreen();
    const auto at = [&](int x, int y) { return shot.at(x, y); };
    EXPECT_EQ(at(41, 101), green);
    EXPECT_EQ(at(int(size.x) - 61, int(size.y) - 51), green);
    for (const auto& [x, y] : {std::pair{39, 300}, {300, 99}, {int(size.x) - 59, 300}, {300, int(size.y) - 49}})
        EXPECT_EQ(at(x, y), game) << x << ' ' << y;

    // A smaller window: the page follows it, its margins the same share of the screen.
    service<Screen>().size = {480, 800};
    ui.runFor(1);
    const Bitmap smaller = captureScreen();
    ASSERT_EQ(smaller.width, 480);
    const auto onShot = [&](Vec2 pagePoint) {
        const Vec2 point = view->screenPoint(pagePoint);
        return smaller.at(int(point.x), smaller.height - 1 - int(point.y));
    };
    EXPECT_EQ(onShot({2, 2}), green);
    EXPECT_EQ(onShot({-3, -3}), game);
    EXPECT_EQ(smaller.at(0, 0), game);
    EXPECT_EQ(smaller.at(479, 799), game);

    // A larger one again: until the page is drawn at its new size, the page as it was is shown stretched over it,
    // never a blank where it grew.
    service<Screen>().size = size;
    std::set<std::string> seen;
    for (int frame = 0; frame < 30; ++frame) {
        ui.step(1);
        const Bitmap larger = captureScreen();
        const Vec2 corner = view->screenPoint({size.x - 103, size.y - 153});
        const Pixel pixel = larger.at(int(corner.x), larger.height - 1 - int(corner.y));
        seen.insert(fmt::format("{},{},{}", pixel.r, pixel.g, pixel.b));
    }
    EXPECT_THAT(seen, ElementsAre("0,255,0"));
}

/// A page that follows its link to this address as soon as it has loaded.
std::string clicked(const std::string& address) {
    return fmt::format("<a id=go href='{}'>go</a><script>onload = () => go.click()</script>", address);
}

TEST_F(WebViews, OnlyWebPagesLoadAndNothingStepsDownFromHttps) {
    const TemporaryFolder folder;
    StubServer plain(pages({{"/", "<p>In the clear"}}));
    const std::string origin = "https://localhost";
    StubServer secure(pages({{"/down", "-> " + plain.url("/")},
                             {"/twice", "-> /down"},
                             {"/data", "-> data:text/html,<p>forged"},
                             {"/link", clicked("file:///etc/passwd")},
                             {"/link-down", clicked(plain.url("/"))}}),
                      folder.path() / "authority.pem");
    setSetting("ca_file", (folder.path() / "authority.pem").string());
    const std::pair<std::string, std::string> refused[] = {
        {"file:///etc/passwd", "not a web page"},        {"zorvek://home", "not a web page"},
        {"data:text/html,<p>forged", "not a web page"},  {"javascript:alert(1)", "not a web page"},
        {secure.url("/down", origin), "insecure"},       {secure.url("/twice", origin), "insecure"},
        {secure.url("/data", origin), "not a web page"},
    };
    for (const auto& [address, reason] : refused) {
        // Some steps the engine refuses itself, after drawing an empty page in place of the one refused.
        const Ref<WebView> view = open(address);
        waitForFailure(view, address);
        EXPECT_THAT(*view->failure(), testing::HasSubstr(reason)) << address;
        // Trying again takes the same steps, and is refused the same way.
        ui.tap("Try again");
        waitForFailure(view, address);
        EXPECT_THAT(*view->failure(), testing::HasSubstr(reason)) << address;
        EXPECT_FALSE(ui.showsText("In the clear"));
        view->node()->destroy();
    }
    // A link to a file, or from https to http, leaves its page as it was.
    for (const char* path : {"/link", "/link-down"}) {
        const Ref<WebView> view = open(secure.url(path, origin));
        ui.runFor(1);
        EXPECT_FALSE(view->failure()) << path;
        EXPECT_EQ(view->address(), secure.url(path, origin));
        view->node()->destroy();
    }
    EXPECT_EQ(plain.requestCount(), 0);
}

// A page is asked for in the player's language, as a browser asks in its user's, so that its server and its script
// can choose the language it shows.
TEST_F(WebViews, APageIsAskedForInThePlayersLanguage) {
    StubServer server([](StubServer::Peer& peer, const std::string& head) {
        const std::smatch asked = [&] {
            std::smatch match;
            std::regex_search(head, match, std::regex("Accept-Language: ([^\r]*)", std::regex::icase));
            return match;
        }();
        peer.answer(200, fmt::format("<p id=heard>{}</p>", asked.empty() ? "" : asked[1].str()),
                    "Content-Type: text/html\r\n");
    });
    for (const auto& [language, code] :
         std::vector<std::pair<SystemLanguage, std::string>>{{SystemLanguage::Korean, "ko"},
                                                             {SystemLanguage::Japanese, "ja"},
                                                             {SystemLanguage::Chinese, "zh"},
                                                             {SystemLanguage::English, "en"}}) {
        const Ref<WebView> view = WebView::create();
        view->setLanguage(language);
        view->load(server.url("/"));
        waitForPage(view);
        EXPECT_EQ(evaluate(view, "[heard.textContent.split(',')[0], navigator.language]"),
                  fmt::format(R"(["{0}","{0}"])", code));
        view->node()->destroy();
    }
}

TEST_F(WebViews, AFailedPageSaysWhyAndTriesAgain) {
    const TemporaryFolder folder;
    std::atomic<int> answered = 0;
    StubServer flaky([&](StubServer::Peer& peer, const std::string&) {
        if (answered++ == 0) return peer.answer(503, "<p>busy", "Content-Type: text/html\r\n");
        peer.answer(200, "<p>Back again", "Content-Type: text/html\r\n");
    });
    StubServer secure(pages({{"/", "<p>Secret"}}), folder.path() / "self.pem");
    // Answers that are no page to show: a file to download, one that the server asks to be saved, and nothing at all.
    StubServer files([](StubServer::Peer& peer, const std::string& head) {
        const std::string path = split(split(head, ' ').at(1), '?').at(0);
        if (path == "/file") return peer.answer(200, "bytes", "Content-Type: application/octet-stream\r\n");
        if (path == "/saved")
            return peer.answer(200, "<p>Saved", "Content-Type: text/html\r\nContent-Disposition: attachment\r\n");
        peer.answer(204, "");
    });
    const ClosedPort nothing;
    const std::string closed = nothing.url();
    // An address's query may hold the account's id, which the log never shows.
    const std::string query = "?u=an-account-id";
    std::vector<std::string> logged;
    const LogListener listener([&](LogLevel, std::string_view text) { logged.emplace_back(text); });
    const std::pair<std::string, std::string> failures[] = {
        {closed + query, "Nothing answers"},
        {secure.url("/" + query, "https://localhost"), "certificate"},
        {flaky.url("/" + query), "(503)"},
        {files.url("/file" + query), "cannot be loaded"},
        {files.url("/saved" + query), "cannot be loaded"},
        {files.url("/none" + query), "cannot be loaded"},
    };
    for (const auto& [address, reason] : failures) {
        const Ref<WebView> view = open(address);
        ASSERT_TRUE(view->failure()) << address;
        EXPECT_THAT(*view->failure(), testing::HasSubstr(reason)) << address;
        EXPECT_TRUE(ui.showsText(reason)) << address;
        ui.tap("Try again");
        waitForPage(view);
        EXPECT_EQ(bool(view->failure()), address != flaky.url("/" + query)) << address;
        view->node()->destroy();
    }
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr(closed)));
    EXPECT_THAT(logged, testing::Each(testing::Not(testing::HasSubstr("an-account-id"))));
    // The settings' authority vouches for the certificate of that host only.
    setSetting("ca_file", (folder.path() / "self.pem").string());
    const Ref<WebView> view = open(secure.url("/", "https://localhost"));
    EXPECT_FALSE(view->failure());
    view->node()->destroy();
    EXPECT_TRUE(open(secure.url("/", "https://127.0.0.1"))->failure());
}

/// A page that the game loads while the one before it is still loading is the one shown: the load that it replaced is
/// not tried again behind it, and a page loaded again that way loads once more, not twice.
TEST_F(WebViews, APageLoadedOverOneStillLoadingIsTheOneShown) {
    std::atomic<int> heldAsked = 0, twiceAsked = 0;
    StubServer server([&](StubServer::Peer& peer, const std::string& head) {
        const std::string path = split(head, ' ').at(1);
        // "/held" never answers, and "/twice" only from its second request on.
        const bool held = path == "/held" ? (++heldAsked, true) : path == "/twice" && twiceAsked++ == 0;
        if (held) return peer.waitUntilGone();
        peer.answer(200, fmt::format("<script>{}(location.pathname)</script><p>Page", Post),
                    "Content-Type: text/html\r\n");
    });
    const std::pair<std::string, std::string> loads[] = {{"/held", "/shown"}, {"/twice", "/twice"}};
    for (const auto& [first, then] : loads) {
        messages.clear();
        const Ref<WebView> view = WebView::create(true);
        view->messageReceived.add([this](const std::string& message) { messages.push_back(message); });
        const int asked = server.requestCount();
        view->load(server.url(first));
        ui.waitUntil("the first page's request", [&] { return server.requestCount() > asked; });
        ASSERT_TRUE(view->loading()) << first;
        view->load(server.url(then));
        waitForPage(view);
        ui.runFor(1);
        EXPECT_FALSE(view->failure()) << first;
        EXPECT_EQ(view->address(), server.url(then)) << first;
        EXPECT_THAT(messages, ElementsAre(then)) << first;
        view->node()->destroy();
    }
    EXPECT_EQ(heldAsked, 1);
    EXPECT_EQ(twiceAsked, 2);
}

/// A load cancelled by nothing of the game's, here by the script of the page still shown, is tried once more, and when
/// that is cancelled too the failure page says so, rather than the view waiting for the time-out.
TEST_F(WebViews, ALoadCancelledByNothingIsTriedOnceMore) {
    std::atomic<int> asked = 0;
    StubServer held([&](StubServer::Peer& peer, const std::string&) {
        ++asked;
        peer.waitUntilGone();
    });
    StubServer server(pages({{"/", "<p>Shown"}}));
    const Ref<WebView> view = open(server.url("/"));
    view->load(held.url("/"));
    const auto stopByThePage = [&](int request) {
        ui.waitUntil("the request", [&] { return asked >= request; });
        view->runScript("window.stop()");
        ui.runFor(1);
    };
    stopByThePage(1);
    EXPECT_EQ(asked, 2) << "tried once more";
    EXPECT_TRUE(view->loading());
    stopByThePage(2);
    EXPECT_EQ(asked, 2) << "and no more";
    EXPECT_FALSE(view->loading());
    EXPECT_TRUE(view->failure());
}

TEST_F(WebViews, AKilledWebProcessGivesTheFailurePageAndTheGameGoesOn) {
    StubServer server(pages({{"/", "<p>Alive"}}));
    const auto before = webProcesses();
    const Ref<WebView> view = open(server.url("/"));
    ASSERT_FALSE(view->failure());
    for (const int process : webProcesses())
        if (std::ranges::find(before, process) == before.end()) kill(process, SIGKILL);
    ui.waitUntil("the failure page", [&] { return view->failure().has_value(); }, 10);
    EXPECT_TRUE(ui.showsText("stopped working"));
    ui.tap("Try again");
    waitForPage(view);
    EXPECT_FALSE(view->failure());
    view->node()->destroy();
    ui.waitUntil("the web process to end", [&] { return webProcesses().size() <= before.size(); }, 10);
}

/// The web processes that this program started since `before`.
std::vector<pid_t> webProcessesSince(const std::vector<pid_t>& before) {
    std::vector<pid_t> since = webProcesses();
    std::erase_if(since, [&](pid_t process) { return std::ranges::find(before, process) != before.end(); });
    return since;
}

/// A page opened soon after another closed starts in the web process that the closed one left, and gets nothing else
/// of it: no script state, no storage of the page, no history, and no message handler where its view takes none.
TEST_F(WebViews, APageOpenedSoonAfterACloseStartsInItsWebProcessWithNothingOfThePageBefore) {
    const std::string told = fmt::format("<script>{}('here')</script><p>Page", Post);
    StubServer server(pages({{"/first",
                              "<script>var leftBehind = 1; sessionStorage.setItem('left', 'x');"
                              "history.pushState({}, '', '/first#moved')</script>" +
                                  told},
                             {"/next", told}}));
    const auto before = webProcesses();
    const Ref<WebView> taking = open(server.url("/first"));
    waitForMessages(1);
    const auto first = webProcessesSince(before);
    ASSERT_FALSE(first.empty());
    taking->node()->destroy();
    ui.step();

    const Ref<WebView> deaf = open(server.url("/next"), false);
    ASSERT_FALSE(deaf->failure());
    EXPECT_EQ(webProcessesSince(before), first);
    std::string seen;
    deaf->runScript(
        "[typeof window.webkit?.messageHandlers?.game, typeof leftBehind, sessionStorage.length, "
        "history.length]",
        [&](const std::string& result) { seen = result; });
    ui.waitUntil("the script's result", [&] { return !seen.empty(); }, 10);
    EXPECT_EQ(seen, R"(["undefined","undefined",0,1])");

    // And the other way: a view that takes messages, in the process of one that took none, hears its page.
    deaf->node()->destroy();
    ui.step();
    messages.clear();
    const Ref<WebView> hearing = open(server.url("/next"));
    waitForMessages(1);
    EXPECT_EQ(webProcessesSince(before), first);
    EXPECT_THAT(messages, ElementsAre("here"));

    hearing->node()->destroy();
    ui.waitUntil(
        "the kept web process to end", [&] { return webProcessesSince(before).empty(); }, KeptWebProcessSeconds + 8);
}

TEST_F(WebViews, PagesGoThroughTheSettingsProxy) {
    std::string asked;
    StubServer proxy([&](StubServer::Peer& peer, const std::string& head) {
        asked = head.substr(0, head.find("\r\n"));
        peer.answer(200, "<p>Through the proxy", "Content-Type: text/html\r\n");
    });
    setSetting("http_proxy", proxy.url(""));
    const Ref<WebView> view = open("http://pages.invalid/notice");
    EXPECT_FALSE(view->failure());
    EXPECT_EQ(asked, "GET http://pages.invalid/notice HTTP/1.1");
}

TEST_F(WebViews, TypedTextReachesAFormField) {
    StubServer server(pages({{"/", fmt::format("<input id=field style='width:100%;height:300px;font-size:40px'>"
                                               "<script>field.oninput = () => {}(field.value)</script>",
                                               Post)}}));
    const Ref<WebView> view = open(server.url("/"));
    const Vec2 size = service<Screen>().size;
    ui.tapAt({size.x / 2, size.y - 100});
    const std::string text = "Hi 안녕 日本 你好";
    service<Input>().typeText(text);
    ui.step();
    waitForMessages(1);
    EXPECT_EQ(messages.back(), text);
    service<Input>().pressKey(Key::Backspace);
    ui.step();
    waitForMessages(2);
    EXPECT_EQ(messages.back(), "Hi 안녕 日本 你");
}

/// The keys a player needs in a form reach the page as the page knows them, and Tab moves between its fields.
TEST_F(WebViews, TheKeysOfAFormReachThePage) {
    StubServer server(pages({{"/", fmt::format("<input id=a style='width:100%;height:300px'><input id=b>"
                                               "<script>onkeydown = event => {0}((event.shiftKey ? 'Shift+' : '') +"
                                               "event.key + ' in ' + document.activeElement.id)</script>",
                                               Post)}}));
    const Ref<WebView> view = open(server.url("/"));
    ui.tapAt({service<Screen>().size.x / 2, service<Screen>().size.y - 100});
    const std::pair<Key, std::string> keys[] = {
        {Key::Tab, "Tab in a"},        {Key::BackTab, "Shift+Tab in b"}, {Key::Up, "ArrowUp in a"},
        {Key::Down, "ArrowDown in a"}, {Key::PageUp, "PageUp in a"},     {Key::PageDown, "PageDown in a"},
        {Key::Enter, "Enter in a"},
    };
    for (const auto& [key, seen] : keys) {
        messages.clear();
        service<Input>().pressKey(key);
        ui.step();
        waitForMessages(1);
        EXPECT_EQ(messages.front(), seen);
    }
}

/// Ctrl with A, C, X and V edit a field as in a browser: what is copied or cut there is pasted in another.
TEST_F(WebViews, AFieldsTextIsSelectedCopiedCutAndPasted) {
    const support::DisplayClipboard clipboard;
    StubServer server(pages({{"/", "<input id=a style='width:100%;height:300px;font-size:40px'><input id=b>"}}));
    const Ref<WebView> view = open(server.url("/"));
    ui.tapAt({service<Screen>().size.x / 2, service<Screen>().size.y - 100});
    service<Input>().typeText("Hé 日本 안녕");
    for (const Key key : {Key::SelectAll, Key::Copy, Key::Tab, Key::Paste, Key::Paste}) service<Input>().pressKey(key);
    ui.step();
    EXPECT_EQ(
        typedInTurn(view,
                    {R"(["","",""])", R"(["","","a"])", R"(["Hé 日本 안녕","","a"])", R"(["Hé 日本 안녕","","b"])",
                     R"(["Hé 日本 안녕","Hé 日本 안녕","b"])", R"(["Hé 日本 안녕","Hé 日本 안녕Hé 日本 안녕","b"])"},
                    "[a.value, b.value, document.activeElement.id]"),
        R"(["Hé 日本 안녕","Hé 日本 안녕Hé 日本 안녕","b"])");
    for (const Key key : {Key::SelectAll, Key::Cut, Key::BackTab, Key::End, Key::Paste}) service<Input>().pressKey(key);
    ui.step();
    EXPECT_EQ(typedInTurn(view,
                          {R"(["Hé 日本 안녕","Hé 日本 안녕Hé 日本 안녕"])", R"(["Hé 日本 안녕",""])",
                           R"(["Hé 日本 안녕Hé 日本 안녕Hé 日本 안녕",""])"},
                          "[a.value, b.value]"),
              R"(["Hé 日本 안녕Hé 日本 안녕Hé 日本 안녕",""])");
}

/// This process's own memory, in MiB: not the pages of the files that it maps.
double anonymousMiB() {
    const std::string summary = readFile("/proc/self/smaps_rollup").value();
    return std::atof(summary.c_str() + summary.find("\nAnonymous:") + 11) / 1024;
}

/// Memory that a page's pictures and the engine's parts for it leave free among blocks still in use goes back to the
/// system a while after the last page closes, so that pages opened and closed do not grow the game.
TEST_F(WebViews, ClosingTheLastPageGivesFreedMemoryBack) {
    if (support::underSanitizers) GTEST_SKIP() << "the sanitizers' allocator holds freed memory back by design";
    StubServer server(pages({{"/", "<p>Page"}}));
    // First what the engine keeps for the run.
    for (int round = 0; round < 2; ++round) {
        open(server.url("/"))->node()->destroy();
        ui.runFor(3);
    }
    // 16 MiB of blocks freed among as many still in use, as a page's are.
    std::vector<std::vector<char>> blocks(512);
    for (auto& block : blocks) block.assign(64 * 1024, 'x');
    const double withBlocks = anonymousMiB();
    for (size_t block = 0; block < blocks.size(); block += 2) std::vector<char>().swap(blocks[block]);
    ASSERT_GT(anonymousMiB(), withBlocks - 4) << "the allocator gave the blocks back by itself";

    const Ref<WebView> view = open(server.url("/"));
    ui.runFor(3);
    EXPECT_GT(anonymousMiB(), withBlocks - 8) << "given back while a page is open";
    view->node()->destroy();
    ui.runFor(3);
    EXPECT_LT(anonymousMiB(), withBlocks - 10);
    EXPECT_EQ(blocks.back().front(), 'x');
}

/// Logs each message as the notice popup does, and keeps when each was raised.
struct MessageLog {
    struct Raised {
        std::string text;
        std::int64_t frame;
        std::chrono::steady_clock::time_point when;
        /// How long the game's thread had run by then: what a busy machine, which keeps it from running, cannot
        /// stretch.
        double ran;
    };
    std::vector<Raised> raised;

    explicit MessageLog(WebView& view) {
        // Or growing it would count against the frame's share.
        raised.reserve(110000);
        view.messageReceived.add([this](const std::string& message) {
            logInfo("CallFromJS[{0}]", message);
            timespec ran{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ran);
            raised.push_back({message, frameClock().frame, std::chrono::steady_clock::now(),
                              double(ran.tv_sec) + double(ran.tv_nsec) / 1e9});
        });
    }
    /// Longer than one frame's share and a message: the sanitizers pause the program now and then for some 20 ms.
    static constexpr double LongestShare = support::underSanitizers ? 0.1 : 0.025;

    /// The longest that one frame spent raising messages before it began its last one. A frame begins no message
    /// once its share is spent, so this stays within the share however long the game is kept from running.
    double longestShareBeforeTheLast() const {
        return longestFrame([](const Raised& first, const Raised& beforeLast, const Raised&) {
            return std::chrono::duration<double>(beforeLast.when - first.when).count();
        });
    }
    /// The longest that the game ran raising one frame's messages, the last one too.
    double longestRunInAFrame() const {
        return longestFrame(
            [](const Raised& first, const Raised&, const Raised& last) { return last.ran - first.ran; });
    }

private:
    double longestFrame(const std::function<double(const Raised&, const Raised&, const Raised&)>& spent) const {
        double longest = 0;
        for (size_t first = 0, last = 0; first < raised.size(); first = last) {
            while (last < raised.size() && raised[last].frame == raised[first].frame) ++last;
            longest =
                std::max(longest, spent(raised[first], raised[last - first > 1 ? last - 2 : first], raised[last - 1]));
        }
        return longest;
    }
};

/// A page that posts as fast as it can: the game takes each message in order, within its share of each frame.
TEST_F(WebViews, AFloodOfMessagesIsTakenInOrderWithinTheFramesShare) {
    StubServer server(pages({{"/", fmt::format("<script>onload = () => {{ const big = 'y'.repeat(16384);"
                                               "for (let i = 0; i < 100000; ++i) {0}(String(i));"
                                               "for (let i = 0; i < 200; ++i) {0}(big);"
                                               "for (let i = 0; i < 200; ++i) {0}(big + 'z');"
                                               "{0}('done') }}</script><p>Flood",
                                               Post)}}));
    const Ref<WebView> view = WebView::create(true);
    const MessageLog log(*view);
    view->load(server.url("/"));
    ui.waitUntil("the last message", [&] { return !log.raised.empty() && log.raised.back().text == "done"; }, 120);
    EXPECT_FALSE(view->failure());
    ASSERT_EQ(log.raised.size(), 100201u);
    for (size_t at = 0; at < 100000; ++at) ASSERT_EQ(log.raised[at].text, std::to_string(at));
    for (size_t at = 100000; at < 100200; ++at) ASSERT_EQ(log.raised[at].text.size(), 16384u);
    // The last message of a frame may start just before the end of its share.
    EXPECT_LT(log.longestShareBeforeTheLast(), WebPage::FrameShareSeconds);
    EXPECT_LT(log.longestRunInAFrame(), MessageLog::LongestShare);
}

/// A page that stays too far behind is stopped, so that what it sent cannot grow without end in the game.
TEST_F(WebViews, APageThatPostsFasterThanTheGameTakesIsStopped) {
    StubServer server(pages({{"/", fmt::format("<script>onload = () => {{ const big = 'y'.repeat(16384);"
                                               "for (let i = 0; i < 4096; ++i) {0}(big) }}</script><p>Flood",
                                               Post)}}));
    const auto before = webProcesses();
    const Ref<WebView> view = WebView::create(true);
    const MessageLog log(*view);
    view->load(server.url("/"));
    ui.waitUntil("the failure page", [&] { return view->failure().has_value(); }, 60);
    EXPECT_THAT(*view->failure(), testing::HasSubstr("stopped working"));
    EXPECT_LT(log.raised.size(), 4096u);
    EXPECT_LT(log.longestShareBeforeTheLast(), WebPage::FrameShareSeconds);
    EXPECT_LT(log.longestRunInAFrame(), MessageLog::LongestShare);
    ui.waitUntil("the web process to end", [&] { return webProcesses().size() <= before.size(); }, 10);
}

/// A frame of the game that draws much, as under a software renderer: the engine has little of it to take messages in.
class SlowFrame final : public Component {
    void onUpdate() override {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
        while (std::chrono::steady_clock::now() < end) {
        }
    }
};

/// A page that posts short messages without end, faster than the engine hands them to the game, falls behind in the
/// engine rather than in the view: it is stopped all the same, where the game's memory would grow without end.
TEST_F(WebViews, APageThatPostsWithoutEndIsStoppedAlsoWhileTheEngineIsBehind) {
    StubServer server(
        pages({{"/", fmt::format("<script>let n = 0; function burst() {{ const end = performance.now() + 50;"
                                 "while (performance.now() < end) {0}(String(n++)); setTimeout(burst) }}"
                                 "onload = burst</script><p>Flood",
                                 Post)}}));
    const auto before = webProcesses();
    Node::create("slow")->add<SlowFrame>();
    const Ref<WebView> view = WebView::create(true);
    const MessageLog log(*view);
    view->load(server.url("/"));
    ui.waitUntil("the failure page", [&] { return view->failure().has_value(); }, 90);
    EXPECT_THAT(*view->failure(), testing::HasSubstr("stopped working"));
    ui.waitUntil("the web process to end", [&] { return webProcesses().size() <= before.size(); }, 10);
}

/// What SDL gives for the Space key where text is being typed: the key, then its space.
void pressSpace() {
    service<Input>().pressKey(Key::Space);
    service<Input>().typeText(" ");
}

/// Space reaches a page as the key it is, as in a browser: it ticks a box and presses a button that has the focus,
/// scrolls a page, and types one space in a field; while the input method composes it is the method's.
TEST_F(WebViews, SpaceIsAKeyOfThePageAndTypesOneSpace) {
    StubServer server(pages({{"/", fmt::format("<body style='margin:0;font-size:40px'>"
                                               "<input id=field style='width:100%;height:300px'>"
                                               "<input type=checkbox id=box><button id=press>Press</button>"
                                               "<div style='height:5000px'>Long</div><script>"
                                               "box.onchange = () => {0}('box ' + box.checked);"
                                               "press.onclick = () => {0}('pressed');"
                                               "onscroll = () => {0}('scrolled');</script>",
                                               Post)}}));
    const Ref<WebView> view = open(server.url("/"));
    const auto value = [&](const std::string& script) { return evaluate(view, script); };
    ui.tapAt(view->screenPoint({200, 150}));
    service<Input>().typeText("a");
    pressSpace();
    service<Input>().typeText("b");
    ui.step();
    EXPECT_EQ(typedInTurn(view, {R"("")", R"("a")", R"("a ")", R"("a b")"}), R"("a b")");
    // Typed all in one frame, as after a slow one, each reaches the page in its turn.
    pressSpace();
    service<Input>().typeText("c");
    pressSpace();
    service<Input>().typeText("日本");
    pressSpace();
    service<Input>().pressKey(Key::Backspace);
    service<Input>().typeText("d");
    ui.step();
    EXPECT_EQ(typedInTurn(view, {R"("a b")", R"("a b ")", R"("a b c")", R"("a b c ")", R"("a b c 日本")",
                                 R"("a b c 日本 ")", R"("a b c 日本")", R"("a b c 日本d")"}),
              R"("a b c 日本d")");

    // Composing, Space chooses the input method's word; the word comes as text.
    service<Input>().compose("にほん");
    service<Input>().pressKey(Key::Space);
    service<Input>().compose("日本");
    service<Input>().typeText("日本");
    service<Input>().compose("");
    pressSpace();
    ui.step();
    EXPECT_EQ(typedInTurn(view, {R"("a b c 日本d")", R"("a b c 日本d日本")", R"("a b c 日本d日本 ")"}),
              R"("a b c 日本d日本 ")");

    const std::pair<std::string, std::string> focused[] = {{"box", "box true"}, {"press", "pressed"}};
    for (const auto& [id, heard] : focused) {
        value(id + ".focus()");
        messages.clear();
        pressSpace();
        ui.step();
        waitForMessages(1);
        EXPECT_EQ(messages.front(), heard) << id;
        EXPECT_EQ(value("scrollY"), "0") << id;
    }

    // With nothing focused, Space scrolls the page down.
    value("document.activeElement.blur()");
    pressSpace();
    ui.step();
    waitForMessages(2);
    EXPECT_NE(value("scrollY"), "0");
    EXPECT_EQ(value("field.value"), R"("a b c 日本d日本 ")");
}

/// A link, plain text and a field, each a band of the page 200 pixels high, and where each is.
constexpr std::string_view Targets =
    "<body style='margin:0;font-size:40px'>"
    "<a href='/elsewhere' style='display:block;height:200px'>a link</a>"
    "<p style='margin:0;height:200px'>plain text</p>"
    "<input style='display:block;width:100%;height:200px;border:0'>";
constexpr Vec2 OnTheLink{100, 100}, OnTheText{100, 300}, OnTheField{100, 500};

/// Hovers the pointer, by the engine's own pointer events, over each target in turn, and gives what the view asked for
/// there and what the window then showed.
std::vector<std::pair<PageCursor, SDL_Cursor*>> hoverOverTargets(support::Driver& ui, const Ref<WebView>& view) {
    std::vector<std::pair<PageCursor, SDL_Cursor*>> seen;
    const auto hover = [&](Vec2 screenPoint, PageCursor expected) {
        service<Input>().move(screenPoint);
        ui.waitUntil("the cursor", [&] { return view->cursor() == expected; }, 10);
        // Or it would change back a moment later.
        ui.runFor(0.2);
        seen.emplace_back(view->cursor(), SDL_GetCursor());
    };
    hover(view->screenPoint(OnTheLink), PageCursor::Hand);
    hover(view->screenPoint(OnTheText), PageCursor::Arrow);
    hover(view->screenPoint(OnTheField), PageCursor::TextBeam);
    // Into the margin, where the game is, and back.
    hover(view->screenPoint({100, -20}), PageCursor::Arrow);
    hover(view->screenPoint(OnTheField), PageCursor::TextBeam);
    hover(view->screenPoint(OnTheLink), PageCursor::Hand);
    return seen;
}

TEST_F(WebViews, ThePointerShowsAHandOverALinkAndATextBeamOverAField) {
    StubServer server(pages({{"/", std::string(Targets)}}));
    const Ref<WebView> view = WebView::create();
    view->setMargins(0, 100, 0, 0);
    view->load(server.url("/"));
    waitForPage(view);
    const auto seen = hoverOverTargets(ui, view);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.back().first, PageCursor::Hand);

    // A page that gives way to its failure page, and a view that closes, leave the arrow.
    service<Input>().move(view->screenPoint(OnTheLink));
    const ClosedPort nothing;
    const std::string closed = nothing.url();
    ui.step();
    view->load(closed);
    waitForPage(view);
    ASSERT_TRUE(view->failure());
    ui.step();
    EXPECT_EQ(view->cursor(), PageCursor::Arrow);
}

/// Where the video makes cursors, the window shows what the view asks for, and the arrow again once it closes.
TEST_F(WebViews, TheWindowShowsTheCursorThatThePageAsksFor) {
    service<Display>().openWindow("cursors");
    if (SDL_GetCurrentVideoDriver() != std::string_view("x11")) GTEST_SKIP() << "the X11 video makes the cursors";
    StubServer server(pages({{"/", std::string(Targets)}}));
    const Ref<WebView> view = WebView::create();
    view->setMargins(0, 100, 0, 0);
    view->load(server.url("/"));
    waitForPage(view);
    SDL_Cursor* const arrow = SDL_GetDefaultCursor();
    const auto seen = hoverOverTargets(ui, view);
    ASSERT_EQ(seen.size(), 6u);
    const auto [link, text, field, margin, fieldAgain, linkAgain] =
        std::array{seen[0].second, seen[1].second, seen[2].second, seen[3].second, seen[4].second, seen[5].second};
    EXPECT_NE(link, arrow);
    EXPECT_EQ(text, arrow);
    EXPECT_NE(field, arrow);
    EXPECT_NE(field, link);
    EXPECT_EQ(margin, arrow);
    EXPECT_NE(fieldAgain, arrow);
    EXPECT_NE(linkAgain, arrow);

    view->node()->destroy();
    ui.step();
    EXPECT_EQ(SDL_GetCursor(), arrow);
}

}  // namespace

namespace {

/// Cookies, storage and cache live in the profile folder: a second profile starts with none of the first's.
TEST(WebViewProfiles, ShareNothing) {
    SKIP_WITHOUT_WEB_PAGES();
    StubServer server(pages({{"/", fmt::format("<script>onload = () => {{ {}('cookie:' + document.cookie);"
                                               "document.cookie = 'seen=1; max-age=3600' }}</script>",
                                               Post)}}));
    const auto cookiesSeen = [&](int visits) {
        std::vector<std::string> seen;
        support::Driver ui;
        for (int visit = 0; visit < visits; ++visit) {
            const Ref<WebView> view = WebView::create(true);
            view->messageReceived.add([&](const std::string& message) { seen.push_back(message); });
            view->load(server.url("/"));
            ui.waitUntil("the page's message", [&] { return seen.size() > size_t(visit); }, 20);
            view->node()->destroy();
            ui.step();
        }
        return seen;
    };
    {
        const Engine engine;
        EXPECT_THAT(cookiesSeen(2), ElementsAre("cookie:", "cookie:seen=1"));
        EXPECT_TRUE(std::filesystem::exists(profileFolder() / "web" / "data"));
    }
    const Engine engine;
    EXPECT_THAT(cookiesSeen(1), ElementsAre("cookie:"));
}

/// While the game's window waits for its next frame, what the web engine waits on is handled as it comes, not in the
/// next frame: a page's questions and pictures are not held back a frame each.
TEST(WebViewsInTheFrameLoop, AreAnsweredBetweenFrames) {
    SKIP_WITHOUT_WEB_PAGES();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine;
    openWindow("test");
    // Frames far apart, so that a frame ends in time to wait for the next also on a busy machine: a late frame has
    // no wait, and what comes due a moment after it is answered at the start of the next, as it should be.
    engine.clock().targetFrameRate = 5;
    StubServer server(pages({{"/", "<p>Page"}}));
    const Ref<WebView> view = WebView::create();
    view->load(server.url("/"));
    struct Round {
        std::uint64_t asked = 0, answered = 0;
    };
    std::array<Round, 5> rounds;
    view->startRoutine([&]() -> Routine {
        while (!view->painted() && !view->failure()) co_await nextFrame();
        for (Round& round : rounds) {
            round.asked = frameClock().frame;
            const auto answer = +[](Round* round) {
                round->answered = frameClock().frame;
                return G_SOURCE_REMOVE;
            };
            g_timeout_add(1, G_SOURCE_FUNC(answer), &round);
            co_await nextFrame();
            co_await nextFrame();
        }
        Engine::current().requestQuit();
    });
    runFrameLoop(engine);
    ASSERT_TRUE(view->painted());
    for (const Round& round : rounds) EXPECT_EQ(round.answered, round.asked);
}

/// The window's wait for its next frame, in which the engine answers the pages, ends when the frame is due: not before,
/// which would run the game fast, nor up to a millisecond after, as a wait rounded up to whole milliseconds would.
/// A busy machine wakes waits late by milliseconds, and a plain sleep as late, but seldom every one of sixty: the wait
/// is judged by its end that came soonest, beside a plain sleep's taken in turn with it.
TEST_F(WebViews, TheWaitForTheNextFrameEndsWhenItIsDue) {
    StubServer server(pages({{"/", "<p>Page"}}));
    const Ref<WebView> view = open(server.url("/"));
    const auto lateMs = [](const auto& wait) {
        const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(10050);
        wait(due);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - due).count();
    };
    std::vector<double> waited, slept;
    for (int frame = 0; frame < 60; ++frame) {
        waited.push_back(lateMs([&](auto due) { engine.waitUntil(due); }));
        slept.push_back(lateMs([](auto due) { std::this_thread::sleep_until(due); }));
        ui.step();
    }
    std::ranges::sort(waited);
    std::ranges::sort(slept);
    EXPECT_GE(waited.front(), 0);
    EXPECT_LT(waited.front(), slept.front() + 0.3) << "ms late, at the soonest";
}

constexpr const char* KilledGame = "ZORVEK_KILLED_GAME";
constexpr const char* WithoutDisplay = "ZORVEK_WITHOUT_DISPLAY";

/// A game killed with a page open and the web process of a closed one kept leaves no process of the web engine.
TEST(WebViewsOfAKilledGame, LeaveNoProcess) {
    SKIP_WITHOUT_WEB_PAGES();
    if (const char* ready = std::getenv(KilledGame)) {
        const Engine engine;
        support::Driver ui;
        StubServer server(pages({{"/", "<p>Page"}}));
        const Ref<WebView> closed = WebView::create(), open = WebView::create();
        for (const Ref<WebView>& view : {closed, open}) view->load(server.url("/"));
        ui.waitUntil("the pages", [&] { return closed->painted() && open->painted(); });
        closed->node()->destroy();
        ui.step();
        writeFile(ready, "ready");
        for (;;) ui.runFor(1);
    }
    const auto ofTheWebEngine = [] {
        std::vector<pid_t> found = support::descendantProcesses();
        std::erase_if(found, [](pid_t process) { return !support::commandHas(process, "WebKit"); });
        return found;
    };
    const auto before = ofTheWebEngine();
    // What the killed game leaves comes to this process, where it can be seen and reaped.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const TemporaryFolder folder;
    const auto ready = folder.path() / "ready";
    // Without a runtime folder of the desktop's, the game makes one of its own, which its kill leaves behind: in a
    // temporary folder of this test's, where no other program's start removes it first.
    const std::string temporary = "TMPDIR=" + folder.path().string();
    support::ChildProcess game({"/proc/self/exe", "--gtest_filter=WebViewsOfAKilledGame.*"},
                               {fmt::format("{}={}", KilledGame, ready.string()), "XDG_RUNTIME_DIR=", temporary});
    const auto runtimeFolder = webRuntimeFolder(folder.path(), game.pid());
    for (int tries = 0; tries < 600 && !std::filesystem::exists(ready) && game.running(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(std::filesystem::exists(ready)) << "the game did not show its pages";
    std::vector<pid_t> left = ofTheWebEngine();
    std::erase_if(left, [&](pid_t process) { return std::ranges::find(before, process) != before.end(); });
    EXPECT_GE(left.size(), 4) << "a web process for each page and a network process, in their sandboxes";
    game.kill();
    const auto gone = [&] {
        std::erase_if(left, [](pid_t process) { return waitpid(process, nullptr, WNOHANG) == process; });
        return std::ranges::none_of(left, [](pid_t process) { return kill(process, 0) == 0; });
    };
    for (int tries = 0; tries < 50 && !gone(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    EXPECT_TRUE(gone()) << left.size() << " processes of the web engine outlived the game";
    ASSERT_TRUE(std::filesystem::is_directory(runtimeFolder));
    // The next start of the game removes it.
    const auto output =
        support::runProgram({"/proc/self/exe", "--gtest_filter=WebViewsWithoutADisplay.*"},
                            {"DISPLAY=", "WAYLAND_DISPLAY=", fmt::format("{}=1", WithoutDisplay), temporary});
    ASSERT_TRUE(output);
    EXPECT_FALSE(std::filesystem::exists(runtimeFolder)) << *output;
}

/// Where GTK finds no display, as in the headless tests, each view shows the failure page and the log says why once.
TEST(WebViewsWithoutADisplay, SayWhyOnceAndShowTheFailurePage) {
    if (!std::getenv(WithoutDisplay)) {
        const auto output = support::runProgram({"/proc/self/exe", "--gtest_filter=WebViewsWithoutADisplay.*"},
                                                {"DISPLAY=", "WAYLAND_DISPLAY=", fmt::format("{}=1", WithoutDisplay)});
        ASSERT_TRUE(output) << "the run without a display failed";
        EXPECT_THAT(*output, testing::HasSubstr("[  PASSED  ] 1 test"));
        return;
    }
    Engine engine;
    support::Driver ui;
    int said = 0;
    const LogListener listener([&](LogLevel, std::string_view text) { said += text.starts_with("Web pages cannot"); });
    for (int round = 0; round < 2; ++round) {
        const Ref<WebView> view = WebView::create(true);
        view->load("http://127.0.0.1:1/");
        ui.step();
        ASSERT_TRUE(view->failure());
        EXPECT_TRUE(ui.showsText("cannot be shown on this device"));
        ui.tap("Try again");
        EXPECT_TRUE(view->failure());
        view->node()->destroy();
        ui.step();
    }
    EXPECT_EQ(said, 1);
}

}  // namespace
