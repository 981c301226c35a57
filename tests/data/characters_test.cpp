/*
 * Checks how catalogue rows from the database and answers from the server become units, spirit
 * cards and spirit boards. SampleGame supplies the store under test, the user whose lists it
 * fills, the captured log and helpers that change the database or apply an answer. Most cases edit
 * rows or apply an answer first, then compare the objects that come out or the order of the log
 * lines. Several call logIn first, so that the user already holds characters and boards. The last
 * case leaves the sample data and builds the characters of the shipped database.
 */
#include "battle/skill.h"
#include "engine/platform/files.h"
#include "tests/data/sample_game.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

class Characters : public SampleGame {
protected:
    /// The hero as each builder that reads names makes it, the template filed first.
    std::vector<std::pair<const char*, std::shared_ptr<const CharacterRecord>>> heroByEachBuilder() {
        // The template must be filed first, because at throws for an id that has none. The enemy
        // needs its id before SetUnit_Status, which has no other way to tell whose row to read.
        store.Set_UnitBaseData({Hero});
        const auto enemy = std::make_shared<EnemyUnit>();
        enemy->m_character_ID = Hero;
        store.SetUnit_Status(enemy, "character");
        return {
            {"created", store.Unit_Create(Unit::Team::PLAYER, Hero, false)},
            {"shown", store.GetUnitInfo(Hero)},
            {"template", store.m_Dic_Unit_info.at(Hero)},
            {"enemy", enemy},
        };
    }
};

TEST_F(Characters, EachBuilderReadsItsOwnColumns) {
    const auto created = store.Unit_Create(Unit::Team::ENEMY, Hero, false);
    EXPECT_TRUE(std::dynamic_pointer_cast<EnemyUnit>(created));
    EXPECT_EQ(created->m_Team, Unit::Team::ENEMY);
    EXPECT_EQ(created->m_Rank, "ssr");
    EXPECT_EQ(created->m_character_name, "Aren");
    EXPECT_EQ(created->m_character_Nickname, "12") << "a name without a text keeps its id";
    EXPECT_EQ(created->m_character_attribute, "101");
    // The column is read in single precision and then widened, so the value is that of 0.1f, not
    // of 0.1.
    EXPECT_EQ(created->character_skill_1_pivot_position_x, double{0.1f});
    EXPECT_EQ(created->m_character_base_strength, 0);

    store.SetUnit_Status(created, "character");
    EXPECT_EQ(created->m_character_base_agility, 8);
    EXPECT_THAT(log, HasSubstr("SELECT English FROM string_text where string_text_id = 12\n"));

    user.option.language.lanInGame = Language::JP;
    const auto shown = store.GetUnitInfo(Hero);
    // The language is looked up when the record is built, so the change made just before already
    // gives the Japanese name. GetUnitInfo reads strength, which Unit_Create left at 0, but leaves
    // agility at 0.
    EXPECT_EQ(shown->m_character_name, "アレン");
    EXPECT_EQ(shown->m_Type, "character_original");
    EXPECT_EQ(shown->m_character_base_strength, 100);
    EXPECT_EQ(shown->m_character_base_agility, 0);
    EXPECT_EQ(shown->m_Power, 0);

    EXPECT_EQ(store.GetSpiritInfo(Spirit)->m_character_attribute, "102");
    EXPECT_EQ(store.SpiritCard_Create(Spirit)->m_character_attribute, "");
    EXPECT_EQ(store.SpiritCard_Create(Spirit)->m_Power, 600);
    EXPECT_THAT(user.m_List_TotalSpirit, IsEmpty());

    // Id 4 has no catalogue row: a unit lookup gives null, while a spirit card still comes back
    // with the id it was asked for.
    EXPECT_FALSE(store.GetUnitInfo(4));
    EXPECT_EQ(store.SpiritCard_Create(4)->m_character_ID, 4);
}

