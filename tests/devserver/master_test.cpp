/*
 * Checks the packed DB.sqlite for rows that contradict one another, without starting a server. Two
 * tests put a rule into SQL that selects its offenders and expect keysOf to come back empty, so a
 * failure prints the keys to look up. The others count or compare what the queries return, and two
 * of them first make sure that a query did not find too little to check. The fixture opens the
 * file afresh for each test.
 */
#include "tests/devserver/fixture.h"

namespace devserver {
namespace {

struct MasterTest : testing::Test {
    // The query has to name a column "key", hence the "as key" in the selects passed here. Order
    // and duplicates are kept, so the size of the result is the number of rows found.
    std::vector<std::string> keysOf(std::string_view sql) {
        std::vector<std::string> keys;
        for (const Row& row : master.rows(sql)) keys.push_back(row.text("key"));
        return keys;
    }

    Master master{packedContent() / "DB.sqlite"};
};

// "select 0 union" adds 0 to the allowed ids where a column may refer to nothing: an
// equipment_set_skill of 0 passes, while one of 7 is listed unless equipment_set has a row 7.
// Queries without it list a 0 like any other unknown id.
TEST_F(MasterTest, NoReferenceDangles) {
    // Each query lists the rows that break a rule.
    for (const char* sql : {
             "select item_id as key from item where item_title_name not in (select string_text_id from string_text) "
             "or item_second_name not in (select string_text_id from string_text) "
             "or item_text not in (select string_text_id from string_text)",
             "select item_id as key from item where item_id between 200 and 100000",
             "select equipment_id as key from equipment where equipment_id not in (select item_id from item)",
             "select equipment_id as key from equipment "
             "where equipment_set_skill not in (select 0 union select equipment_set from equipment_set) "
             "or devil_skill_id not in (select 0 union select devide_skill_id from devide_skill)",
             "select item_id as key from item where item_type_package_id = 50 "
             "and (item_link_value not in (select devide_skill_id from devide_skill) "
             "or item_type_sub_value_2 not in (select 0 union select item_id from item))",
             "select item_id as key from item where item_type_package_id in (130, 140) "
             "and item_set_disassemble_ID not in (select item_id from item where item_type_package_id = 200)",
             "select character_ID as key from character where character_ID < 30000 "
             "and character_ID not in (select item_link_value from item where item_type_id in (20, 26))",
             "select character_ID as key from character "
             "where character_name not in (select string_text_id from string_text) "
             "or character_Nickname not in (select string_text_id from string_text) "
             "or cast(character_activist_skill_key_1 as integer) not in (select devide_skill_id from devide_skill)",
             "select stage_id as key from stage "
             "where stage_deploy_enemy_normal_start_id not in (select enemy_deploy_id from enemy_deploy) "
             "or stage_deploy_enemy_normal_end_id not in (select enemy_deploy_id from enemy_deploy) "
             "or stage_deploy_enemy_boss_id not in (select enemy_deploy_id from enemy_deploy)",
             "select enemy_deploy_id as key from enemy_deploy where enemy_deploy_enemy_id_13 != 0 "
             "or enemy_deploy_enemy_id_1 not in (select character_ID from character)",
             "select _index_name as key from index_column where _index_name not in (select name from sqlite_master)",
         }) {
        // EXPECT lets the loop go on, so one run reports every broken rule, each with its query.
        EXPECT_THAT(keysOf(sql), testing::IsEmpty()) << sql;
    }
}

TEST_F(MasterTest, EveryTextHasFourLanguages) {
    for (std::string table : {"string_ui", "string_msg", "string_text", "string_skill", "string_shop"}) {
        // The key column is the table name plus "_id", as in string_ui_id, except in string_msg,
        // whose key is named like the table.
        std::string key = table == "string_msg" ? table : table + "_id";
        // The literal is compared with the four language columns of a row at once, so one match in
        // any of them lists the row.
        EXPECT_THAT(
            keysOf(fmt::format("select {} as key from {} where '' in (Kor, Japanese, English, Chinese)", key, table)),
            testing::IsEmpty())
            << table;
    }
}

// "distinct" works on the pair of remainder and grade, so the keys repeat and only the number of
// rows counts: ten remainders of item_type_id, each with eight grades, make 80. One missing pair
// gives 79.
TEST_F(MasterTest, EverySlotHasEveryGrade) {
    EXPECT_EQ(keysOf("select distinct item_type_id % 10 as key, refernce_equipment_grade_const_ID "
                     "from equipment join item on item_id = equipment_id")
                  .size(),
              10u * 8);
}

TEST_F(MasterTest, ASetPieceIsDescribedWithNoDigitsButItsRequirement) {
    auto pieces = master.rows(
        "select * from item join string_text on string_text_id = item_text "
        "where item_type_package_id = 200");
    // With no pieces the loop below would pass without checking anything.
    ASSERT_FALSE(pieces.empty());
    for (const Row& piece : pieces) {
        for (const char* language : {"Kor", "Japanese", "English", "Chinese"}) {
            std::string digits = piece.text(language);
            // Works byte by byte, which is sound for UTF-8 because no byte of a Korean, Japanese
            // or Chinese character lies between '0' and '9'. The digits left over are joined: for
            // a requirement of 4, a text with "4" leaves "4" and passes, while one that also says
            // "10%" leaves "410" and fails.
            std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
            EXPECT_EQ(digits, piece.text("item_equipment_set_piece_value"));
        }
    }
}

TEST_F(MasterTest, WelcomeMailHoldsOnlyWhatAClaimShows) {
    auto mails = master.rows("select goods from welcome_mail join post_string using (post_string_id)");
    // The join drops a mail whose post_string_id has no match, and the loop would then never see
    // it; the count shows that.
    EXPECT_EQ(mails.size(), master.rows("select 1 from welcome_mail").size());
    for (const Row& mail : mails) {
        for (Good good : parseGoods(mail.text("goods"))) {
            EXPECT_THAT(master.kindOf(good.id),
                        testing::AnyOf(Kind::Currency, Kind::Consumable, Kind::EquipPiece, Kind::SpiritPiece));
        }
    }
}

}  // namespace
}  // namespace devserver
