/*
 * Checks how server records and master rows become the equipment, jewels and texts that the game
 * holds and shows. JSON is parsed into equipment records, which `store` joins with rows of the
 * master database and files in the dictionaries of `user`; the tests read those back, or the texts
 * that the look-ups return. Tests built on the sample game share its store, user, master and log,
 * so rows are inserted before the call that must read them, and tests that use the sword `e1` log
 * in first. One test swaps in the shipped master and goes through its rows.
 */
#include "engine/platform/files.h"
#include "engine/widgets/text.h"
#include "tests/data/sample_game.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

using Items = SampleGame;

// Starts from JSON text so that a test can state null, absent and mistyped fields, which a record
// built in C++ could not hold.
std::vector<EquipItem_server> equipment(std::string_view json) { return readEquipmentList(Json::parse(json)); }

// Writes a socket as its open flag, server id and item id. An empty server id leaves two spaces in
// a row, so an open socket without a jewel reads "True  0".
std::vector<std::string> shownSockets(const EquipItem_server& equipment) {
    std::vector<std::string> shown;
    for (const auto& each : equipment.m_JewelSlot)
        shown.push_back(concat(each.open, " ", each.equip_server_id, " ", each.item_id));
    return shown;
}

TEST(JewelSockets, AnIncompleteJewelLeavesItsSocketEmpty) {
    // One bad half empties the whole jewel: item id "x" is no number, so server id "a" is dropped
    // with it. The large ids sit at the edges of 32 bits: 2147483647 and -2147483648 are kept,
    // 2147483648 is one too many, and 4294967297 would turn into 1 if its upper bits were cut off.
    const auto pieces = equipment(R"([{"jewelSlot": {
        "1": {"open": true, "equip": {"server_id": 42, "item_id": "7"}},
        "2": {"open": true, "equip": null},
        "3": {"open": true, "equip": {"server_id": "a", "item_id": "x"}}}},
        {"jewelSlot": {
        "1": {"open": true, "equip": {"server_id": "b", "item_id": 4294967297}},
        "2": {"open": true, "equip": {"server_id": "c", "item_id": "2147483647"}},
        "3": {"open": true, "equip": {"server_id": "d", "item_id": "2147483648"}},
        "4": {"open": false, "equip": {"server_id": "e", "item_id": -2147483648}}}}])");
    // The first piece names three sockets and still gets four; the one left out is closed and
    // empty.
    EXPECT_THAT(shownSockets(pieces.at(0)), ElementsAre("True 42 7", "True  0", "True  0", "False  0"));
    // The fourth socket is closed and keeps its jewel all the same: the open flag and the jewel
    // are read independently.
    EXPECT_THAT(shownSockets(pieces.at(1)),
                ElementsAre("True  0", "True c 2147483647", "True  0", "False e -2147483648"))
        << "an item id is a 32-bit integer or none";
}

TEST_F(Items, APieceTakesItsMasterRowsAndItsServerRecord) {
    logIn();
    const auto sword = user.m_Dic_Equipment.at("e1");
    // The name is the id of a text row, held as a string, and not the text itself. The display
    // test below adds row 21 as "Sword".
    EXPECT_EQ(sword->m_Name, "21");
    EXPECT_EQ(sword->m_Type, "normal_equip");
    EXPECT_EQ(sword->equipment_level, "3");
    EXPECT_EQ(sword->item_sell_value, 40);
    EXPECT_EQ(sword->m_Level, 4);
    EXPECT_TRUE(sword->m_IsMount);
    // Compares pointers: the socket refers to the same jewel group as the dictionary, so a change
    // to the group shows in the socket too.
    EXPECT_EQ(sword->m_Jewel_Slot[0].m_Jewel, user.m_Dic_Jewel.at(Ruby));

    // Counted after the login, which has already built a piece of kind 5001. The second piece of
    // that kind must be made without another query.
    const auto queries = masterDb().queryCount();
    store.Set_Equipment(equipment(R"([{"item_id": 5001, "server_id": "e2"}])"));
    EXPECT_EQ(masterDb().queryCount(), queries);
    const auto bare = user.m_Dic_Equipment.at("e2");
    // Each piece needs a stats object of its own; with a shared one, a refresh of one sword would
    // change the other.
    EXPECT_NE(bare->m_Equipment_Stats, sword->m_Equipment_Stats);
    // A record without "jewelSlot" still gives four sockets, numbered from 0 and closed.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bare->m_Jewel_Slot[i].m_Index, i);
        EXPECT_FALSE(bare->m_Jewel_Slot[i].mIs_Open);
    }
    store.Equip_Remove("e2");
    EXPECT_THAT(user.m_Dic_Equipment.keys(), ElementsAre("e1"));
}

