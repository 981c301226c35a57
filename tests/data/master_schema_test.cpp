#include "data/master_schema.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cctype>
#include <regex>
#include <set>
#include <utility>

#include "engine/core/strings.h"
#include "engine/platform/files.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

/// A copy of the packed master, to change.
struct MasterCopy {
    MasterCopy() { fs::copy_file(shareFolder() / "content/DB.sqlite", file); }

    std::optional<std::string> afterChange(const std::string& change) {
        Database(file, Database::Access::Write).execute(change);
        Database database(file);
        return unreadableInMaster(database);
    }

    TemporaryFolder folder;
    fs::path file = folder.path() / "DB.sqlite";
};

TEST(MasterSchema, WhatTheGameReadsMustBeThereAndNumbersMustBeNumbers) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"select 1", std::nullopt},
        // A master without its version only shows none.
        {"drop table ver_log", std::nullopt},
        {"drop table character", "the table character is missing"},
        {"alter table stage drop column stage_select_image", "the table stage has no column stage_select_image"},
        {"alter table string_ui drop column Japanese", "the table string_ui has no column Japanese"},
        {"update character set character_rarity_index = 'many' where rowid in (select rowid from character limit 1)",
         "the column character_rarity_index of the table character holds \"many\", where a number belongs"},
        {"update character set character_home_illustration_scale = '1,5' where rowid in (select rowid from character "
         "limit 1)",
         "the column character_home_illustration_scale of the table character holds \"1,5\", where a number belongs"},
        {"update parameter set parameter_value_1 = x'01' where rowid in (select rowid from parameter limit 1)",
         "the column parameter_value_1 of the table parameter holds \"\x01\", where a number belongs"},
        // What the client reads as numbers: blank texts are 0.
        {"update character set character_rarity_index = ' 12 ', character_kind_type = ''", std::nullopt},
        {"update character set character_home_illustration_scale = '0.5'", std::nullopt},
        // A price's currency, which the screens read of their tuning rows as they stand.
        {"alter table parameter drop column refernce_parameter_const_id_1",
         "the table parameter has no column refernce_parameter_const_id_1"},
        // A character's skill slot names the tables of its parts, which are read as that of every skill.
        {"update index_column set _index_name = 'nothing' where table_index_id = 1200", "the table nothing is missing"},
        {"create table more_skill as select * from devide_skill;"
         "insert into index_column (table_index_id, _index_name, table_index_column_name) values (1299, 'more_skill', "
         "'devide_skill_id');"
         "update character set character_refernce_passive_skill_key_2 = 1299 where character_passive_skill_key_2 != "
         "'0'",
         "the table more_skill has no column more_skill_id"},
        {"update character set character_activist_skill_key_1 = '1001/x' where rowid in (select rowid from character "
         "limit 1)",
         "the column character_activist_skill_key_1 of the table character holds \"1001/x\", where a skill key "
         "belongs"},
        // A slot without a skill is not read.
        {"update character set character_activist_skill_key_4 = 'none', character_refernce_activist_skill_key_4 = 0",
         std::nullopt},
        // Nor is the key of a slot whose reference names no table.
        {"update character set character_activist_skill_key_4 = 'none', character_refernce_activist_skill_key_4 = 1298",
         std::nullopt},
        // The deploy table's enemies end at its last enemy column; each has its level and its reference.
        {"alter table enemy_deploy drop column enemy_deploy_enemy_id_13;"
         "alter table enemy_deploy drop column enemy_add_level_13;"
         "alter table enemy_deploy drop column refernce_enemy_deploy_enemy_column_id_13",
         std::nullopt},
        {"alter table enemy_deploy drop column enemy_add_level_13",
         "the table enemy_deploy has no column enemy_add_level_13"},
        {"alter table enemy_deploy drop column refernce_enemy_deploy_enemy_column_id_2",
         "the table enemy_deploy has no column refernce_enemy_deploy_enemy_column_id_2"},
        {"update enemy_deploy set enemy_add_level_1 = 'many' where rowid in (select rowid from enemy_deploy limit 1)",
         "the column enemy_add_level_1 of the table enemy_deploy holds \"many\", where a number belongs"},
        // What SQLite reads alike is taken: a view, names in another case, other columns beside, in another order.
        {"create table rows_of as select * from character; drop table character;"
         "create view character as select * from rows_of",
         std::nullopt},
        {"update index_column set _index_name = 'CHARACTER', table_index_column_name = 'CHARACTER_ID' where "
         "table_index_id = 1000;"
         "update index_column set _index_name = 'String_Text' where table_index_id = 1902;"
         "alter table character rename column character_base_hp to CHARACTER_BASE_HP",
         std::nullopt},
        {"create table shuffled as select item_text, *, 1 as extra from item; drop table item;"
         "alter table shuffled rename to item",
         std::nullopt},
        // A name reference follows its `index_column` row to a table that must hold what is read of it there.
        {"insert into index_column values (1999, 'stage', 'language');"
         "update character set refernce_character_name_id = 1999 where rowid in (select rowid from character limit 1)",
         "the table stage has no column string_text_id"},
        {"insert into index_column values (1999, 'stage', 'language');"
         "update item set refernce_item_title_name = 1999 where rowid in (select rowid from item limit 1)",
         "the table stage has no column Kor"},
        // An item's reference to a table that is not there gives no name, as the screens ask first.
        {"insert into index_column values (1999, 'nothing', 'language');"
         "update item set refernce_item_title_name = 1999",
         std::nullopt},
        // The stage's deployments and the enemies' descriptions are read of the tables their references name.
        {"update index_column set _index_name = 'stage' where table_index_id = 1300",
         "the table stage has no column enemy_deploy_id"},
        {"update index_column set _index_name = 'item' where table_index_id = 1000",
         "the reference 1000 of the table enemy_deploy names the table item, where only character can be read"},
        {"update index_column set table_index_column_name = 'character_nothing' where table_index_id = 1000",
         "the table character has no column character_nothing"},
        // A jewel's amount is read as a number, of the skill rows that jewels link to only.
        {"update devide_skill set devide_skill_option_value_1 = 'many' where devide_skill_id in (select "
         "item_link_value "
         "from item where item_type_id between 50 and 62)",
         "the column devide_skill_option_value_1 of the table devide_skill holds \"many\", where a number belongs"},
        {"update devide_skill set devide_skill_option_value_1 = 'many' where devide_skill_id not in (select "
         "item_link_value from item where item_type_id between 50 and 62)",
         std::nullopt},
        // The login reads an item's kind values as numbers.
        {"update item set item_type_sub_value_1 = 'many' where rowid in (select rowid from item limit 1)",
         "the column item_type_sub_value_1 of the table item holds \"many\", where a number belongs"},
        // A table of skill parts needs only what a part reads of it: the options' details come from devide_skill.
        {"create table lean_skill as select devide_skill_id as lean_skill_id, devide_skill_id, "
         "refernce_devide_skill_sid_skill_name_id, devide_skill_sid_skill_name_id, "
         "refernce_devide_skill_sid_skill_desc_id, devide_skill_sid_skill_desc_id, devide_skill_condition_target, "
         "devide_skill_condition, devide_skill_condition_value_1, devide_skill_condition_value_2, "
         "devide_skill_condition_time, devide_skill_target_choice_array, devide_skill_target_choice, "
         "devide_skill_target_selection, devide_skill_target_selection_value_1, "
         "devide_skill_target_selection_value_2, devide_skill_target_count, refernce_devide_skill_type, "
         "devide_skill_option_ID_1, devide_skill_option_ID_2, devide_skill_option_ID_3, devide_skill_option_ID_4, "
         "devide_skill_option_ID_5, devide_skill_icon, refernce_devide_skill_sid_skill_desc_id_value_1, "
         "refernce_devide_skill_sid_skill_desc_id_value_2, refernce_devide_skill_sid_skill_desc_id_value_3, "
         "refernce_devide_skill_sid_skill_desc_id_value_4, refernce_devide_skill_sid_skill_desc_id_value_5 "
         "from devide_skill;"
         "insert into index_column values (1299, 'lean_skill', 'devide_skill_id');"
         "update character set character_refernce_activist_skill_key_1 = 1299 where character_activist_skill_key_1 != "
         "'0'",
         std::nullopt},
        // A skill description's value is read of the table and column that its reference names.
        {"update index_column set table_index_column_name = 'devide_skill_nothing' where table_index_id = 1230",
         "the table devide_skill has no column devide_skill_nothing"},
        {"update index_column set _index_name = 'stage' where table_index_id = 1230",
         "the table stage has no column devide_skill_target_count"},
        // A skill's name reference is followed into the table of its parts too.
        {"create table more_skill as select devide_skill_id as more_skill_id, * from devide_skill;"
         "update more_skill set refernce_devide_skill_sid_skill_name_id = 1999;"
         "insert into index_column values (1299, 'more_skill', 'devide_skill_id'), (1999, 'stage', 'language');"
         "update character set character_refernce_activist_skill_key_1 = 1299 where character_activist_skill_key_1 != "
         "'0'",
         "the table stage has no column Kor"},
    };
    for (const auto& [change, fault] : cases) {
        MasterCopy copy;
        EXPECT_EQ(copy.afterChange(change), fault) << change;
    }
}