TEST_F(Characters, TableNamesFromDataMustBePlain) {
    const auto unit = std::make_shared<Unit>();
    unit->m_character_ID = Hero;
    // Pasted into a query, this text would be a valid subquery over the same rows, so the error
    // has to come from a test of the name itself.
    EXPECT_THROW(store.SetUnit_Status(unit, "(SELECT * FROM character) AS character"), DatabaseError);
    EXPECT_THROW(store.Enemy_SetSkillData(unit, "1 OR character_ID"), DatabaseError);

    masterDb().execute("UPDATE index_column SET _index_name = 'string_text AS t' WHERE table_index_id = 1902");
    EXPECT_THROW(store.GetUnitInfo(Hero), DatabaseError);
    masterDb().execute("UPDATE index_column SET table_index_column_name = 'other' WHERE table_index_id = 1902");
    // The row still carries the altered table name, but its kind is no longer language, so the
    // table is not read and the name stays the text id 11.
    EXPECT_EQ(store.GetUnitInfo(Hero)->m_character_name, "11");
}

// A name's reference may have several `index_column` rows, read in turn: one that points at a text table gives each
// name that it has a text for, and one of another kind changes nothing.
TEST_F(Characters, EveryIndexRowOfANamesReferenceIsRead) {
    letRowsRepeat({"index_column"});
    // WHERE 0 copies the columns and no rows, so the table holds the one text inserted next: 12 is
    // found there and 11 is not.
    masterDb().execute("CREATE TABLE more_names AS SELECT * FROM string_text WHERE 0");
    insert("more_names", {{"string_text_id", 12}, {"English", "Ari"}});
    for (const auto& [table, kind] : {std::pair{"more_names", "language"}, {"string_text", "other"}}) {
        insert("index_column", {{"table_index_id", 1902}, {"_index_name", table}, {"table_index_column_name", kind}});
    }
    for (const auto& [builder, record] : heroByEachBuilder()) {
        EXPECT_EQ(record->m_character_name, "Aren") << builder << ": a table without the text leaves the name found";
        EXPECT_EQ(record->m_character_Nickname, "Ari") << builder;
    }
}

// Of repeated catalogue rows each builder names the character by the first row's text ids, and reads the index rows
// that any row of the id refers to; the template, which holds the last row, too. A spirit card reads each row's own.
TEST_F(Characters, RepeatedRowsAreNamedByTheFirstRowsTextIds) {
    letRowsRepeat({"character"});
    // The copy gets the highest rowid, so the update changes the second row and leaves the first
    // as it was.
    masterDb().execute(
        "INSERT INTO character SELECT * FROM character WHERE character_ID = 1001;"
        "UPDATE character SET character_name = 13, character_Nickname = 14, refernce_character_name_id = 1909, "
        "character_base_attack = 790 WHERE rowid = (SELECT max(rowid) FROM character);"
        "CREATE TABLE more_names AS SELECT * FROM string_text WHERE 0");
    addText("string_text", 13, "Later");
    insert("more_names", {{"string_text_id", 12}, {"English", "Ari"}});
    insert("index_column",
           {{"table_index_id", 1909}, {"_index_name", "more_names"}, {"table_index_column_name", "language"}});
    // The nickname joins both rows: its id 12 comes from the first, and the table that has text 12
    // is reached through the reference 1909 of the second.
    for (const auto& [builder, record] : heroByEachBuilder()) {
        EXPECT_EQ(record->m_character_name, "Aren") << builder;
        EXPECT_EQ(record->m_character_Nickname, "Ari") << builder << ": the later row's reference is read too";
    }
    EXPECT_EQ(store.m_Dic_Unit_info.at(Hero)->m_character_base_attack, 790) << "the template holds the last row";
    const auto card = store.SpiritCard_Create(Hero);
    // The second row's reference leads to more_names, which has no text 13, so the id stays,
    // although string_text has one.
    EXPECT_EQ(card->m_character_name, "13") << "a spirit card is named by each row's own text id and reference";
    EXPECT_EQ(card->m_character_Nickname, "14");
}