TEST_F(Items, SocketedJewelsCountOnceAfterEveryKindOfRefresh) {
    logIn();
    const auto sword = user.m_Dic_Equipment.at("e1");
    // A reference into the stats object, read again after each refresh below. It follows the new
    // values because a refresh writes into that object; one that put a new object in its place
    // would leave this reference behind.
    const auto& strength = sword->m_Equipment_Stats->m_character_base_strength;
    // The socketed jewel adds 10 to whatever the server sends: 1 + 10 = 11 here, then 2 + 10 = 12.
    // A refresh that added to the former total would give 11 + 2 + 10 = 23 the second time.
    store.Set_Equipment_Stats(sword, {.character_base_strength = 1});
    EXPECT_EQ(strength, 11);
    store.Set_Equipment(equipment(R"([{"item_id": 5001, "server_id": "e1", "character_base_strength": 2}])"));
    EXPECT_EQ(strength, 12);
    // The record before this one had no "jewelSlot" and the jewel went on counting. Here the
    // socket is named with a null jewel, which takes it out, so the server's 3 stands alone.
    store.Set_Equipment(equipment(R"([{"item_id": 5001, "server_id": "e1", "character_base_strength": 3,
                                       "jewelSlot": {"1": {"open": true, "equip": null}}}])"));
    EXPECT_EQ(strength, 3);
    // The hero's slot must still point at the object in the dictionary, so a refresh may not
    // replace the piece with a new one.
    EXPECT_EQ(store.FindUnitID(Hero)->m_Top, user.m_Dic_Equipment.at("e1"));
}

TEST_F(Items, UnknownKindsAreSkippedWithAWarning) {
    // No master row has id 4. The unknown entry comes first in both lists, which shows that
    // skipping it does not end the loop over the rest.
    store.Set_Jewel({{.item_id = 4, .server_id = "x"}, {.item_id = Ruby, .server_id = "j"}});
    // Three reasons to drop something: a kind without a master row, an empty server id, and a
    // socketed jewel without a master row. The last costs the piece its jewel but neither the
    // piece nor the open socket.
    store.Set_Equipment(equipment(R"([{"item_id": 4, "server_id": "a"}, {"item_id": 5001, "server_id": ""},
        {"item_id": 5001, "server_id": "b",
         "jewelSlot": {"1": {"open": true, "equip": {"server_id": "x", "item_id": 4}}}}])"));
    EXPECT_THAT(user.m_Dic_Jewel.keys(), ElementsAre(Ruby));
    EXPECT_THAT(user.m_Dic_Equipment.keys(), ElementsAre("b"));
    EXPECT_TRUE(user.m_Dic_Equipment.at("b")->m_Jewel_Slot[0].mIs_Open);
    EXPECT_FALSE(user.m_Dic_Equipment.at("b")->m_Jewel_Slot[0].m_Jewel);
    EXPECT_THAT(log, HasSubstr("jewel 4 is not in the master database"));
    // The ids looked up are logged in list order, a repeated one twice.
    store.Set_Equipment(equipment(R"([{"item_id": 9, "server_id": "c"}, {"item_id": 4, "server_id": "d"},
                                      {"item_id": 9, "server_id": "e"}])"));
    EXPECT_THAT(log, HasSubstr("sq: 1902 : '9','4','9'"));
}