TEST(MasterSchema, AMasterOfOnlyItsVersionIsRefused) {
    const TemporaryFolder folder;
    Database database(folder.path() / "version.sqlite", Database::Access::Write);
    database.execute("create table ver_log (ver_log integer); insert into ver_log values (9)");
    EXPECT_EQ(unreadableInMaster(database), "the table char_ability_add_point_mat is missing");
}

/// Every word of the client's own code, in lower case.
std::set<std::string> wordsOfTheClient() {
    std::set<std::string> words;
    for (const auto& entry : fs::recursive_directory_iterator("src")) {
        if (!entry.is_regular_file() || entry.path().string().starts_with("src/tools")) continue;
        const std::string text = readFile(entry.path()).value();
        std::string word;
        for (const char letter : text) {
            if (std::isalnum(static_cast<unsigned char>(letter)) || letter == '_') {
                word += char(std::tolower(static_cast<unsigned char>(letter)));
            } else if (!word.empty()) {
                words.insert(std::exchange(word, {}));
            }
        }
    }
    return words;
}

/// What the check says of the master as `change` leaves it, the change then undone.
std::optional<std::string> faultAfter(Database& database, const std::string& change) {
    database.execute("begin");
    try {
        database.execute(change);
    } catch (const DatabaseError&) {
        database.execute("rollback");
        throw;
    }
    auto fault = unreadableInMaster(database);
    database.execute("rollback");
    return fault;
}

