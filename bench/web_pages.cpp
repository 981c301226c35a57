#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <set>
#include <sstream>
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

/// Steps as the game's window does, at its frame rate and waiting for the next frame between them, until the page has
/// been drawn into the game's picture.
void stepUntilPainted(Engine& engine, const Ref<WebView>& view) {
    const auto period = std::chrono::duration_cast<Stopwatch::duration>(
        std::chrono::duration<double>(1.0 / engine.clock().targetFrameRate));
    auto due = Stopwatch::now();
    while (!view->painted()) {
        if (view->failure()) throw std::runtime_error(*view->failure());
        step(engine);
        due = std::max(due + period, Stopwatch::now());
        engine.waitUntil(due);
    }
}

void settleFor(Engine& engine, double seconds) {
    const auto start = Stopwatch::now();
    while (millisecondsSince(start) < seconds * 1000) {
        waitForWebViews(0.01);
        step(engine);
    }
}

/// The notice list or another page, once it has been drawn; with the seconds from `load` to then.
Ref<WebView> openPage(Engine& engine, const std::string& address, double* seconds = nullptr) {
    const Ref<WebView> view = WebView::create(true);
    view->setMargins(0, 146, 0, 0);
    const auto start = Stopwatch::now();
    view->load(address);
    stepUntilPainted(engine, view);
    if (seconds) *seconds = millisecondsSince(start) / 1000;
    return view;
}

/// The first paint of the notice list after `load`: the first of the run; warm, each page opened as the one before
/// closes, in the web process that it left (the median of 20); and late, each opened after that process has gone (the
/// median of 5).
void webPageFirstPaint(benchmark::State& state) {
    Engine engine;
    buildScreen();
    const StubServer server = pageServer();
    const std::string address = server.url("/htmls/notice/list.html");
    const auto secondsToOpen = [&] {
        double seconds = 0;
        openPage(engine, address, &seconds)->node()->destroy();
        step(engine);
        return seconds;
    };
    double first = 0;
    std::vector<double> warm, late;
    for ([[maybe_unused]] const auto iteration : state) {
        first = secondsToOpen();
        for (int page = 0; page < 20; ++page) warm.push_back(secondsToOpen());
        for (int page = 0; page < 5; ++page) {
            settleFor(engine, KeptWebProcessSeconds + 0.5);
            late.push_back(secondsToOpen());
        }
    }
    state.counters["first s"] = first;
    state.counters["warm s"] = median(warm);
    state.counters["late s"] = median(late);
}
BENCHMARK(webPageFirstPaint)->Iterations(1)->Unit(benchmark::kSecond);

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

/// A figure of the kernel's summary of a process's mappings, such as its proportional memory ("Pss").
double summedMiB(int process, std::string_view figure) {
    const auto summary = readFile(fmt::format("/proc/{}/smaps_rollup", process));
    if (!summary) return 0;
    const size_t line = summary->find(fmt::format("\n{}:", figure));
    return line == std::string::npos ? 0 : std::atof(summary->c_str() + line + figure.size() + 2) / 1024;
}

double pssMiB(int process) { return summedMiB(process, "Pss"); }

/// A page of a file in memory: the file's device and inode, and the page's place in the file.
using FilePage = std::tuple<unsigned long, unsigned long, unsigned long>;

/// Adds the pages of files (libraries, fonts, shared memory) that the process has in memory.
void addFilePages(int process, std::set<FilePage>& pages) {
    const auto maps = readFile(fmt::format("/proc/{}/maps", process));
    const int pagemap = open(fmt::format("/proc/{}/pagemap", process).c_str(), O_RDONLY | O_CLOEXEC);
    if (!maps || pagemap < 0) return;
    const auto pageSize = static_cast<unsigned long>(sysconf(_SC_PAGESIZE));
    std::istringstream lines(*maps);
    std::string line;
    std::vector<std::uint64_t> entries;
    while (std::getline(lines, line)) {
        unsigned long start = 0, end = 0, offset = 0, inode = 0;
        unsigned major = 0, minor = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %*s %lx %x:%x %lu", &start, &end, &offset, &major, &minor, &inode) !=
                6 ||
            inode == 0)
            continue;
        entries.resize((end - start) / pageSize);
        const ssize_t read = pread(pagemap, entries.data(), entries.size() * sizeof entries[0],
                                   off_t(start / pageSize * sizeof entries[0]));
        const auto device = (static_cast<unsigned long>(major) << 20) | minor;
        for (size_t page = 0; page < size_t(std::max<ssize_t>(read, 0)) / sizeof entries[0]; ++page) {
            // Present, and a page of the file rather than a private copy of it, which counts as anonymous.
            constexpr std::uint64_t Present = 1ULL << 63, OfAFile = 1ULL << 61;
            if ((entries[page] & Present) && (entries[page] & OfAFile))
                pages.emplace(device, inode, offset / pageSize + page);
        }
    }
    close(pagemap);
}

