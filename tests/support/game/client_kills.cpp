/*
 * Kills the real client at random moments and checks that it still reaches home with the same
 * account. killClient first proves one undisturbed start, then alternates killOne and recover
 * until enough kills are made or a recovery fails, and finally searches the logs and lists
 * leftover drafts. Profile and server last through all rounds, so damage from one kill meets the
 * next start. Progress is read from the client's log file, and taps on the title are sent from
 * outside through xdotool.
 */
#include "tests/support/game/client_kills.h"

#include <csignal>
#include <random>
#include <regex>
#include <thread>

#include "app/game_global.h"
#include "app/prelude.h"
#include "content/all_data.h"
#include "devserver/server.h"
#include "engine/assets/bundle_cache.h"
#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "tests/support/child_process.h"
#include "tests/support/game/bundle_seed.h"

namespace support {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int WindowWidth = 1280, WindowHeight = 1100;
/// More than this many bytes to download, and the start asks first.
constexpr int64_t QuietDownloadBytes = 4'500'000;
/// Slow enough that the downloads take a good part of a start.
constexpr int DownloadBytesPerSecond = 4'000'000;
constexpr auto LongestStart = 90s;

/// The log's marks of the stages of a start, in their order. A kill is filed under the last one seen.
struct Stage {
    const char* name;
    const char* mark;
};
// The order carries meaning: stageReached keeps the last entry whose mark is in the log, and
// TitleMark and HomeMark pick entries 5 and 6 by index. A stage inserted before them means moving
// those indices too. The first entry has no mark and serves as the default.
constexpr std::array Stages{
    Stage{"start-up", ""},
    Stage{"bundle list", "BDL:DN:"},
    Stage{"bundle download", "FDN: download start"},
    Stage{"database download", "DB-file: http"},
    Stage{"login", "DB-file: VERSION"},
    Stage{"title", "데이터로딩:"},
    Stage{"home", "씬: LOADING닫음"},
};
constexpr const char* TitleMark = Stages[5].mark;
constexpr const char* HomeMark = Stages[6].mark;

struct CachedBundle {
    std::string name;
    fs::path file, packed;
    int64_t bytes = 0;
};

std::string lastLines(const std::string& text, int count) {
    size_t at = text.size();
    while (count-- > 0 && at > 0) at = text.rfind('\n', at - 1);
    return text.substr(at == text.npos ? 0 : at);
}

/// The real program on one profile against one server.
class Rounds {
public:
    explicit Rounds(uint64_t seed) : m_random(seed), m_display(WindowWidth, WindowHeight) {
        m_server.command("throttle", {{"bytes_per_second", DownloadBytesPerSecond}});
        const std::string origin = m_server.origin();
        // All the addresses come from the local server's origin. For the chat, the scheme is
        // changed from http to ws and a path is added.
        writeFile(m_settings, jsonText(JsonObject{{"game_server", origin + "/v1"},
                                                  {"static_host", origin},
                                                  {"page_host", origin},
                                                  {"chat_url", replaceAll(origin, "http", "ws") + "/chat"}}));
        prepareProfile();
    }

    /// Drops a few cached bundles, starts, and kills at a random moment.
    void killOne(KillReport& report) {
        dropSomeBundles();
        start();
        // Half of the kills aim at a stage and come 0 to 300 ms after its mark. The others come
        // anywhere between 0 and `m_wholeStart` milliseconds, a span that the last successful
        // recovery measured.
        const bool atStage = std::uniform_int_distribution(0, 1)(m_random) == 1;
        const size_t stage = std::uniform_int_distribution<size_t>(0, Stages.size() - 1)(m_random);
        // Either some time after a stage's mark, to hit what it writes, or anywhere in the whole start.
        const auto delay = atStage
                               ? std::chrono::milliseconds(std::uniform_int_distribution(0, 300)(m_random))
                               : std::chrono::milliseconds(std::uniform_int_distribution(0, m_wholeStart)(m_random));
        const auto started = Clock::now();
        std::optional<Clock::time_point> markSeen;
        while (m_client->running() && Clock::now() - started < LongestStart) {
            drive();
            // Without a chosen stage the first pass sets the time, so the delay runs from the
            // start. With one, it runs from the moment the mark is noticed. If the mark does not
            // appear, the loop ends at the time limit and the kill is made all the same.
            if (!markSeen && (!atStage || contains(m_runLog, Stages[stage].mark))) markSeen = Clock::now();
            if (markSeen && Clock::now() - *markSeen >= delay) break;
            std::this_thread::sleep_for(10ms);
        }
        m_client->kill();
        // Lines written between the last poll and the kill are still taken in, so that the kill is
        // filed under the stage really reached.
        readLog();
        ++report.kills;
        m_lastKill = stageReached();
        ++report.phases[m_lastKill];
    }

