/*
 * Checks how the client replaces its master database at a start: it downloads a copy, tests it,
 * and falls back to the previous one or asks the player to retry. Most tests launch once, mark the
 * local database with version 77, serve a damaged or unreadable master and launch again. The
 * version then tells which copy is in use: 77 is the marked one, while the altered masters carry 8
 * or 9. The helpers build those masters from the packed database, and the fixture serves them from
 * a host of its own.
 */
#include "app/game_global.h"
#include "content/load_save_mgr.h"
#include "data/master.h"
#include "tests/journeys/content/update_fixture.h"
#include "tests/support/stub_server.h"

#include <functional>

namespace {

namespace fs = std::filesystem;

// The path on the game's test server, used where a fault on the ordinary download is enough and no
// other body must be served.
constexpr const char* databasePath = "/content/DB.sqlite";

// Sends the database download to `host`, which answers with whatever `served` points to. A test
// can therefore change the body between a failed attempt and its retry without a new launch.
struct MasterDownload : UpdateTest {
    /// Ends the client and gives its database the version 77, by which that copy is known again.
    fs::path quitAndMarkDatabase(const std::string& change = "update ver_log set ver_log = 77") {
        const fs::path file = profileFolder() / "DB.sqlite";
        // The client has to end first, so that it neither holds nor rewrites the file. The
        // connection below closes at the end of its statement, which leaves the file free to be
        // moved.
        quit();
        Database(file, Database::Access::Write).execute(change);
        return file;
    }

    /// At the next start, the master comes from a host of the test's own.
    void serveMaster(const std::string& body) {
        // Keeps the address, not a copy. The string has to outlive every request up to the next
        // change, so callers pass named variables and no temporaries.
        served = &body;
        // Only the database address changes; the bundles still come from the ordinary server.
        const JsonObject list{
            {"sqlite", host.url("/DB.sqlite")},
            {"bundle",
             JsonObject{{"android_base_url", server.origin() + "/content/bundles/"},
                        {"android", JsonObject{{"asset_bundle_list.json", server.origin() + manifestPath}}}}}};
        injectFault("/api/resource/list", "replace", {{"body", jsonText(list)}});
    }