TEST_F(Characters, TemplatesAreReadOnce) {
    store.Set_UnitBaseData({Hero, Hero, Spirit, 4});
    // The repeated id makes one template and the unknown id 4 makes none, which leaves two.
    EXPECT_EQ(store.m_Dic_Unit_info.size(), 2u);
    EXPECT_EQ(store.m_Dic_Unit_info.at(Spirit)->m_Type, "character_ego");
    const auto queries = masterDb().queryCount();
    store.Set_UnitBaseData({Spirit, Hero});
    EXPECT_EQ(masterDb().queryCount(), queries);
}

TEST_F(Characters, TheBaseListKeepsTheHighestRarityStep) {
    insert("character", {{"character_ID", 1003}, {"character_rarity_base_key", 1}, {"character_rarity_index", 3}});
    insert("character", {{"character_ID", 1004}, {"character_rarity_base_key", 1}, {"character_rarity_index", 3}});
    // Hero, 1003 and 1004 share base key 1. 1003 has the higher step and takes Hero's place at
    // index 1, 1004 ties with it and changes nothing, and the second Hero entry updates the unit
    // already held.
    store.Set_Character({grown(Friend, 1), grown(Hero, 1), grown(1003, 1), grown(1004, 1), grown(Hero, 55)});
    EXPECT_THAT(idsOf(user.m_List_TotalUnit), ElementsAre(Friend, Hero, 1003, 1004));
    EXPECT_THAT(idsOf(user.m_List_BaseUnit), ElementsAre(Friend, 1003));
    EXPECT_EQ(store.FindUnitBaseKey(1)->m_Base_Index, 1);
    EXPECT_EQ(store.FindUnitID(Hero)->m_character_final_attack, 55);
}

// Of repeated catalogue rows, most answers build from the template, which holds the last; the first battle's answer
// takes the rows one by one, so the first makes the character and a repeated one finds it held and only updates it.
TEST_F(Characters, TheFirstBattlesAnswerMakesACharacterFromTheFirstOfRepeatedRows) {
    letRowsRepeat({"character"});
    masterDb().execute(
        "INSERT INTO character SELECT * FROM character WHERE character_ID = 1001;"
        "UPDATE character SET character_base_attack = 790 WHERE rowid = (SELECT max(rowid) FROM character)");
    for (const auto& [part, attack] : {std::pair{Holdings::CharacterRows, 9999}, {Holdings::Characters, 790}}) {
        // Both lists are emptied at the start of a round; otherwise the second round would find
        // the character held and update it instead of making it.
        user.m_List_TotalUnit.clear();
        user.m_List_BaseUnit.clear();
        applyHoldings(answerOf(R"({"character": [{"character_id": 1001, "character_base_strength": 5}]})"), part);
        ASSERT_THAT(idsOf(user.m_List_TotalUnit), ElementsAre(Hero)) << "a repeated row makes no second character";
        EXPECT_EQ(store.FindUnitID(Hero)->m_character_base_attack, attack);
        EXPECT_EQ(store.FindUnitID(Hero)->m_character_base_strength, 5);
    }
}

TEST_F(Characters, UnusableEntriesAreSkippedAndTheRestIsImported) {
    insert("character", {{"character_ID", 30001}, {"character_kind_type", 301}});
    auto hero = grown(Hero, 5);
    hero.character_equip_item.belt.server_id = "lost";
    // 4 has no row and 30001 has one that is not accepted as a character, yet Hero after them is
    // still imported, without the belt.
    store.Set_Character({grown(4, 1), grown(30001, 1), hero});
    store.AddCharData(Friend, {});
    store.AddCharData(Spirit, {});
    // Empty data adds no one and leaves the held Hero's attack at 5.
    store.AddCharData(Hero, {});

    EXPECT_THAT(idsOf(user.m_List_TotalUnit), ElementsAre(Hero));
    EXPECT_THAT(user.m_List_TotalSpirit, IsEmpty());
    EXPECT_EQ(store.FindUnitID(Hero)->m_character_final_attack, 5);
    EXPECT_FALSE(store.FindUnitID(Hero)->m_Belt);
    EXPECT_THAT(log, HasSubstr("wears equipment lost"));
}