    /// Starts and goes home; false with a fault when it does not, or not with the same account.
    bool recover(KillReport& report) {
        start();
        const auto started = Clock::now();
        while (m_client->running() && !contains(m_runLog, HomeMark) && Clock::now() - started < LongestStart) {
            drive();
            std::this_thread::sleep_for(20ms);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        const bool home = contains(m_runLog, HomeMark);
        const std::string stored =
            Json::tryParse(readFile(m_profile.path() / "preferences.json").value_or(""))["user_id"].asString();
        const auto logins = m_server.requests("/auth/login");
        // Only a last login answered with 200 counts. Otherwise the id stays empty, which the
        // fault below words as "another or failed".
        const bool accepted = !logins.empty() && logins.back().status == 200;
        const std::string loggedIn = accepted ? Json(logins.back().params)["id"].asString() : "";
        const size_t accounts = m_server.command("accounts").at("accounts").as_array().size();
        // Reaching home is not enough: the id in the profile, the id of the last login and the
        // number of accounts must all fit. A client that lost its id and registered again would
        // show up as a second account.
        std::string fault;
        if (!home) {
            fault = m_client->running() ? "the start did not reach home" : "the program ended before home";
        } else if (stored != m_userId || loggedIn != m_userId || accounts != 1) {
            fault = fmt::format(
                "the account changed: the profile has {}, the login used {}, the server has {} accounts",
                stored == m_userId ? "it" : "another", loggedIn == m_userId ? "it" : "another or failed", accounts);
        }
        // Home saves as well: the next kill may come a moment later.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, 1500)(m_random)));
        m_client->kill();
        readLog();
        if (!fault.empty()) {
            report.faults.push_back(fmt::format("{} after kill {} (at the {}). The profile holds {}. The log ends:\n{}",
                                                fault, report.kills, m_lastKill, profileListing(),
                                                lastLines(m_runLog, 15)));
            return false;
        }
        ++report.recoveries;
        report.slowestRecovery = std::max(report.slowestRecovery, seconds);
        // The span for the next random kill is this start plus one second: 6.5 s gives 7500 ms.
        // Kills can thus also fall shortly after home. A failed recovery leaves the old value.
        m_wholeStart = int(seconds * 1000) + 1000;
        return true;
    }

    /// Files a fault where any run's log, or the server's, holds the account id, or where a sanitizer spoke.
    void checkLogs(KillReport& report) {
        const std::string output = readFile(m_folder.path() / "client.out").value_or("");
        for (const char* alarm : {"Sanitizer", "runtime error:"}) {
            if (const size_t at = output.find(alarm); at != output.npos)
                report.faults.push_back(fmt::format("the program's output says:\n{}", output.substr(at, 2000)));
        }
        // The server's log callback appends under this same lock, so no line is added while the
        // text is copied and searched.
        const std::scoped_lock lock(m_serverLogLock);
        for (const auto& [whose, text] : {std::pair{"client", m_clientLog}, std::pair{"server", m_serverLog}}) {
            if (const size_t at = text.find(m_userId); at != text.npos) {
                // For a hit on the first line rfind gives npos, and adding one wraps it to 0, the
                // start of the text.
                const size_t begin = text.rfind('\n', at) + 1;
                report.faults.push_back(fmt::format("the {}'s log holds the account id: {}", whose,
                                                    text.substr(begin, text.find('\n', at) - begin)));
            }
        }
    }

    std::string stageReached() const {
        std::string reached = Stages.front().name;
        // A missing mark does not end the search: a start that had no bundle to download is still
        // filed under a later stage.
        for (const Stage& stage : Stages | std::views::drop(1)) {
            if (contains(m_runLog, stage.mark)) reached = stage.name;
        }
        return reached;
    }

private:
    void prepareProfile() {
        // This engine is local to the method, so it is gone before the first client process opens
        // the profile.
        const Engine engine;
        openProfile(m_profile.path());
        writeFile(m_profile.path() / GameGlobal::userDataFileName,
                  jsonText(JsonObject{{"option", {{"language", {{"lanInGame", int(qel::Enum::Language::EN)}}}}}}));
        // This leaves links in the cache and fills the list that the loop below reads.
        seedBundleCache();
        for (const ab::AssetBundleInfo& info : allData::inst().assetBundleInfos) {
            const fs::path file = bundleCache().fileOf(info.lowerName(), std::to_string(info.checksum));
            // The link is the source of the packed path, so it has to be read before it is
            // removed. The size is taken from the packed file.
            const fs::path packed = fs::read_symlink(file);
            m_bundles.push_back({info.lowerName(), file, packed, int64_t(fs::file_size(packed))});
            // A copy, as a download leaves it.
            fs::remove(file);
            fs::copy_file(packed, file);
        }
        // The server has already created this account, so recover can expect this id and exactly
        // one account throughout.
        preferences().setString("user_id", m_userId);
        preferences().setInt("Accept_Right", 1);
        for (const char* tutorial : {"main", "battle", "equip", "spirit"}) preferences().setString(tutorial, "true");
    }

    void dropSomeBundles() {
        std::vector<CachedBundle> order(m_bundles);
        std::ranges::shuffle(order, m_random);
        const int64_t budget = std::uniform_int_distribution<int64_t>(0, QuietDownloadBytes)(m_random);
        int64_t dropped = 0;
        for (const CachedBundle& bundle : order) {
            // A bundle that would pass the budget is skipped, and smaller ones after it may still
            // fit. With a budget of 3,000,000 and bundles of 2,000,000, 1,500,000 and 800,000 in
            // that order, the first and third are dropped. The budget never exceeds
            // QuietDownloadBytes, so these drops alone do not make the start ask.
            if (dropped + bundle.bytes > budget) continue;
            std::error_code ignored;
            if (fs::remove(bundle.file, ignored)) dropped += bundle.bytes;
        }
    }

    void start() {
        // The last lines of the previous run go into `m_clientLog` before the file is deleted;
        // checkLogs later searches that text over all runs.
        readLog();
        m_runLog.clear();
        m_logRead = 0;
        // The window id belongs to the previous process, so drive has to look it up again.
        m_window.clear();
        m_client.reset();
        fs::remove(logFile());
        m_client = std::make_unique<ChildProcess>(
            std::vector<std::string>{(programFolder() / "zorvek").string(), "--settings", m_settings.string(),
                                     "--profile", m_profile.path().string()},
            std::vector<std::string>{"DISPLAY=" + m_display.name(), "SDL_AUDIODRIVER=dummy"},
            m_folder.path() / "client.out");
    }

    /// Reads what the log gained, and taps the title's Play once it shows.
    void drive() {
        readLog();
        // Taps are sent only between the title's mark and home's.
        if (!contains(m_runLog, TitleMark) || contains(m_runLog, HomeMark)) return;
        if (Clock::now() - m_lastTap < 500ms) return;
        // The time is noted before the window is looked up, so a failed lookup also waits 500 ms
        // for its next try. Taps repeat until home shows, which makes up for one that came too
        // early.
        m_lastTap = Clock::now();
        if (m_window.empty()) {
            const auto found =
                runProgram({"xdotool", "search", "--pid", std::to_string(m_client->pid()), "--name", "^Zorvek$"},
                           {"DISPLAY=" + m_display.name()});
            if (!found || found->empty()) return;
            m_window = std::string(trim(found->substr(0, found->find('\n'))));
        }
        // The whole title takes the tap: its middle is clear of the other buttons.
        const std::optional<std::string> shape =
            runProgram({"xdotool", "getwindowgeometry", "--shell", m_window}, {"DISPLAY=" + m_display.name()});
        int width = 0, height = 0;
        for (const std::string& line : split(shape.value_or(""), '\n')) {
            // The tool prints lines such as `WIDTH=1280`. Cutting 6 characters here and 7 for the
            // height leaves the number, and half of it, 640, is where the tap goes.
            if (line.starts_with("WIDTH=")) width = parseInt(line.substr(6));
            if (line.starts_with("HEIGHT=")) height = parseInt(line.substr(7));
        }
        runProgram({"xdotool", "mousemove", "--window", m_window, std::to_string(width / 2), std::to_string(height / 2),
                    "click", "1"},
                   {"DISPLAY=" + m_display.name()});
    }

    void readLog() {
        const std::string text = readFile(logFile()).value_or("");
        // With fewer bytes than already read there is nothing to add, and substr would throw on a
        // position past the end.
        if (text.size() < m_logRead) return;
        const std::string_view added = std::string_view(text).substr(m_logRead);
        // Only whole lines, so that a mark is never seen cut in two.
        const size_t end = added.rfind('\n');
        if (end == added.npos) return;
        m_runLog.append(added.substr(0, end + 1));
        m_clientLog.append(added.substr(0, end + 1));
        // The position moves past the last line break only. If 100 bytes were read and `abc`, a
        // line break and `de` follow, it becomes 104, and `de` is read again once its line is
        // complete.
        m_logRead += end + 1;
    }

public:
    /// What `writeFile` names its drafts ("udt_1.x3Fq9Z"), and the database's own.
    std::vector<std::string> drafts() const {
        // A six-character ending with a capital or a digit marks a draft by itself. One of six
        // small letters, as in `notes.backup`, counts only when a file `notes` lies beside it.
        static const std::regex draft(R"(.+\.[A-Za-z0-9]{6}$)"), plain(R"(.+\.[a-z]{6}$)");
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(m_profile.path())) {
            const fs::path& path = entry.path();
            const std::string name = path.filename().string();
            // The draft of a file with no extension cannot be told from one whose extension is six letters.
            const bool isDraft = name.ends_with(".new") ||
                                 (std::regex_match(name, draft) &&
                                  (!std::regex_match(name, plain) || fs::exists(path.parent_path() / path.stem())));
            if (entry.is_regular_file() && isDraft) found.push_back(fs::relative(path, m_profile.path()).string());
        }
        return found;
    }

private:
    std::string profileListing() const {
        std::vector<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(m_profile.path())) {
            if (!entry.is_regular_file() && !entry.is_symlink()) continue;
            entries.push_back(fmt::format("{} ({} bytes)", fs::relative(entry.path(), m_profile.path()).string(),
                                          entry.is_regular_file() ? entry.file_size() : 0));
        }
        // Directory iteration has no set order; sorting makes the listings of different runs
        // comparable.
        std::ranges::sort(entries);
        return join(entries, ", ");
    }

