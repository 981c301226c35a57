/*
 * Runs the checks that come before the title, one for a maintenance window and one for a forced
 * update, on files that each test serves itself. Two tests go through a whole launch and press the
 * button of the box that appears. The two table tests build a Maintenance directly through
 * continuations() and count how often it lets the start go on. A served file stays until it is
 * replaced, so a table changes one file per row and leaves the other as it was.
 */
#include "content/maintenance.h"

#include "engine/net/http.h"
#include "engine/platform/services.h"
#include "engine/platform/settings.h"
#include "tests/journeys/content/update_fixture.h"

namespace {

constexpr const char* maintenancePath = "/jsons/maintenance/16/maintenance.json";
constexpr const char* updatePath = "/jsons/game_update/16/game_update.json";

// The times and the Android flag are JsonValue so that a row can pass a number, a text or a bare
// bool. The message is form-encoded, + for a blank and %2B for a plus sign, which is why the
// launch test waits for "点検 1+1".
std::string window(JsonValue start, JsonValue end, JsonValue android) {
    return jsonText(JsonObject{{"start_time", start},
                               {"end_time", end},
                               {"message", "%E7%82%B9%E6%A4%9C+1%2B1"},
                               {"android", android},
                               {"ios", "true"},
                               {"message2", "Please+update"}});
}

std::string release(const char* version, const char* force) {
    const JsonArray list{JsonObject{{"version", version}, {"force", force}}};
    return jsonText(JsonObject{{"Android", list}, {"iOS", list}});
}

struct Checks : UpdateTest {
    /// How often the start was let through; a box that shows is answered.
    int continuations(const std::string& installed = "1.0.0") {
        int count = 0;
        bool stopped = false;
        Maintenance checks;
        checks.installedVersion = installed;
        checks.notify_Continue = [&] { ++count; };
        // Hiding the loading bar is taken as the sign that the start was stopped; further down it
        // has to agree with a count of zero.
        checks.show_loadingBar = [&](bool show) { stopped = !show; };
        checks.ServerCheck();
        while (pendingHttpRequests() > 0) {
            waitForHttp();
            // Puts the clock at StartTime + 0.5 before each step, however long the requests took.
            // Without this, windows that begin or end a second away would give results that depend
            // on the speed of the run.
            frameClock().startedAt = double(StartTime) + 0.5 - frameClock().realTime;
            Engine::current().step();
        }
        EXPECT_EQ(stopped, count == 0);
        if (stopped) {
            ui.waitFor("onClick_OK");
            ui.tap("onClick_OK");
        }
        return count;
    }
};

TEST_F(Checks, AMaintenanceWindowIsAnnouncedAndItsButtonQuits) {
    serve(maintenancePath, window(StartTime - 60, StartTime + 60, true));
    launch();
    ui.waitFor("点検 1+1");
    EXPECT_FALSE(Engine::current().quitRequested());
    ui.tap("onClick_OK");
    EXPECT_TRUE(Engine::current().quitRequested());
    // A maintenance window ends the chain: neither the update file nor the resource list may be
    // asked for after it.
    EXPECT_EQ(requestCount(updatePath) + requestCount("/api/resource/list"), 0);
}

TEST_F(Checks, AForcedUpdateOpensTheStoreAndQuits) {
    serve(maintenancePath, window("", "", "false"));
    serve(updatePath, release("1.0.1", "true"));
    launch();
    std::string opened;
    setSetting("android_market_url", "https://store.example/zorvek");
    // Stands in for the browser: it keeps the address and reports success if there is one, so the
    // test can compare what would have been opened.
    platformServices().browser = [&](const std::string& address) { return !(opened = address).empty(); };
    ui.waitFor("Please update");
    ui.tap("onClick_OK");
    EXPECT_EQ(opened, "https://store.example/zorvek");
    EXPECT_TRUE(Engine::current().quitRequested());
    EXPECT_EQ(requestCount("/api/resource/list"), 0);
}

TEST_F(Checks, OnlyAReadableWindowAroundNowStopsTheStart) {
    launchToTitle();
    // The number is the expected count, 0 for stopped and 1 for let through. At StartTime + 0.5 a
    // window that ends at StartTime still stops the start, so the end counts as a whole second.
    // The launch test gets its box with a bare true, so the flag's type is not what lets the
    // hand-written object pass.
    const std::vector<std::pair<std::string, int>> cases{
        {window(StartTime, StartTime + 9, "true"), 0},
        {window(JsonValue(toText(StartTime - 9)), JsonValue(toText(StartTime)), "true"), 0},
        {window(StartTime + 1, StartTime + 9, "true"), 1},
        {window(StartTime - 9, StartTime - 1, "true"), 1},
        {window(StartTime - 9, StartTime + 9, "True"), 1},
        {window(StartTime - 9, "", "true"), 1},
        {window("soon", StartTime + 9, "true"), 1},
        {R"({"start_time": 0, "end_time": 9999999999, "android": true})", 1},
        {"<html>502</html>", 1}};
    for (const auto& [file, expected] : cases) {
        serve(maintenancePath, file);
        EXPECT_EQ(continuations(), expected) << file;
    }
    // Removes the files served so far, then breaks off both downloads: two failures in a row must
    // still give exactly one continuation.
    server.command("clear-faults");
    injectFault(maintenancePath, "cut");
    injectFault(updatePath, "cut");
    EXPECT_EQ(continuations(), 1);
}

TEST_F(Checks, VersionsAreComparedByComponent) {
    launchToTitle();
    // 1.10.0 against 1.9.9 would lose as text but wins by number, and 1.2 against 1.1.5 would lose
    // as 12 against 115. A component left out counts as zero, so 1.2 equals 1.2.0 and is older
    // than 1.2.1.
    const std::vector<std::tuple<std::string, std::string, int>> cases{{"1.2", release("1.1.5", "true"), 1},
                                                                       {"1.10.0", release("2.0.0", "true"), 0},
                                                                       {"1.10.0", release("1.9.9", "true"), 1},
                                                                       {"1.2", release("1.2.0", "true"), 1},
                                                                       {"1.2", release("1.2.1", "true"), 0},
                                                                       {"1.0.0", release("2.0.0", "True"), 1},
                                                                       {"1.0.0", release("1.2.3b", "true"), 1},
                                                                       {"1.0.0", R"({"Android":[],"iOS":[]})", 1},
                                                                       {"1.0.0", "[]", 1}};
    for (const auto& [installed, file, expected] : cases) {
        serve(updatePath, file);
        EXPECT_EQ(continuations(installed), expected) << installed << " " << file;
    }
    // An older release and an unreadable file both give 1, so only the log shows that the bad
    // files were noticed.
    for (const char* line : {"UPD: json work failed", "UPD: invalid json 2", "UPD: invalid json 1"})
        EXPECT_TRUE(logged(line)) << line;
}

}  // namespace
