/*
 * Runs the game's client in a test against the test's own server, and lets the test steer and
 * inspect both. A launch builds a new engine, points its settings at that server, opens the
 * profile folder and starts the client; logging in goes on from there to the home screen. The
 * clock, the profile folder and the collected log belong to the fixture, so they outlast a
 * relaunch. At the end the logs are searched for secrets and undeclared reads.
 */
#include "tests/support/game/game_fixture.h"

#include "app/client.h"
#include "app/game_global.h"
#include "app/startup/loading_scene.h"
#include "data/master.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/net/url.h"
#include "engine/platform/preferences.h"
#include "engine/platform/services.h"
#include "engine/platform/settings.h"
#include "engine/render/screen.h"
#include "tests/support/game/bundle_seed.h"
#include "tests/support/game/master_fixture.h"
#include "ui/circle_loading_bar.h"

namespace support {
namespace {

/// The game's tests, and the programs they start, refuse every read of the master that no reader declares.
[[maybe_unused]] const bool RefusingUndeclaredReads = setenv("ZORVEK_MASTER_READS", "refuse", 0) == 0;

/// The desktop has none, which the start-up reports as an error.
struct WorkingCrashReporting : CrashReporting {
    void checkReadiness(std::function<void(Availability)> done) override { done(Availability::Available); }
};

}  // namespace

// Unset or empty means English. An unknown code makes `at` throw, so a typo cannot pass as an
// English run.
Language chosenLanguage() {
    const std::map<std::string, Language> codes{
        {"ko", Language::KO}, {"ja", Language::JP}, {"en", Language::EN}, {"zh", Language::CH}};
    const char* code = std::getenv("ZORVEK_LANGUAGE");
    return code && *code ? codes.at(code) : Language::EN;
}

Vec2 chosenScreenSize() {
    const std::map<std::string, Vec2> shapes{{"3:4", {960, 1280}}, {"9:21", {720, 1680}}};
    const char* shape = std::getenv("ZORVEK_SCREEN");
    return shape && *shape ? shapes.at(shape) : Screen::DesignSize;
}

// Only the presence of `ZORVEK_VERBOSE` counts: even "0" or an empty value turns on the Info
// lines.
GameTest::GameTest() : m_listener([this](LogLevel, std::string_view line) { m_log.add(line); }) {
    setConsoleLogLevel(std::getenv("ZORVEK_VERBOSE") ? LogLevel::Info : LogLevel::Error);
}

GameTest::~GameTest() = default;

void GameTest::quit() { m_engine.reset(); }

void GameTest::launch() {
    // The old engine must go first: the assignment below alone would build the second while the
    // first still lives.
    quit();
    m_engine = std::make_unique<Engine>();
    service<Screen>().size = chosenScreenSize();
    // `m_now` holds the time passed so far, so a relaunch does not fall behind the server's clock.
    frameClock().startedAt = double(m_now);
    service<Random>().seed(1);
    setSetting("game_server", server.origin() + "/v1");
    setSetting("static_host", server.origin());
    setSetting("page_host", server.origin());
    setSetting("chat_url", replaceAll(server.origin(), "http", "ws") + "/chat");
    if (profile.crashReporting) platformServices().crashReporting = std::make_unique<WorkingCrashReporting>();
    openProfile(m_folder.path());
    // True only the first time, so a relaunch keeps what the client saved in its profile.
    if (!std::exchange(m_prepared, true)) prepareProfile();
    startClient();
}

void GameTest::prepareProfile() const {
    const JsonObject snapshot{{"option", {{"language", {{"lanInGame", int(chosenLanguage())}}}}}};
    writeFile(m_folder.path() / GameGlobal::userDataFileName, jsonText(snapshot));
    if (profile.bundles) seedBundleCache();
    if (profile.consent) preferences().setInt("Accept_Right", 1);
    if (profile.identity) preferences().setString("user_id", userId);
    // Leaves early, so a step added below would be skipped for a profile that has not seen the
    // tutorials.
    if (!profile.tutorialsSeen) return;
    for (const char* tutorial : {"main", "battle", "equip", "spirit"}) preferences().setString(tutorial, "true");
}

void GameTest::launchToTitle() {
    launch();
    ui.waitUntil("the Play button", [] { return LoadingScene::inst() && Driver::shows("OnClickPlay"); });
}

void GameTest::pressPlay() {
    ui.tapWithoutSettling("OnClickPlay");
    ui.waitUntil("the home screen", [] { return !LoadingScene::inst(); });
    ui.settle();
}

void GameTest::logIn() {
    launchToTitle();
    pressPlay();
    if (Driver::shows("AddrewardUI")) ui.tap("AddrewardUI/OnClick_Close");
}

// Moves both clocks by the same amount. Without an engine the client's part waits in `m_now`: two
// calls with 60 make the next launch start 120 seconds later.
void GameTest::passTime(int64_t seconds) {
    server.command("clock", {{"seconds", seconds}});
    m_now += seconds;
    if (m_engine) frameClock().startedAt += double(seconds);
}

namespace {

std::string masterFileInUse() { return masterDb().query("PRAGMA database_list").at(0)["file"]; }

}  // namespace

Database masterAside() { return Database(masterFileInUse()); }

// The path is asked of the open database, so it must be read before the handle is dropped. The
// writing connection is a temporary that closes at the end of its statement, before the game gets
// a new one.
void GameTest::editMaster(const std::string& script) {
    const std::string file = masterFileInUse();
    dataManager().setDatabase({});
    Database(file, Database::Access::Write).execute(script);
    dataManager().setDatabase(Database(file));
}

void GameTest::letRowsRepeat(std::initializer_list<std::string_view> tables) {
    editMaster(MasterFixture::keylessTables(tables));
}

// The key goes first, in the same script, since a second row with the same id would break it. A
// row 7 with "Start" in English gains a twin 7 with "later Start"; the old row stays.
void GameTest::repeatTexts(std::string_view table, const std::vector<int>& ids) {
    std::vector<std::string> listed;
    for (const int id : ids) listed.push_back(toText(id));
    editMaster(MasterFixture::keylessTables({table}) +
               fmt::format("INSERT INTO {0} ({1}, Kor, Japanese, English, Chinese) SELECT {1}, 'later ' || Kor, "
                           "'later ' || Japanese, 'later ' || English, 'later ' || Chinese FROM {0} WHERE {1} IN ({2})",
                           table, textIdColumn(table), join(listed, ", ")));
}

void GameTest::injectFault(const std::string& path, const std::string& type, JsonObject details, int times) {
    details["path"] = path;
    details["type"] = type;
    details["times"] = times;
    server.command("fault", std::move(details));
}

void GameTest::expectTheWaitShown(const std::string& path, const std::string& button, const std::string& shown) {
    injectFault(path, "delay", {{"ms", 1500}});
    // Counted before the tap, so that an earlier request for the same path cannot end the wait.
    const int sent = requestCount(path);
    ui.tapWithoutSettling(button);
    ui.waitUntil(path, [&] { return requestCount(path) > sent; });
    ui.step(15);
    const Ref<Node> spinner = UI_CircleLoading_Bar::inst()->circleParent;
    EXPECT_TRUE(ui.shows(spinner)) << path;
    ui.check(concat("waiting for ", path));
    ui.waitFor(shown);
    EXPECT_FALSE(ui.shows(spinner)) << path;
}

Json GameTest::lastRequest(std::string_view path) const {
    const std::vector<devserver::ReceivedRequest> requests = server.requests(path);
    if (requests.empty()) throw std::runtime_error(concat("no request for ", path));
    return Json(requests.back().params);
}

// Checks before it clears, because `TearDown` sees only what was logged afterwards.
void GameTest::forgetLog() {
    expectNone(secrets());
    expectNoUndeclaredReads();
    m_log.clear();
    serverLog.clear();
}

bool GameTest::logged(std::string_view part) const { return contains(m_log.text(), part); }

// Counts lines, not occurrences: a line that holds the part twice counts once.
int GameTest::loggedLines(std::string_view part) const {
    const auto lines = split(m_log.text(), '\n');
    return int(std::ranges::count_if(lines, [part](const std::string& line) { return contains(line, part); }));
}

// Text and line break go in under one lock, so lines from several threads cannot mix.
void GameTest::Transcript::add(std::string_view line) {
    const std::scoped_lock lock(m_lock);
    m_text.append(line).push_back('\n');
}

std::string GameTest::Transcript::text() const {
    const std::scoped_lock lock(m_lock);
    return m_text;
}

void GameTest::Transcript::clear() {
    const std::scoped_lock lock(m_lock);
    m_text.clear();
}

std::vector<std::string> GameTest::secrets() {
    std::vector<std::string> found;
    const auto keep = [&](std::string text) {
        // Shorter ones, such as the "0" of an unlinked account, would be found in any log.
        if (text.size() >= 4 && std::ranges::count(found, text) == 0) found.push_back(std::move(text));
    };
    const JsonObject listed = server.command("accounts");
    for (const JsonValue& entry : listed.at("accounts").as_array()) {
        const devserver::Account account = server.account(std::string(entry.at("id").as_string()));
        keep(account.info.user_id);
        keep(account.info.open_id);
    }
    for (const devserver::ReceivedRequest& request : server.requests()) {
        for (const char* key : {"token", "auth", "password"}) {
            if (const JsonValue* value = request.params.if_contains(key); value && value->is_string())
                keep(std::string(value->as_string()));
        }
    }
    // Settings are the running client's.
    if (const auto proxy = m_engine ? Url::parse(setting("http_proxy")) : std::nullopt) {
        // Kept as written in the URL and decoded, since a log may show either: `p%40ss` also gives
        // `p@ss`.
        keep(proxy->password);
        keep(urlDecode(proxy->password));
    }
    return found;
}

void GameTest::TearDown() {
    // Gathered while the engine still runs, as the proxy setting is read from it; the logs are
    // searched after `quit`, so lines written during the shutdown count too.
    const std::vector<std::string> hidden = secrets();
    quit();
    expectNone(hidden);
    expectNoUndeclaredReads();
}

void GameTest::expectNone(const std::vector<std::string>& hidden) const {
    const std::map<std::string, std::string> logs{{"client", m_log.text()}, {"server", serverLog.text()}};
    for (const std::string& secret : hidden) {
        for (const auto& [whose, text] : logs) {
            const size_t at = text.find(secret);
            if (at == text.npos) continue;
            // On the first line `rfind` gives `npos`, and adding 1 wraps it to 0, the start of the
            // text. Without a closing line break `end` is `npos`, and `substr` runs to the end.
            const size_t start = text.rfind('\n', at) + 1, end = text.find('\n', at);
            ADD_FAILURE() << "The " << whose << "'s log holds a secret:\n" << text.substr(start, end - start);
        }
    }
}

void GameTest::expectNoUndeclaredReads() const {
    for (const std::string& line : split(m_log.text(), '\n')) {
        if (contains(line, "no reader declares"))
            ADD_FAILURE() << "The game read of the master what no reader declares:\n" << line;
    }
}

}  // namespace support
