#include <benchmark/benchmark.h>
#include <unistd.h>

#include <thread>

#include "bench/frames.h"
#include "engine/assets/layout.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/web/web_view.h"
#include "engine/widgets/image.h"
#include "tests/support/child_process.h"
#include "tests/support/stub_server.h"

// The web view's figures. They need a display for GTK: run the bench under xvfb-run.

namespace engine {
namespace {

using bench::median;
using bench::millisecondsSince;
using bench::millisecondsToDraw;
using bench::Stopwatch;

constexpr int BlockFrames = 60, Blocks = 5;

std::string contentTypeOf(std::string_view path) {
    if (path.ends_with(".css")) return "text/css";
    if (path.ends_with(".js")) return "text/javascript";
    if (path.ends_with(".svg")) return "image/svg+xml";
    return "text/html; charset=utf-8";
}

/// The game's own pages, as the local server serves them, and a page that never stops moving.
StubServer pageServer() {
    std::map<std::string, std::string> files;
    for (const std::string path :
         {"/htmls/notice/list.html", "/htmls/css/pages.css", "/htmls/js/pages.js", "/htmls/img/crest.svg"})
        files[path] = readFile(std::filesystem::path("assets/pages") / path.substr(1)).value();
    files["/moving"] =
        "<style>@keyframes turn { to { transform: rotate(360deg) } } div { width: 300px; height: 300px; margin: 200px;"
        "background: linear-gradient(#ffd873, #342d74); animation: turn 2s linear infinite }</style><div></div>";
    return StubServer([files](StubServer::Peer& peer, const std::string& head) {
        const std::string path = split(head, ' ').at(1);
        const auto file = files.find(path);
        if (file == files.end()) return peer.answer(404, "");
        peer.answer(200, file->second, "Content-Type: " + contentTypeOf(path) + "\r\n");
    });
}

/// A screen as the game's are: a picture over all of it, and texts.
/// GTK needs a display, also where SDL draws off screen: an Xvfb of the bench's own where there is none.
void needDisplay() {
    if (std::getenv("DISPLAY")) return;
    static const support::VirtualDisplay display(1280, 1100);
    setenv("DISPLAY", display.name().c_str(), 1);
}

void buildScreen() {
    needDisplay();
    const Ref<Node> screen = Layout("Screen", R"(<Canvas><Image name="Art" anchor="fill"/>
      <Column anchor="fill" padding="40" gap="20"><Text fontSize="40">Behind the page</Text>
      <Text fontSize="28" wrap="true">The game's own screen.</Text></Column></Canvas>)")
                                 .create();
    Bitmap art(int(Screen::DesignSize.x), int(Screen::DesignSize.y));
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) art.at(x, y) = {std::uint8_t(x / 3), std::uint8_t(y / 6), 120, 255};
    const auto image = screen->find("Art")->get<Image>();
    image->keepAspect = false;
    image->setSprite(Sprite::create(std::make_shared<Texture>("art", std::move(art))));
}

void step(Engine& engine) {
    engine.step();
    service<Display>().present();
}

/// Steps until the page has been drawn into the game's picture; the seconds that took.
double secondsToPaint(Engine& engine, const Ref<WebView>& view) {
    const auto start = Stopwatch::now();
    while (!view->painted()) {
        if (view->failure()) throw std::runtime_error(*view->failure());
        waitForWebViews(0.002);
        step(engine);
    }
    return millisecondsSince(start) / 1000;
}

Ref<WebView> openPage(Engine& engine, const std::string& address) {
    const Ref<WebView> view = WebView::create(true);
    view->setMargins(0, 146, 0, 0);
    view->load(address);
    secondsToPaint(engine, view);
    return view;
}

/// The first paint of the notice list after `load`, in a fresh web process each time: the first of the run, then the
/// median of 20.
void webPageFirstPaint(benchmark::State& state) {
    Engine engine;
    buildScreen();
    const StubServer server = pageServer();
    double first = 0;
    std::vector<double> warm;
    for ([[maybe_unused]] const auto iteration : state) {
        const Ref<WebView> view = WebView::create(true);
        view->setMargins(0, 146, 0, 0);
        view->load(server.url("/htmls/notice/list.html"));
        const double seconds = secondsToPaint(engine, view);
        if (first == 0)
            first = seconds;
        else
            warm.push_back(seconds);
        view->node()->destroy();
        step(engine);
    }
    state.counters["first s"] = first;
    state.counters["warm s"] = median(warm);
}
BENCHMARK(webPageFirstPaint)->Iterations(21)->Unit(benchmark::kSecond);

/// Frames with a page open, against the same screen without one, in blocks that take turns so that a busy machine
/// slows both alike. The argument picks the still notice list (0) or a page that moves all the time (1).
void webPageFrames(benchmark::State& state) {
    Engine engine;
    buildScreen();
    const StubServer server = pageServer();
    const std::string address = server.url(state.range(0) == 0 ? "/htmls/notice/list.html" : "/moving");
    std::vector<double> withPage, without, hidden;
    for ([[maybe_unused]] const auto iteration : state) {
        for (int block = 0; block < Blocks; ++block) {
            const Ref<WebView> view = openPage(engine, address);
            for (int frame = 0; frame < 10; ++frame) step(engine);
            for (int frame = 0; frame < BlockFrames; ++frame)
                withPage.push_back(millisecondsToDraw([&] { step(engine); }));
            view->setVisible(false);
            for (int frame = 0; frame < BlockFrames; ++frame)
                hidden.push_back(millisecondsToDraw([&] { step(engine); }));
            view->node()->destroy();
            step(engine);
            for (int frame = 0; frame < BlockFrames; ++frame)
                without.push_back(millisecondsToDraw([&] { step(engine); }));
        }
    }
    state.counters["page ms"] = median(withPage);
    state.counters["none ms"] = median(without);
    state.counters["hidden ms"] = median(hidden);
    state.counters["ratio x"] = median(withPage) / median(without);
}
BENCHMARK(webPageFrames)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Proportional memory of a process, from the kernel's summary of its mappings.
double pssMiB(int process) {
    const auto summary = readFile(fmt::format("/proc/{}/smaps_rollup", process));
    if (!summary) return 0;
    const size_t line = summary->find("\nPss:");
    return line == std::string::npos ? 0 : std::atof(summary->c_str() + line + 5) / 1024;
}

int webProcessCount() {
    return int(std::ranges::count_if(support::descendantProcesses(),
                                     [](pid_t process) { return support::commandHas(process, "WebKitWebProcess"); }));
}

/// Of the client and its web engine's processes; not of an Xvfb that the bench started.
double wholePssMiB() {
    double sum = 0;
    for (const pid_t process : support::descendantProcesses())
        if (!support::commandHas(process, "Xvfb")) sum += pssMiB(process);
    sum += pssMiB(getpid());
    return sum;
}

double clientPssMiB() { return pssMiB(getpid()); }

void settleFor(Engine& engine, double seconds) {
    const auto start = Stopwatch::now();
    while (millisecondsSince(start) < seconds * 1000) {
        waitForWebViews(0.01);
        step(engine);
    }
}

/// The whole memory, the client's and its web processes', with the notice list open against the same screen without
/// it, and after 20 rounds of opening and closing against after the first.
void webPageMemory(benchmark::State& state) {
    Engine engine;
    buildScreen();
    const StubServer server = pageServer();
    const std::string address = server.url("/htmls/notice/list.html");
    for (int frame = 0; frame < 30; ++frame) step(engine);
    for ([[maybe_unused]] const auto iteration : state) {
        const double none = wholePssMiB();
        std::optional<double> open, afterFirst;
        double clientAfterFirst = 0;
        for (int round = 0; round < 20; ++round) {
            const Ref<WebView> view = openPage(engine, address);
            settleFor(engine, 0.5);
            if (!open) open = wholePssMiB();
            view->node()->destroy();
            settleFor(engine, 0.5);
            if (!afterFirst) {
                afterFirst = wholePssMiB();
                clientAfterFirst = clientPssMiB();
            }
        }
        settleFor(engine, 3);
        state.counters["none MiB"] = none;
        state.counters["open MiB"] = *open;
        state.counters["page MiB"] = *open - none;
        state.counters["after_first MiB"] = *afterFirst;
        state.counters["after_20 MiB"] = wholePssMiB();
        state.counters["growth MiB"] = wholePssMiB() - *afterFirst;
        state.counters["client_growth MiB"] = clientPssMiB() - clientAfterFirst;
        state.counters["web_processes_left count"] = webProcessCount();
    }
}
BENCHMARK(webPageMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace engine