    // Declared before `host`, so it exists before the host can answer and is destroyed after it.
    // It is atomic because the host's callback reads it while the test sets it.
    std::atomic<const std::string*> served = nullptr;
    // Dereferences `served` unchecked, so a body must be set before the first request arrives.
    const StubServer host{[this](StubServer::Peer& peer, const auto&) { peer.answer(200, *served); }};
};

TEST_F(MasterDownload, EveryStartFetchesItAndKeepsThePreviousCopy) {
    launchToTitle();
    const std::string version = toText(*support::masterAside().scalar<int>("select ver_log from ver_log"));
    EXPECT_EQ(gameGlobal().dbsqlite_version, version);
    const std::string database = quitAndMarkDatabase().string(), previous = database + ".prev";
    // A first start has nothing to set aside.
    EXPECT_FALSE(fs::exists(previous));
    // What a run killed while it wrote the download leaves, as large as the database.
    const fs::path draft = database + ".new.Xy12Ab";
    writeFile(draft, "part of a download");

    launchToTitle();
    EXPECT_EQ(gameGlobal().dbsqlite_version, version);
    EXPECT_FALSE(fs::exists(draft));
    // The version in use is the server's again, while the marked copy has become the previous one.
    EXPECT_EQ(Database(previous).scalar<int>("select ver_log from ver_log"), 77);
}

TEST_F(MasterDownload, AFailedOrFalseDownloadLeavesThePreviousOneInUse) {
    launchToTitle();
    quitAndMarkDatabase();
    const std::vector<std::pair<std::string, JsonObject>> faults{{"cut", {}},
                                                                 {"refuse", {{"status", 503}}},
                                                                 {"replace", {{"body", "<html>Log in first</html>"}}},
                                                                 {"replace", {{"body", ""}}}};
    // Each round injects its fault anew. The marked copy has to survive all four failures in a
    // row, since it is marked only once.
    for (const auto& [type, details] : faults) {
        injectFault(databasePath, type, details);
        launchToTitle();
        EXPECT_EQ(gameGlobal().dbsqlite_version, "77") << type << jsonText(details);
    }
}

std::string packedDatabase() { return readFile(shareFolder() / "content/DB.sqlite").value(); }

/// The packed database as `change` leaves it.
std::string changedDatabase(const std::function<void(Database&)>& change) {
    // Removed when the function returns, so the result is read into a string before that.
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "changed.sqlite";
    writeFile(file, packedDatabase());
    {
        // The inner block closes the connection before the file is read, so the bytes contain all
        // of the change.
        Database database(file, Database::Access::Write);
        change(database);
    }
    return readFile(file).value();
}

// Takes plain SQL, which may hold several statements. A string cannot be called, so it never
// matches the overload that takes a function.
std::string changedDatabase(const std::string& change) {
    return changedDatabase([&](Database& database) { database.execute(change); });
}

// Leaves out indexes and views, which have other types in the schema table.
std::vector<std::string> tablesOf(Database& database) {
    return database.column<std::string>("select name from sqlite_master where type = 'table'");
}

/// The packed database with a third of every table's rows gone, so that its pages lie elsewhere.
std::string newerVersion() {
    return changedDatabase([](Database& database) {
        for (const auto& table : tablesOf(database)) {
            // Rows 3, 6, 9 and so on go, while rows 1 and 2 of a table stay.
            database.execute(concat("delete from ", sqlName(table), " where rowid % 3 = 0"));
        }
        // `vacuum` rewrites the file without the freed pages, which is what moves the remaining
        // ones. It cannot run inside a transaction, so none is open here.
        database.execute("update ver_log set ver_log = 8; vacuum");
    });
}

/// The packed database, row for row, in a file of another text encoding.
std::string encodedAs(const std::string& encoding) {
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "encoded.sqlite";
    Database packed(shareFolder() / "content/DB.sqlite");
    {
        Database encoded(file, Database::Access::Write);
        encoded.execute(concat("pragma encoding = '", encoding, "'; begin"));
        // SQLite's automatic indexes have no SQL of their own and arise with their tables, so they
        // are skipped.
        for (const auto& schema : packed.column<std::string>("select sql from sqlite_master where sql is not null"))
            encoded.execute(schema);
        for (const auto& table : tablesOf(packed)) {
            for (const Row& row : packed.query(concat("select * from ", sqlName(table)))) {
                std::vector<Cell> cells;
                for (size_t i = 0; i < row.size(); ++i) cells.push_back(row[i]);
                // The one mark stands for the row's whole list of cells, however many columns the
                // table has.
                encoded.query(concat("insert into ", sqlName(table), " values (?)"), cells);
            }
        }
        encoded.execute("update ver_log set ver_log = 9; commit");
    }
    return readFile(file).value();
}

TEST_F(MasterDownload, ACopyDamagedInsideOrSwappedDuringTheDownloadLeavesThePreviousOneInUse) {
    const std::string packed = packedDatabase();
    std::string garbled = packed;
    const std::string newer = newerVersion();
    // Overwrites 8192 bytes from the middle on with a fixed pattern of values from 0 to 250. The
    // start of the file stays intact, so a look at the header alone would not notice.
    for (size_t i = 0; i < 8192; ++i) garbled[packed.size() / 2 + i] = char(i * 7919 % 251);
    // The first half of one version and the second half of the other, as if the host had changed
    // the file during the download. The result is exactly as long as the newer version.
    const std::string joined = packed.substr(0, newer.size() / 2) + newer.substr(newer.size() / 2);
    // Whole pages only: cut at a page's end, and a sound first page with nothing but zeros behind it. The header gives
    // the page size at offset 16.
    const size_t page = size_t(std::uint8_t(packed[16])) << 8 | std::uint8_t(packed[17]);
    // The integer divisions round down to whole pages: a file of 101 pages is cut to 50. The page
    // size is stored with its high byte first, so 16 and 0 mean 4096.
    const std::string cut = packed.substr(0, packed.size() / page / 2 * page);
    // Has the full length of the packed file, so its size gives nothing away.
    const std::string hollow = packed.substr(0, page) + std::string(packed.size() - page, '\0');
    launchToTitle();
    quitAndMarkDatabase();
    // `as_const` gives the first pointer the same type as the others, which the braced list needs.
    for (const std::string* body : {&std::as_const(garbled), &joined, &cut, &hollow}) {
        serveMaster(*body);
        launchToTitle();
        EXPECT_EQ(gameGlobal().dbsqlite_version, "77") << body->size();
        EXPECT_TRUE(logged("DB-file: the download is damaged"));
        // Asks the database in use, which must be sound after each refusal.
        EXPECT_EQ(*support::masterAside().scalar<std::string>("pragma integrity_check"), "ok");
    }
    // The counterpart: the undamaged newer version is accepted, so the refusals above came from
    // the damage and do not block a later download.
    serveMaster(newer);
    launchToTitle();
    EXPECT_EQ(gameGlobal().dbsqlite_version, "8");
}

TEST_F(MasterDownload, AMasterThatTheGameCannotReadLeavesThePreviousOneInUse) {
    const std::string onlyVersion = changedDatabase([](Database& database) {
        for (const auto& table : tablesOf(database)) {
            if (table != "ver_log") database.execute(concat("drop table ", sqlName(table)));
        }
        database.execute("update ver_log set ver_log = 8; vacuum");
    });
    // Each body is paired with the exact fault that the log must name, from a whole table gone to
    // a reference that leads nowhere.
    const std::vector<std::pair<std::string, std::string>> bodies{
        {onlyVersion, "the table char_ability_add_point_mat is missing"},
        {changedDatabase("alter table character drop column character_rarity_base_key"),
         "the table character has no column character_rarity_base_key"},
        {changedDatabase("update character set character_rarity_index = 'many' where rowid in (select rowid from "
                         "character limit 1)"),
         "the column character_rarity_index of the table character holds \"many\", where a number belongs"},
        // Every login would fail as it builds the characters' skills.
        {changedDatabase("update index_column set _index_name = 'nothing' where table_index_id = 1200"),
         "the table nothing is missing"}};
    launchToTitle();
    quitAndMarkDatabase();
    for (const auto& [body, fault] : bodies) {
        serveMaster(body);
        // The log keeps the lines of earlier rounds, so the total is compared with the count taken
        // here.
        const int before = loggedLines("DB-file: ");
        launchToTitle();
        EXPECT_EQ(gameGlobal().dbsqlite_version, "77") << fault;
        // One line says what the download lacks and which copy is in use.
        EXPECT_EQ(loggedLines("DB-file: the download is no master the game can read: " + fault +
                              "; the previous copy stays in use"),
                  1)
            << fault;
        EXPECT_EQ(loggedLines("DB-file: ") - before, 3) << "the address, that line and the version";
    }
    // With no copy to go back to, the player is asked to try again until the host has mended it.
    const fs::path folder = profileFolder();
    quit();
    // Both have to go, since either one could serve as a copy to fall back to.
    for (const char* copy : {"DB.sqlite", "DB.sqlite.prev"}) fs::remove(folder / copy);
    serveMaster(onlyVersion);
    // Clears the logins of the earlier starts, so the zero below speaks of this start alone.
    server.forgetRequests();
    launch();
    ui.waitFor(TempString::RETRY_DOWNLOAD_BTN);
    EXPECT_TRUE(ui.showsText(LoadSaveMgr::unreadableMasterText()));
    EXPECT_EQ(requestCount("/auth/login"), 0);
    const std::string packed = packedDatabase();
    // Mends the host by changing the pointer only; the retry asks the same address again.
    served = &packed;
    ui.tap(TempString::RETRY_DOWNLOAD_BTN);
    waitForPlayButton();
    // One request for each of the four bodies, one for the start without a copy and one for the
    // retry make six.
    EXPECT_EQ(host.requestCount(), int(bodies.size()) + 2);
}

/// The packed database with its characters behind a view whose model names fail whenever they are read: so the check,
/// which reads no text of them, takes it, and the login's reads of the characters fail.
std::string failingAtTheLogin() {
    // The negation of the smallest 64-bit integer does not fit, so `abs` raises an overflow error,
    // but only when the column is read. The real column is renamed first, as the view would
    // otherwise show two of the same name.
    return changedDatabase(
        "alter table character rename column character_model_name to stored_model_name;"
        "alter table character rename to character_rows;"
        "create view character as select *, abs(-9223372036854775808) as character_model_name from character_rows;"
        "update ver_log set ver_log = 8");
}

TEST_F(MasterDownload, AMasterThatFailsAReadOfTheStartLeavesThePreviousOneInUse) {
    const std::string failing = failingAtTheLogin();
    logIn();
    quitAndMarkDatabase();
    serveMaster(failing);
    // A full login, because this master passes the check and fails only when the characters are
    // read.
    logIn();
    EXPECT_EQ(gameGlobal().dbsqlite_version, "77");
    EXPECT_EQ(loggedLines("DB-file: the download is no master the game can read: "), 1);
    EXPECT_TRUE(logged("integer overflow"));
    EXPECT_TRUE(logged("; the previous copy is in use"));
    // The next start tries the next download, and keeps the good copy as the previous one again.
    const std::string newer = newerVersion();
    serveMaster(newer);
    launchToTitle();
    EXPECT_EQ(gameGlobal().dbsqlite_version, "8");
    // The failing master carried version 8. Finding 77 here shows that it was never kept as the
    // previous copy.
    EXPECT_EQ(Database(profileFolder() / "DB.sqlite.prev").scalar<int>("select ver_log from ver_log"), 77);
}

TEST_F(MasterDownload, WithoutAnEarlierCopyAMasterThatFailsAReadOfTheStartIsToldOfAndTriedAgain) {
    const std::string failing = failingAtTheLogin(), packed = packedDatabase();
    serveMaster(failing);
    launch();
    ui.waitFor(TempString::RETRY_DOWNLOAD_BTN);
    const std::string told = LoadSaveMgr::unreadableMasterText();
    // An empty text could not show that the player was told anything, so the test stops here in
    // that case.
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(ui.showsText(told));
    // The failed master must not stay behind, or the next start could take it for a good earlier
    // copy.
    EXPECT_FALSE(fs::exists(profileFolder() / "DB.sqlite"));
    served = &packed;
    ui.tap(TempString::RETRY_DOWNLOAD_BTN);
    waitForPlayButton();
    EXPECT_EQ(host.requestCount(), 2);
    EXPECT_TRUE(logged("there is no earlier copy"));
}

TEST_F(MasterDownload, AMasterStoredInUtf16ReadsAsItsUtf8Copy) {
    launchToTitle();
    // Japanese text lies outside ASCII, so a wrong conversion would show in the comparison.
    const auto texts = support::masterAside().column<std::string>("select Japanese from string_ui order by rowid");
    const auto models =
        support::masterAside().column<std::string>("select character_model_name from character order by rowid");
    for (const char* encoding : {"UTF-16le", "UTF-16be"}) {
        const std::string body = encodedAs(encoding);
        serveMaster(body);
        launchToTitle();
        // Shows that the UTF-16 file itself is in use and not the earlier UTF-8 copy, which would
        // give the same texts.
        EXPECT_EQ(support::masterAside().scalar<std::string>("pragma encoding"), encoding);
        EXPECT_EQ(gameGlobal().dbsqlite_version, "9");
        EXPECT_EQ(support::masterAside().column<std::string>("select Japanese from string_ui order by rowid"), texts)
            << encoding;
        EXPECT_EQ(
            support::masterAside().column<std::string>("select character_model_name from character order by rowid"),
            models);
    }
}

TEST_F(MasterDownload, WithoutAPreviousCopyThePlayerRetries) {
    injectFault(databasePath, "replace", {{"body", "no database"}});
    launch();
    ui.waitFor(TempString::RETRY_DOWNLOAD_BTN);
    // No login is sent before a readable master is there.
    EXPECT_EQ(requestCount("/auth/login"), 0);
    ui.tap(TempString::RETRY_DOWNLOAD_BTN);
    waitForPlayButton();
    EXPECT_EQ(requestCount(databasePath), 2);
}

TEST_F(MasterDownload, ACopyThatAKilledRunMovedAsideIsFoundAgainAndNeedsNoVersion) {
    launchToTitle();
    // Without the table there is no version to compare. Its absence is what later shows that this
    // very copy was found again.
    const fs::path file = quitAndMarkDatabase("drop table ver_log");
    // Leaves no database under its usual name, only the copy set aside and half a download. As the
    // next download is cut too, the copy set aside is all that can be used.
    fs::rename(file, file.string() + ".prev");
    writeFile(file.string() + ".new", "half a file");
    injectFault(databasePath, "cut");
    launchToTitle();
    EXPECT_FALSE(support::masterAside().hasTable("ver_log"));
    EXPECT_EQ(gameGlobal().dbsqlite_version, "");
}

/// What a careless designer could publish: a column dropped, renamed or retyped in a table the game reads, a name
/// reference to each kind of table, a reference to a table without the language columns, a jewel value that is a word.
const std::vector<std::string>& carelessMasters() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for both tests.
    static const std::vector<std::string> changes{
        "alter table character drop column character_model_name",
        "alter table character rename column character_base_hp to character_hp",
        "update item set item_type_sub_value_1 = 'many' where rowid in (select rowid from item limit 1)",
        "alter table equipment drop column refernce_equipment_set_skill_column_ID",
        "update devide_skill set devide_skill_option_value_1 = 'many' where devide_skill_id in (select item_link_value "
        "from item where item_type_id between 50 and 62)",
        "alter table stage drop column stage_select_image",
        "alter table stage rename column stage_title_string to stage_title",
        "alter table enemy_deploy drop column enemy_add_level_1",
        "alter table string_text rename column English to english_text",
        "alter table string_ui drop column Japanese",
        "alter table parameter drop column refernce_parameter_const_id_1",
        "update const set const = 7 where rowid in (select rowid from const limit 1); alter table const drop column "
        "const",
        "alter table spirit_base rename column spirit_summon_slot_value to spirit_slots",
        "alter table shop drop column price",
        "alter table reward drop column reward_item_value_1",
        "alter table main_mission drop column mission_reach_value",
        // A name reference to a deployment table, a description table, a skill table and a text table.
        "update index_column set _index_name = 'stage' where table_index_id = 1300",
        "update index_column set _index_name = 'item' where table_index_id = 1000",
        "update index_column set _index_name = 'item' where table_index_id = 1200",
        "insert into index_column values (1999, 'stage', 'language');"
        "update item set refernce_item_title_name = 1999 where rowid in (select rowid from item limit 1)",
    };
    return changes;
}

