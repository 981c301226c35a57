#include "app/game_global.h"
#include "data/master.h"
#include "tests/journeys/content/update_fixture.h"
#include "tests/support/stub_server.h"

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
    const std::string database = quitAndMarkDatabase().string(), previous = database + ".prev";
    EXPECT_FALSE(fs::exists(previous));
    // What a run killed while it wrote the download leaves, as large as the database.
    const fs::path draft = database + ".new.Xy12Ab";
    writeFile(draft, "part of a download");

    launchToTitle();
    EXPECT_EQ(gameGlobal().dbsqlite_version, version);
    EXPECT_FALSE(fs::exists(draft));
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

/// The packed database with a third of every table's rows gone, so that its pages lie elsewhere.
std::string newerVersion(const std::string& packed) {
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "newer.sqlite";
    writeFile(file, packed);
    Database database(file, Database::Access::Write);
    for (const auto& table : database.column<std::string>("select name from sqlite_master where type = 'table'")) {
        database.execute(concat("delete from ", sqlName(table), " where rowid % 3 = 0"));
    }
    database.execute("update ver_log set ver_log = 8; vacuum");
    return readFile(file).value();
}

TEST_F(MasterDownload, ACopyDamagedInsideOrSwappedDuringTheDownloadLeavesThePreviousOneInUse) {
    const std::string packed = readFile(shareFolder() / "content/DB.sqlite").value();
    std::string garbled = packed;
    const std::string newer = newerVersion(packed);
    for (size_t i = 0; i < 8192; ++i) garbled[packed.size() / 2 + i] = char(i * 7919 % 251);
    const std::string joined = packed.substr(0, newer.size() / 2) + newer.substr(newer.size() / 2);
    // Whole pages only: cut at a page's end, and a sound first page with nothing but zeros behind it. The header gives
    // the page size at offset 16.
    const size_t page = size_t(std::uint8_t(packed[16])) << 8 | std::uint8_t(packed[17]);
    const std::string cut = packed.substr(0, packed.size() / page / 2 * page);
    const std::string hollow = packed.substr(0, page) + std::string(packed.size() - page, '\0');
    std::atomic<const std::string*> served = &garbled;
    const StubServer host([&](StubServer::Peer& peer, const auto&) { peer.answer(200, *served); });
    const JsonObject list{
        {"sqlite", host.url("/DB.sqlite")},
        {"bundle", JsonObject{{"android_base_url", server.origin() + "/content/bundles/"},
                              {"android", JsonObject{{"asset_bundle_list.json", server.origin() + manifestPath}}}}}};
    launchToTitle();
    quitAndMarkDatabase();
    for (const std::string* body : {&std::as_const(garbled), &joined, &cut, &hollow}) {
        served = body;
        injectFault("/api/resource/list", "replace", {{"body", jsonText(list)}});
        launchToTitle();
        EXPECT_EQ(gameGlobal().dbsqlite_version, "77") << body->size();
        EXPECT_TRUE(logged("DB-file: the download is damaged"));
        EXPECT_EQ(*masterDb().scalar<std::string>("pragma integrity_check"), "ok");
    }
    served = &newer;
    injectFault("/api/resource/list", "replace", {{"body", jsonText(list)}});
    launchToTitle();
    EXPECT_EQ(gameGlobal().dbsqlite_version, "8");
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