TEST_F(Characters, ANewLineUpReleasesTheOldMembers) {
    logIn();
    // The key 11 is the slot and becomes the sort order. Hero is absent from the new line-up and
    // goes back to -1, but this answer does not clear m_Is_BattleMount, which stays set.
    applyHoldings(answerOf(R"({"team": {"pve": {"11": 1002}}})"), Holdings::LineUps);
    const auto hero = store.FindUnitID(Hero);
    EXPECT_THAT(idsOf(user.m_List_PlayerUnit), ElementsAre(Friend));
    EXPECT_EQ(store.FindUnitID(Friend)->m_Organization_SortOrder, 11);
    EXPECT_FALSE(hero->m_IsMount);
    EXPECT_EQ(hero->m_Organization_SortOrder, -1);
    EXPECT_TRUE(hero->m_Is_BattleMount);
}

// The story pairs in answer order, the league's, then the story members' slots in roster order; 777 is not held.
// The set pieces' count comes before them, and the account and the number of boards after, before the boards.
TEST_F(Characters, TheLineUpsLogEachHeldMemberAsItsPairIsRead) {
    logIn();
    // Hero is read at 2 and Friend at 0 for the story, then Hero at 0 for the league; the closing
    // 2 and 0 are the story slots again. The text is matched as one piece, so another line in
    // between would fail it.
    const std::string members =
                          "장비 조각 : 0\n편성 ID : 1001\n편성 Index : 2\n편성 ID : 1002\n편성 Index : 0\n"
                          "편성 ID : 1001\n편성 Index : 0\n2\n0\n",
                      account = "유저 id : " + maskedId(user.GetId()) + "\n보드수 :1\n쿼리 : ";
    EXPECT_THAT(log, HasSubstr(members));
    EXPECT_THAT(log, HasSubstr(account));
    EXPECT_LT(log.find(members), log.find(account));
    EXPECT_THAT(log, Not(HasSubstr("편성 ID : 777")));
}

// The login counts its set pieces before the characters are built, so before what a character logs of a piece it
// wears and the player does not hold.
TEST_F(Characters, TheLoginCountsItsSetPiecesBeforeTheCharactersAreBuilt) {
    applyHoldings(answerOf(R"({"equipPiece": {"300601": 4, "300602": 1},
        "character": [{"character_id": 1001, "character_equip_item": {"belt": {"server_id": "lost"}}}],
        "team": {"pve": {"0": 1001}}})"),
                  Holdings::All);
    // Two entries make the count 2; their amounts, 4 and 1, are not added up.
    const size_t pieces = log.find("장비 조각 : 2\n"),
                 worn = log.find("character 1001 wears equipment lost, which is not held\n"),
                 member = log.find("편성 ID : 1001\n편성 Index : 0\n");
    // npos is the largest value, so an absent member line would satisfy the last comparison; the
    // presence of the lines is therefore checked first.
    ASSERT_NE(pieces, std::string::npos);
    ASSERT_NE(worn, std::string::npos);
    ASSERT_NE(member, std::string::npos);
    EXPECT_LT(pieces, worn);
    EXPECT_LT(worn, member);
}