TEST_F(Items, JewelsMergeIntoTheirGroups) {
    logIn();
    // Held from before both calls, so the counts below change only if the group is updated in
    // place.
    const auto group = user.m_Dic_Jewel.at(Ruby);
    EXPECT_EQ(group->m_Level, 2);
    EXPECT_EQ(group->freeCount(), 1);
    const std::vector<Item_server> takenOut{{.item_id = Ruby, .server_id = "j1"}};
    // The same record is given to both calls: as an item of kind "jewel" it leaves the free count
    // at 1, and only `Set_Jewel` raises it to 2.
    store.Set_Item(takenOut, "jewel");
    EXPECT_EQ(group->freeCount(), 1);
    store.Set_Jewel(takenOut);
    EXPECT_EQ(group->freeCount(), 2);
}

TEST_F(Items, AJewelsTypeChoosesItsStat) {
    // Types 50 to 62 carry a stat. 49 and 63 lie just outside and stay empty, although their rows
    // link to the same skill row 900 that gives the others their 10.
    const std::pair<int, Add_Stats> cases[]{{49, {}},
                                            {53, {.m_character_base_agility = 10}},
                                            {54, {.m_character_base_attack = 10}},
                                            {58, {.m_character_critical_probablility_resistance = 10}},
                                            {59, {.m_character_attack_hit = 10}},
                                            {62, {.m_character_guard_defence = 10}},
                                            {63, {}}};
    for (const auto& [type, stats] : cases) {
        insert("item", {{"item_id", type}, {"item_type_id", type}, {"item_link_value", 900}});
        store.Set_Jewel({{.item_id = type, .server_id = "j"}});
        EXPECT_EQ(*user.m_Dic_Jewel.at(type)->m_Equipment_Stats, stats) << type;
    }
}

TEST_F(Items, DisplayRecordsComeFromTheChosenTableAndColumns) {
    addText("string_text", 21, "Sword");
    // The master writes a line break as the two characters "/n"; the description turns them into a
    // real newline.
    addText("string_text", 22, "Sharp./nHeavy.");
    const auto full = store.equipmentInfo(Sword);
    EXPECT_EQ(full->equipment_level, "3");
    EXPECT_EQ(itemName(*full, RepeatedRow::Last), "Sword");
    EXPECT_EQ(itemDescription(*full, RepeatedRow::Last), "Sharp.\nHeavy.");

    // The same id 5001 read as a brief record: a plain item and not an `Equipment`, with its text
    // id filled but the sell value left at 0, although the login test reads 40 from the master.
    const auto brief = store.Get_ItemInfo("5001", false, false);
    EXPECT_FALSE(std::dynamic_pointer_cast<Equipment>(brief));
    EXPECT_EQ(brief->item_text, 22);
    EXPECT_EQ(brief->item_sell_value, 0);

    // The ids may be a list, and 4, which has no row, is passed over. Where nothing is found, or
    // the text is no list of numbers, the result is a record with id 0 and not null.
    EXPECT_EQ(store.Get_ItemInfo("4,6001", true, false)->m_ID, Ruby);
    EXPECT_EQ(store.Get_ItemInfo("6001", true, true)->m_ID, 0);
    EXPECT_EQ(store.Get_ItemInfo("4) OR (1", true, false)->m_ID, 0);

    // Both rows use id 7, so the second look-up must see the new row and not repeat the 12 it read
    // before. An empty text counts as 0.
    for (const auto& [text, number] : {std::pair{"12", 12}, {"", 0}}) {
        insert("item", {{"item_id", 7}, {"item_type_sub_value_1", text}});
        EXPECT_EQ(store.itemInfo(7)->m_Item_type_sub_value_1, number) << text;
    }
}

