/*
 * Checks the guard that lets a connection read just those master columns that a reader declares.
 * Each test changes a temporary copy of the packed master through a writing connection, opens it
 * again for reading, and compares the error text of its queries, empty where they read. The
 * environment variable `ZORVEK_MASTER_READS` decides whether an undeclared read fails or is merely
 * logged, so a test that changes it must leave it at "refuse" for the next.
 */
#include "data/master_guard.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "data/data_manager.h"
#include "data/master.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace {

using namespace engine;
using testing::HasSubstr;
namespace fs = std::filesystem;

/// A copy of the packed master, changed through a connection of its own and then opened as the game opens it.
struct GuardedMaster : testing::Test {
    GuardedMaster() { fs::copy_file(shareFolder() / "content/DB.sqlite", file); }
    // The environment belongs to the whole process. Restoring it here covers a test that unsets it
    // and then stops early.
    ~GuardedMaster() override { setenv("ZORVEK_MASTER_READS", "refuse", 1); }

    // The writing connection is a temporary that closes at the end of its statement, before the
    // reading one opens. The default change, "select 1", leaves the master as it is.
    Database opened(const std::string& change = "select 1") {
        Database(file, Database::Access::Write).execute(change);
        Database database(file);
        guardMasterReads(database);
        return database;
    }

    /// What the query fails with; empty where it reads.
    static std::string refusal(Database& database, const std::string& query) {
        try {
            database.query(query);
            return {};
        } catch (const DatabaseError& error) {
            return error.what();
        }
    }

    // Must stay above `file`, whose initializer uses its path.
    TemporaryFolder folder;
    fs::path file = folder.path() / "DB.sqlite";
};

TEST_F(GuardedMaster, TheGamesConnectionReadsOnlyWhatAReaderDeclares) {
    Database(file, Database::Access::Write).execute("alter table item add column hidden_note text");
    Engine engine;
    Node::create("DataManager")->add<DataManager>();
    // `guardMasterReads` is not called here: `setDatabase` itself has to put the guard on the
    // game's connection.
    dataManager().setDatabase(Database(file));
    // An empty second text means the query must read. Using a column in a condition counts as
    // reading it, and `*` takes in the hidden one. A query that names no column is judged by its
    // table: counting `item` passes, while "select 1 from stage_reward" fails.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"select item_id, item_icon_image from item where item_type_id = 1", ""},
        {"select count(*) from item", ""},
        {"select rowid from item", ""},
        {"select name from sqlite_master", ""},
        {"select name from pragma_table_info('item')", ""},
        {"select hidden_note from item", "no reader declares the column hidden_note of the table item"},
        {"select item_id from item where hidden_note is null", "of the table item"},
        {"select * from item", "no reader declares the column hidden_note of the table item"},
        {"select boss_goods from stage_reward", "no reader declares the column boss_goods of the table stage_reward"},
        {"select 1 from stage_reward", "no reader declares the table stage_reward"},
    };
    for (const auto& [query, refused] : cases) {
        const std::string error = refusal(masterDb(), query);
        if (refused.empty()) {
            EXPECT_EQ(error, "") << query;
        } else {
            EXPECT_THAT(error, HasSubstr(refused)) << query;
        }
    }
    EXPECT_THAT(refusal(masterDb(), "select hidden_note from item"), HasSubstr("item.hidden_note"));
    // Puts an empty database in place of the copy, so that the game does not keep a connection to
    // a file in the fixture's temporary folder.
    dataManager().setDatabase({});
}

// What a reference names is declared as the master names it: a table that only an `index_column` row names.
TEST_F(GuardedMaster, ATableThatAReferenceNamesIsReadAsItsReferenceDeclares) {
    const std::string narrow =
        "create table narrow (enemy_deploy_id, enemy_deploy_enemy_id_1, enemy_add_level_1, note);"
        "insert into narrow values (101, 1001, 1, 'x');";
    {
        Database unnamed = opened(narrow);
        EXPECT_THAT(refusal(unnamed, "select enemy_add_level_1 from narrow"), HasSubstr("of the table narrow"));
    }

    Database named = opened("update index_column set _index_name = 'narrow' where table_index_id = 1300");
    EXPECT_EQ(refusal(named, "select enemy_deploy_enemy_id_1, enemy_add_level_1 from narrow where enemy_deploy_id = 1"),
              "");
    EXPECT_THAT(refusal(named, "select note from narrow"), HasSubstr("no reader declares the column note"));
}

// A view's columns are judged by its name; what it reads on its own is its own.
TEST_F(GuardedMaster, AViewIsJudgedByItsOwnColumns) {
    // The rename frees the name `item` for the view, which adds a column of its own, `extra`, that
    // the table never had.
    Database database =
        opened("alter table item rename to item_rows; create view item as select *, 1 as extra from item_rows");
    EXPECT_EQ(refusal(database, "select item_id, item_type_id from item"), "");
    EXPECT_THAT(refusal(database, "select extra from item"), HasSubstr("no reader declares the column extra"));
}

// The game a player runs never stops at an undeclared read: it reads and says so once. The tests refuse it and say so
// once too, as the reader may pass over the error.
TEST_F(GuardedMaster, AnUndeclaredReadIsLoggedOnceAndOutsideTheTestsGoesOn) {
    Database(file, Database::Access::Write).execute("alter table item add column hidden_note text");
    for (const bool refusing : {false, true}) {
        // Set before the database is opened and guarded, so that each round runs wholly in one
        // mode.
        refusing ? setenv("ZORVEK_MASTER_READS", "refuse", 1) : unsetenv("ZORVEK_MASTER_READS");
        std::vector<std::string> lines;
        // Listening starts before the guard is put on, so a warning given while opening would be
        // counted too.
        const LogListener listener([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) lines.emplace_back(line);
        });
        Database database = opened();
        // Four reads of one column, through two different queries, must give a single warning. The
        // second round has a new connection and an empty list, and must warn once again.
        for (int time = 0; time < 2; ++time) {
            EXPECT_EQ(refusal(database, "select hidden_note from item").empty(), !refusing);
            EXPECT_EQ(refusal(database, "select item_id, hidden_note from item").empty(), !refusing);
        }
        EXPECT_THAT(lines,
                    testing::ElementsAre(HasSubstr("no reader declares the column hidden_note of the table item")))
            << "refusing: " << refusing;
    }
}

TEST_F(GuardedMaster, AConnectionThatCanWriteOrAMasterThatFailsItsCheckIsNotGuarded) {
    {
        Database writable(file, Database::Access::Write);
        guardMasterReads(writable);
        EXPECT_EQ(refusal(writable, "select boss_goods from stage_reward"), "");
    }

    // Without this column the master fails its check, so the guard stays off and a query that the
    // first test sees refused goes through.
    Database failing = opened("alter table stage drop column stage_select_image");
    EXPECT_EQ(refusal(failing, "select boss_goods from stage_reward"), "");
}

}  // namespace