TEST_F(Characters, ABoardIsBuiltWithItsSlotsAndMarksItsSpirits) {
    logIn();
    const auto board = store.FindUnitID(Hero)->m_SpiritBoard;
    EXPECT_EQ(board->m_Type, "2");
    EXPECT_EQ(board->m_Rank, "sr");
    EXPECT_EQ(board->m_ref_Name, "31");
    EXPECT_EQ(board->m_Level, 3);
    EXPECT_EQ(board->m_Basic_Spirit_Gauge, 4);
    ASSERT_EQ(board->m_Array_Spirit_Slot_Base.size(), 2u);
    const auto& closed = *board->m_Array_Spirit_Slot_Base[0];
    // m_IsLock is true for a slot that is open and false for a closed one.
    EXPECT_FALSE(closed.m_IsLock);
    EXPECT_EQ(closed.m_Type, "sprit_skill_slot");
    EXPECT_THAT(closed.m_List_ConditionSlot, IsEmpty());
    const auto& open = *board->m_Array_Spirit_Slot_Base[1];
    EXPECT_TRUE(open.m_IsLock);
    EXPECT_EQ(open.m_Pos_Index, 5);
    EXPECT_THAT(open.m_List_ConditionSlot, ElementsAre(1));

    const auto card = store.FindSpiritID(Spirit);
    // Cards are keyed by the slot's number, which counts from 1, while the array counts from 0:
    // card 2 belongs to index 1.
    EXPECT_EQ(board->m_Dic_SpiritCard.get(2), card);
    EXPECT_EQ(card->m_SpiritBoard, board);
    EXPECT_EQ(card->m_MountUnit_ID, Hero);

    const auto slotQuery = [](int k) {
        return fmt::format(
            "SELECT refernce_spirit_base_slot_{0}_type_ID, Slot_PosIndex_{0} ,spirit_base_slot_{0}_"
            "condition_slot, (select const from const WHERE const_id IN (SELECT refernce_spirit_base_"
            "slot_{0}_type_ID from spirit_base where spirit_base_id = 2)) FROM spirit_base where "
            "spirit_base_id = 2\n",
            k);
    };
    EXPECT_THAT(log, HasSubstr("\n3\n" + slotQuery(1) + slotQuery(2))) << "one query for each slot, after the count";
    EXPECT_THAT(log,
                HasSubstr("쿼리 : select ( select spirit_summon_slot_value from spirit_base where spirit_base_id = "
                          "2 ),( select spirit_base_total_slot_value from spirit_base where spirit_base_id = 2 ), "
                          "(select refernce_spirit_base_grade_const_ID from spirit_base where spirit_base_id = 2), "
                          "(select spirit_string from spirit_base where spirit_base_id = 2) from spirit_base "
                          "limit 1\n"))
        << "the board's own query, as it runs";
}

TEST_F(Characters, BoardsAreAppendedReplacedOrAddedWhenNew) {
    using enum DataManager::BoardFiling;
    logIn();
    const auto entries = Json::parse(R"([
        {"spirit_server_id": "b2", "spirit_base_id": 2, "spirit_base_level": 8, "active_character": null},
        {"spirit_server_id": "b1", "spirit_base_id": 2, "spirit_base_level": 9, "active_character": null,
         "slot": {"1": {"open": true, "equip": null}, "2": {"open": true, "equip": 20001}}}])");
    // The level tells the boards apart: 3 is the held b1, 8 is b2 and 9 is the b1 of these
    // entries.
    const auto levelsAfter = [&](DataManager::BoardFiling filing) {
        store.Set_SpiritBoard(entries, filing);
        std::vector<int> levels;
        for (const auto& board : user.m_List_TotalSpiritBoard) levels.push_back(board->m_Level);
        return levels;
    };
    const auto card = store.FindSpiritID(Spirit);

    // AddNew files b2 and skips b1, which is held. After b2 is taken away again, ReplaceHeld does
    // the reverse: b1 is swapped and b2 is not added. Append files both without looking, so b1
    // stands twice.
    EXPECT_THAT(levelsAfter(AddNew), ElementsAre(3, 8));
    EXPECT_EQ(card->m_MountUnit_ID, Hero) << "a board that is not filed marks nothing";
    user.m_List_TotalSpiritBoard.pop_back();
    EXPECT_THAT(levelsAfter(ReplaceHeld), ElementsAre(9));
    // The new b1 has no wearer but holds the spirit in slot 2, so the card points at the new board
    // and its carrier changes from Hero to 0.
    EXPECT_FALSE(user.m_List_TotalSpiritBoard[0]->m_IsMount);
    EXPECT_EQ(card->m_SpiritBoard, user.m_List_TotalSpiritBoard[0]);
    EXPECT_EQ(card->m_MountUnit_ID, 0);
    EXPECT_THAT(levelsAfter(Append), ElementsAre(9, 8, 9));
}