    fs::path logFile() const { return m_profile.path() / "logs/zorvek.log"; }
    // The client is expected in the same folder as the running test program.
    static fs::path programFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

    std::mt19937_64 m_random;
    TemporaryFolder m_folder, m_profile;
    fs::path m_settings = m_folder.path() / "settings.json";
    // The order of these members matters. The log text and its lock come before the server whose
    // callback uses them, and the server comes before the account id it creates. Destruction runs
    // backwards, so the client goes before the display and the server it depends on.
    std::string m_serverLog;
    std::mutex m_serverLogLock;
    devserver::Server m_server{{.logRequests = true, .log = [this](const std::string& line) {
                                    const std::scoped_lock lock(m_serverLogLock);
                                    m_serverLog.append(line).push_back('\n');
                                }}};
    std::string m_userId = m_server.createAccount("Survivor", 1001);
    VirtualDisplay m_display;
    std::vector<CachedBundle> m_bundles;
    std::unique_ptr<ChildProcess> m_client;
    std::string m_window, m_runLog, m_clientLog, m_lastKill;
    size_t m_logRead = 0;
    /// Milliseconds from the start to a moment after home, as the last recovery took.
    int m_wholeStart = 8000;
    Clock::time_point m_lastTap;
};

}  // namespace

std::string summaryOf(const KillReport& report) {
    std::vector<std::string> phases;
    // Walking the stages instead of the map lists the counts in the order of a start. Stages
    // without a kill are left out.
    for (const Stage& stage : Stages) {
        if (const auto found = report.phases.find(stage.name); found != report.phases.end())
            phases.push_back(fmt::format("{} {}", stage.name, found->second));
    }
    return fmt::format("{} kills ({}), {} recoveries, the slowest in {:.1f} s; drafts left: {}", report.kills,
                       join(phases, ", "), report.recoveries, report.slowestRecovery,
                       report.drafts.empty() ? "none" : join(report.drafts, ", "));
}

// An empty answer means that both programs are there; otherwise the first missing one is named.
std::string killClientUnavailable() {
    for (const char* program : {"Xvfb", "xdotool"}) {
        if (!installed(program)) return fmt::format("{} is not installed (scripts/setup installs it)", program);
    }
    return "";
}

KillReport killClient(int kills, uint64_t seed) {
    KillReport report;
    Rounds rounds(seed);
    // With no kill made yet, this shows that the prepared profile starts at all, and it measures
    // the first `m_wholeStart`. If it fails, the report returns at once with that fault.
    if (!rounds.recover(report)) return report;
    // The trial start is not a recovery from a kill, so it is taken out of the count. Its time
    // stays in `slowestRecovery`.
    report.recoveries = 0;
    while (report.kills < kills) {
        rounds.killOne(report);
        // A failed recovery ends the rounds, but the logs and drafts are still examined below.
        if (!rounds.recover(report)) break;
    }
    rounds.checkLogs(report);
    report.drafts = rounds.drafts();
    return report;
}

}  // namespace support