/// The memory that the client and its web engine's processes hold, each page once however many of them map it: their
/// anonymous memory and the pages of files that they have mapped. Their PSS gives other programs of the machine a
/// share of each page of a library that they map too, so it moves as those start and stop; this does not.
struct HeldMemory {
    double client = 0, engine = 0;

    static HeldMemory now() {
        std::set<FilePage> clientPages, enginePages;
        HeldMemory held;
        held.client = summedMiB(getpid(), "Pss_Anon");
        addFilePages(getpid(), clientPages);
        for (const pid_t process : support::descendantProcesses()) {
            if (support::commandHas(process, "Xvfb")) continue;
            held.engine += summedMiB(process, "Pss_Anon");
            addFilePages(process, enginePages);
        }
        std::erase_if(enginePages, [&](const FilePage& page) { return clientPages.contains(page); });
        const double pageMiB = double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
        held.client += double(clientPages.size()) * pageMiB;
        held.engine += double(enginePages.size()) * pageMiB;
        return held;
    }
    double whole() const { return client + engine; }
};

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

/// Long enough after a close for the web process kept for a next page to end.
constexpr double SettledSeconds = KeptWebProcessSeconds + 1;

/// The whole memory, the client's and its web processes', with the notice list open against the same screen without
/// it, and a few seconds after 20 rounds of opening and closing it against after the first: as PSS, and as the memory
/// held. The growth of what is held from round 20 to 60 tells a cache that has filled from memory lost at each round.
void webPageMemory(benchmark::State& state) {
    Engine engine;
    buildScreen();
    const StubServer server = pageServer();
    const std::string address = server.url("/htmls/notice/list.html");
    for (int frame = 0; frame < 30; ++frame) step(engine);
    for ([[maybe_unused]] const auto iteration : state) {
        const double none = wholePssMiB();
        const HeldMemory heldNone = HeldMemory::now();
        std::optional<double> open, afterFirst;
        HeldMemory heldOpen, heldAfterFirst, heldAfter20;
        double after20 = 0;
        for (int round = 1; round <= 60; ++round) {
            const Ref<WebView> view = openPage(engine, address);
            settleFor(engine, 0.5);
            if (!open) {
                open = wholePssMiB();
                heldOpen = HeldMemory::now();
            }
            view->node()->destroy();
            // Measured once the web process kept for a next page has ended.
            settleFor(engine, round == 1 || round == 20 ? SettledSeconds : 0.5);
            if (round == 1) {
                afterFirst = wholePssMiB();
                heldAfterFirst = HeldMemory::now();
            } else if (round == 20) {
                after20 = wholePssMiB();
                heldAfter20 = HeldMemory::now();
                state.counters["web_processes_left count"] = webProcessCount();
            }
        }
        settleFor(engine, SettledSeconds);
        const HeldMemory heldAfter60 = HeldMemory::now();
        state.counters["none MiB"] = none;
        state.counters["open MiB"] = *open;
        state.counters["page MiB"] = *open - none;
        state.counters["held_page MiB"] = heldOpen.whole() - heldNone.whole();
        state.counters["after_first MiB"] = *afterFirst;
        state.counters["after_20 MiB"] = after20;
        state.counters["growth MiB"] = after20 - *afterFirst;
        state.counters["held_growth MiB"] = heldAfter20.whole() - heldAfterFirst.whole();
        state.counters["client_growth MiB"] = heldAfter20.client - heldAfterFirst.client;
        state.counters["engine_growth MiB"] = heldAfter20.engine - heldAfterFirst.engine;
        state.counters["held_growth_20_to_60 MiB"] = heldAfter60.whole() - heldAfter20.whole();
    }
}
BENCHMARK(webPageMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace engine