TEST_F(Characters, ABoardIsWornWheneverItsWearerIsNotNull) {
    logIn();
    const auto card = store.FindSpiritID(Spirit);
    // Whether a board is worn depends on null and not on the number: wearer 0 counts as worn, with
    // 0 as its carrier.
    for (const auto& [wearer, worn, carrier] : {std::tuple{"null", false, 0}, {"0", true, 0}, {"1002", true, Friend}}) {
        user.m_List_TotalSpiritBoard.clear();
        const auto entries = Json::parse(fmt::format(R"([{{"spirit_server_id": "b1", "spirit_base_id": 2,
            "active_character": {}, "slot": {{"1": {{"open": true, "equip": null}},
                                              "2": {{"open": true, "equip": 20001}}}}}}])",
                                                     wearer));
        const auto board = store.Set_SpiritBoard(entries, DataManager::BoardFiling::Append).at(0);
        EXPECT_EQ(board->m_IsMount, worn) << wearer;
        EXPECT_EQ(board->m_MountUnit_ID, carrier) << wearer;
        EXPECT_EQ(card->m_MountUnit_ID, carrier) << wearer;
    }
}

TEST_F(Characters, ALoginWithoutBoardsStillPutsTheHeldBoardsOnTheirWearers) {
    logIn();
    const auto hero = store.FindUnitID(Hero);
    const auto board = hero->m_SpiritBoard;
    // The board stays in the user's list, but Hero now points at a blank one and the cards are
    // gone from it, so the links can only come back through the calls under test.
    hero->m_SpiritBoard = std::make_shared<SpiritBoard>();
    board->m_Dic_SpiritCard.clear();
    applyHoldings(answerOf(R"({"spiritBoard": []})"), Holdings::NewBoards);
    EXPECT_NE(hero->m_SpiritBoard, board) << "only a login puts back what it did not bring";

    // The answer is the same as before, so the relinking comes from Holdings::All alone.
    applyHoldings(answerOf(R"({"spiritBoard": []})"), Holdings::All);
    EXPECT_EQ(hero->m_SpiritBoard, board);
    EXPECT_EQ(board->m_Dic_SpiritCard.get(2), store.FindSpiritID(Spirit));
}

TEST_F(Characters, EveryShippedCharacterBuildsWithItsNameAndSkills) {
    store.setDatabase(Database(shareFolder() / "content/DB.sqlite"));
    const auto ids = masterDb().column<int>("SELECT character_ID FROM character");
    // An empty catalogue would let the loop pass without checking a single character.
    ASSERT_FALSE(ids.empty());
    for (const int id : ids) {
        const auto unit = store.Unit_Create(Unit::Team::PLAYER, id, true);
        // A name that parses as a number is a text id for which no text was found.
        EXPECT_FALSE(unit->m_character_name.empty() || tryParseInt(unit->m_character_name)) << id;
        EXPECT_FALSE(unit->m_List_Active_Skill.empty()) << id;
        for (const auto& skill : unit->m_List_Skill) EXPECT_NE(skill->m_Name, "") << id << ": " << skill->m_ID;
    }
}

}  // namespace
