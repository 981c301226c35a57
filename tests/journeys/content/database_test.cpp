#include "app/game_global.h"
#include "data/master.h"
#include "tests/journeys/content/update_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* databasePath = "/content/DB.sqlite";

struct MasterDownload : UpdateTest {
    /// Ends the client and gives its database the version 77, by which that copy is known again.
    fs::path quitAndMarkDatabase(const std::string& change = "update ver_log set ver_log = 77") {
        const fs::path file = profileFolder() / "DB.sqlite";
        quit();
        Database(file, Database::Access::Write).execute(change);
        return file;
    }
};

TEST_F(MasterDownload, EveryStartFetchesItAndKeepsThePreviousCopy) {
    launchToTitle();
    const std::string version = toText(*masterDb().scalar<int>("select ver_log from ver_log"));
    EXPECT_EQ(gameGlobal().dbsqlite_version, version);
    const std::string previous = quitAndMarkDatabase().string() + ".prev";
    EXPECT_FALSE(fs::exists(previous));

    launchToTitle();
    EXPECT_EQ(gameGlobal().dbsqlite_version, version);
    EXPECT_EQ(Database(previous).scalar<int>("select ver_log from ver_log"), 77);
}

TEST_F(MasterDownload, AFailedOrFalseDownloadLeavesThePreviousOneInUse) {
    launchToTitle();
    quitAndMarkDatabase();
    const std::vector<std::pair<std::string, JsonObject>> faults{{"cut", {}},
                                                                 {"refuse", {{"status", 503}}},
                                                                 {"replace", {{"body", "<html>Log in first</html>"}}},
                                                                 {"replace", {{"body", ""}}}};
    for (const auto& [type, details] : faults) {
        injectFault(databasePath, type, details);
        launchToTitle();
        EXPECT_EQ(gameGlobal().dbsqlite_version, "77") << type << jsonText(details);
    }
}

TEST_F(MasterDownload, WithoutAPreviousCopyThePlayerRetries) {
    injectFault(databasePath, "replace", {{"body", "no database"}});
    launch();
    ui.waitFor(TempString::RETRY_DOWNLOAD_BTN);
    EXPECT_EQ(requestCount("/auth/login"), 0);
    ui.tap(TempString::RETRY_DOWNLOAD_BTN);
    waitForPlayButton();
    EXPECT_EQ(requestCount(databasePath), 2);
}

TEST_F(MasterDownload, ACopyThatAKilledRunMovedAsideIsFoundAgainAndNeedsNoVersion) {
    launchToTitle();
    const fs::path file = quitAndMarkDatabase("drop table ver_log");
    fs::rename(file, file.string() + ".prev");
    writeFile(file.string() + ".new", "half a file");
    injectFault(databasePath, "cut");
    launchToTitle();
    EXPECT_FALSE(masterDb().hasTable("ver_log"));
    EXPECT_EQ(gameGlobal().dbsqlite_version, "");
}

}  // namespace