/// Each table and column of the packed master taken away in turn, and each number column given a word: the check names
/// that one or lets it go. It lets go none that the client's code names in a table that it names, but those that it
/// reads only after asking whether they are there, and none whose lack it names but whose word it lets go.
TEST(MasterSchema, EachTableOrColumnTakenAwayOrGivenAWordIsNamedOrUnread) {
    const auto words = wordsOfTheClient();
    const std::regex askedFirst("enemy_deploy_enemy_id_\\d+");
    MasterCopy copy;
    Database database(copy.file, Database::Access::Write);
    size_t named = 0;
    for (const auto& table : database.column<std::string>("select name from sqlite_master where type = 'table'")) {
        const bool readTable = table != "ver_log" && words.contains(toLower(table));
        EXPECT_EQ(faultAfter(database, "drop table " + table),
                  readTable ? std::optional(fmt::format("the table {} is missing", table)) : std::nullopt);
        for (const Row& info : database.query("select name, type from pragma_table_info(?)", table)) {
            const std::string column = info[0], type = info[1];
            std::vector<std::string> others;
            for (const auto& other : database.column<std::string>("select name from pragma_table_info(?)", table)) {
                if (other != column) others.push_back(other);
            }
            if (others.empty()) continue;
            const auto fault = faultAfter(database, fmt::format("create table kept as select {1} from {0}; "
                                                                "drop table {0}; alter table kept rename to {0}",
                                                                table, join(others, ", ")));
            if (!fault) {
                EXPECT_FALSE(readTable && words.contains(toLower(column)) && !std::regex_match(column, askedFirst))
                    << table << "." << column << " is read by the client and not checked";
                continue;
            }
            EXPECT_EQ(*fault, fmt::format("the table {} has no column {}", table, column));
            ++named;
            if (type != "INTEGER" && type != "REAL") continue;
            const std::string word = fmt::format(
                "update {0} set {1} = 'many' where rowid in (select rowid from {0} limit 1)", table, column);
            try {
                EXPECT_EQ(
                    faultAfter(database, word),
                    fmt::format("the column {} of the table {} holds \"many\", where a number belongs", column, table));
            } catch (const DatabaseError&) {
                // A row's own id holds only whole numbers.
                EXPECT_EQ(faultAfter(database, "select 1"), std::nullopt) << table << "." << column;
            }
        }
    }
    EXPECT_GT(named, 400u);
}

}  // namespace