TEST_F(Items, OnlyWholeNumberTextsReadAsNumbers) {
    // None of these may be cut down to its leading digits: "1.5" must not pass for 1, nor
    // "3/2/500" for 3.
    for (const char* text : {"1.5", "3/2/500", "many"}) {
        insert("item", {{"item_id", 7}, {"item_type_sub_value_1", text}});
        EXPECT_THROW(store.Set_Item({{.item_id = 7}}, "jewel"), DatabaseError) << text;
        // The display look-up is lenient where `Set_Item` is strict: the same row gives 0 here and
        // an error there.
        EXPECT_EQ(store.itemInfo(7)->m_Item_type_sub_value_1, 0) << text;
        // Ruby's amount comes from skill row 900, so a bad text there stops the jewel from being
        // built.
        insert("devide_skill", {{"devide_skill_id", 900}, {"devide_skill_option_value_1", text}});
        EXPECT_THROW(store.Set_Jewel({{.item_id = Ruby, .server_id = "j"}}), DatabaseError) << text;
    }
}

TEST_F(Items, EveryShippedItemBuildsWithItsTexts) {
    store.setDatabase(Database(shareFolder() / "content/DB.sqlite"));
    const auto idsFrom = [](std::string_view query) {
        const auto ids = masterDb().column<int>(query);
        // Without this check a query that finds no rows would let its loop pass without testing
        // anything.
        EXPECT_FALSE(ids.empty()) << query;
        return ids;
    };
    for (const int id : idsFrom("SELECT item_id FROM item"))
        EXPECT_NE(itemName(*store.itemInfo(id), RepeatedRow::Last), "") << id;
    for (const int id : idsFrom("SELECT item_id FROM item WHERE item_type_id BETWEEN 50 AND 62")) {
        store.Set_Jewel({{.item_id = id, .server_id = "j"}});
        EXPECT_NE(*user.m_Dic_Jewel.at(id)->m_Equipment_Stats, Add_Stats()) << id;
    }
    for (const int id : idsFrom("SELECT equipment_id FROM equipment")) {
        store.Set_Equipment({{.item_id = id, .server_id = std::to_string(id)}});
        EXPECT_NE(user.m_Dic_Equipment.at(std::to_string(id))->m_Type, "") << id;
    }
    for (const int id : idsFrom("SELECT equipment_id FROM equipment WHERE equipment_set_skill > 0")) {
        std::vector<std::string> lines;
        store.Get_Set_Item_Info(id, lines, 1);
        // A set gives at least its name and one tier.
        EXPECT_GE(lines.size(), 2u) << id;
        // A line ending in "Set " is a tier whose skill text is missing, as in "2 Set " instead of
        // "2 Set Attack +6"; a brace is a placeholder left unfilled.
        for (const auto& line : lines)
            EXPECT_FALSE(line.empty() || line.ends_with("Set ") || line.find('{') != line.npos) << id;
    }
}

class SkillTexts : public SampleGame {
protected:
    SkillTexts() {
        addText("string_skill", 1, "Title {0}");
        addText("string_skill", 2, "Attack +{0}");
        user.m_Info.user_level = 20;
    }

    // Writes skill 5 with a base value of 500 and the given selector. Called again with another
    // selector, the skill must be shown by the new one.
    static void setSelector(std::string_view selector) {
        insert("devide_skill", {{"devide_skill_id", 5},
                                {"devide_skill_sid_skill_name_id", 1},
                                {"devide_skill_sid_skill_desc_id", 2},
                                {"devide_skill_option_value_1", 500},
                                {"devide_skill_level_up_point_option_value_1", 100},
                                {"refernce_devide_skill_sid_skill_desc_id_value_1", selector}});
    }
};