TEST_F(MasterDownload, TrialEachCarelessMasterLeavesTheEarlierCopyAndReachesHome) {
    logIn();
    quitAndMarkDatabase();
    for (const std::string& change : carelessMasters()) {
        // The added version 8 would show if the changed master were accepted. The string is a
        // named variable because the host reads it through a pointer.
        const std::string body = changedDatabase(change + "; update ver_log set ver_log = 8");
        serveMaster(body);
        const int before = loggedLines("DB-file: the download is no master the game can read: ");
        // Logs in fully, so that faults which show only while the player's data is built are met
        // as well.
        logIn();
        EXPECT_EQ(gameGlobal().dbsqlite_version, "77") << change;
        EXPECT_EQ(loggedLines("DB-file: the download is no master the game can read: ") - before, 1) << change;
    }
}

TEST_F(MasterDownload, TrialEachCarelessMasterOnAFirstStartIsToldOfAndTriedAgain) {
    const std::string packed = packedDatabase();
    launchToTitle();
    const fs::path folder = profileFolder();
    for (const std::string& change : carelessMasters()) {
        // Needs no version of its own, since here the retry box and not the version shows the
        // refusal.
        const std::string body = changedDatabase(change);
        // The client ends before its files are deleted. Removing both copies makes each round a
        // first start, while the rest of the profile stays.
        quit();
        for (const char* copy : {"DB.sqlite", "DB.sqlite.prev"}) fs::remove(folder / copy);
        serveMaster(body);
        launch();
        ui.waitFor(TempString::RETRY_DOWNLOAD_BTN);
        EXPECT_TRUE(ui.showsText(LoadSaveMgr::unreadableMasterText())) << change;
        // Also moves the pointer off `body`, which ends with this round, before the next one sets
        // a new body.
        served = &packed;
        ui.tap(TempString::RETRY_DOWNLOAD_BTN);
        waitForPlayButton();
    }
}

}  // namespace