TEST_F(SkillTexts, TheSelectorChoosesHowTheValueIsShown) {
    // At level 10 the 500 has grown to 550. The selector ending in \1 shows it whole; the next
    // three show a hundredth, 5.5 cut to 5; "3/7" gives no text at all. The doubled backslash is a
    // single one in the string.
    const std::pair<const char*, const char*> cases[]{
        {"1201\\1", "Attack +550"}, {"1201\\0", "Attack +5"}, {"0", "Attack +5"}, {"x/15", "Attack +5"}, {"3/7", ""}};
    for (const auto& [selector, text] : cases) {
        setSelector(selector);
        EXPECT_EQ(store.GetgItemEquipSkillInfo(5, 10), text) << selector;
    }
    setSelector("1201\\1");
    // Level 0 does not mean the bare 500: the title shows 600, which the growth of 50 per ten
    // levels reaches at 20, the user level set in the constructor.
    EXPECT_EQ(store.GetgItemEquipSkillTitle(5, 0), "Title 600");
    EXPECT_EQ(store.GetgItemEquipSkillTitle(0, 1), "");
    EXPECT_EQ(store.GetgItemEquipSkillTitle(6, 1), "");
    EXPECT_THAT(log, HasSubstr("skill 6 has no name text"));
}

TEST_F(SkillTexts, ASetListsItsNameAndItsTiersInOrder) {
    setSelector("0");
    addText("string_skill", 3, "Dawn");
    // Inserted in the order 4, 2 so that the list below can come out as 2, 4 only by sorting on
    // the number of pieces.
    for (const int pieces : {4, 2}) {
        insert("equipment_set", {{"equipment_set", 9},
                                 {"equipment_set_skill_min_value", pieces},
                                 {"equipment_set_sid_item_name_ID", 3},
                                 {"equipment_set_skill_1", 5}});
    }
    std::vector<std::string> lines;
    // The sword belongs to no set yet, so the list stays as it was.
    store.Get_Set_Item_Info(Sword, lines, 0);
    EXPECT_THAT(lines, IsEmpty());
    masterDb().execute("UPDATE equipment SET equipment_set_skill = 9");
    store.Get_Set_Item_Info(Sword, lines, 0);
    EXPECT_THAT(lines, ElementsAre("Dawn", "2 Set Attack +6", "4 Set Attack +6"));

    // Each reference now names a table that does not exist, ending in an SQL comment mark. Put
    // into a query unquoted, such a name would still read the old table; both calls must fail
    // instead.
    masterDb().execute("UPDATE index_column SET _index_name = _index_name || ' --'");
    EXPECT_THROW(store.Get_Set_Item_Info(Sword, lines, 0), DatabaseError);
    EXPECT_THROW(store.GetgItemEquipSkillInfo(5, 1), DatabaseError);
}

TEST_F(SkillTexts, ASetTakesItsNameFromTheFirstTierThatHasOne) {
    setSelector("0");
    addText("string_skill", 3, "Dawn");
    masterDb().execute("UPDATE equipment SET equipment_set_skill = 9");
    // Name 4 has no text row and 3 is "Dawn", so the name has to come from the second tier.
    for (const auto& [pieces, name] : {std::pair{2, 4}, {4, 3}, {6, 4}}) {
        insert("equipment_set", {{"equipment_set", 9},
                                 {"equipment_set_skill_min_value", pieces},
                                 {"equipment_set_sid_item_name_ID", name},
                                 {"equipment_set_skill_1", 5}});
    }
    std::vector<std::string> lines;
    store.Get_Set_Item_Info(Sword, lines, 0);
    EXPECT_THAT(lines, ElementsAre("Dawn", "2 Set Attack +6", "4 Set Attack +6", "6 Set Attack +6"));

    masterDb().execute("UPDATE equipment_set SET equipment_set_sid_item_name_ID = 4");
    // Lines are added after what the list already holds. With no name in any tier, an empty line
    // keeps the name's place ahead of the tiers.
    lines = {"kept"};
    store.Get_Set_Item_Info(Sword, lines, 0);
    EXPECT_THAT(lines, ElementsAre("kept", "", "2 Set Attack +6", "4 Set Attack +6", "6 Set Attack +6"));
}

// The downloaded tables need not keep their ids unique. The set and skill texts keep the first row of an id; the
// shared look-ups keep the last.
TEST_F(SkillTexts, RepeatedRowsGiveTheEquipmentTextsTheirFirst) {
    // Has to come before the inserts below, which give these two tables a second row for an id
    // they already hold.
    letRowsRepeat({"index_column", "string_skill"});
    setSelector("1201\\1");
    addText("string_skill", 3, "Dawn");
    addText("string_skill", 3, "Dusk");
    addText("string_skill", 1, "Other {0}");
    // This row and the next repeat references 1400 and 1903 with a column "x". The set texts still
    // come out right, so they were not looked up through the later rows.
    insert("index_column", {{"table_index_id", 1400}, {"_index_name", "equipment"}, {"table_index_column_name", "x"}});
    insert("index_column",
           {{"table_index_id", 1903}, {"_index_name", "string_text"}, {"table_index_column_name", "x"}});
    insert("equipment_set", {{"equipment_set", 9},
                             {"equipment_set_skill_min_value", 2},
                             {"equipment_set_sid_item_name_ID", 3},
                             {"equipment_set_skill_1", 5}});
    masterDb().execute("UPDATE equipment SET equipment_set_skill = 9");

    std::vector<std::string> lines;
    store.Get_Set_Item_Info(Sword, lines, 10);
    EXPECT_THAT(lines, ElementsAre("Dawn", "2 Set Attack +550"));
    EXPECT_EQ(store.GetgItemEquipSkillTitle(5, 10), "Title 550");
    EXPECT_EQ(store.Get_Set_Item_SkillName(3), "Dawn");

    EXPECT_EQ(findText("string_skill", 3, RepeatedRow::Last), "Dusk");
    EXPECT_EQ(findIndexColumn(1903, RepeatedRow::Last)->table, "string_text");
}

class StatLines : public SampleGame {
protected:
    StatLines() {
        addText("string_ui", 713, "HP");
        addText("string_ui", "1506_a", "Evasion");
        addText("string_ui", 804, "Strength");
        for (int i = 0; i < 10; ++i) {
            lines.push_back(Node::create("line"));
            names.push_back(Node::create("name", lines.back())->add<Text>());
            values.push_back(Node::create("value", lines.back())->add<Text>());
        }
    }

    // Lists the active lines with their index, so a gap or a line left over from an earlier call
    // shows in the result.
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i]->activeSelf()) texts.push_back(concat(i, " ", names[i]->text(), " ", values[i]->text()));
        }
        return texts;
    }

    DataManager::Labels names, values;
    DataManager::Nodes lines, boxes{Node::create("box")};
};

TEST_F(StatLines, NonZeroStatsFillTheLinesFromTheTop) {
    const auto piece = std::make_shared<Equipment>();
    *piece->m_Equipment_Stats = {
        .m_character_base_hp = 1500, .m_character_guard_probablility = 9, .m_character_attack_evasion = 12};
    // The piece has hit points, guard and evasion but no strength. `Equip_Add_Stats` lists none of
    // the three, so no line is filled.
    store.Equip_Add_Stats(piece, names, values, lines, boxes);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_FALSE(boxes[0]->activeSelf());

    store.Equip_Base_Stats(piece, names, values, lines, boxes);
    EXPECT_THAT(shown(), ElementsAre("0 HP 1,500", "1 Evasion 12"));
    // 12.6 is shown rounded, as 13. It takes the top line, and the second line that the base stats
    // filled must be hidden again.
    piece->m_Equipment_Stats->m_character_base_strength = 12.6;
    store.Equip_Add_Stats(piece, names, values, lines, boxes);
    EXPECT_THAT(shown(), ElementsAre("0 Strength 13"));

    // The box stands for a missing piece, not for an empty list: it appears for null, and stayed
    // hidden in the first call above, where a piece was given but no line was filled.
    store.Equip_Set_Stats(nullptr, names, values, lines, boxes);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_TRUE(boxes[0]->activeSelf());
    store.Equip_Set_Stats(piece, names, values, lines, boxes);
    EXPECT_FALSE(boxes[0]->activeSelf());
}

}  // namespace
