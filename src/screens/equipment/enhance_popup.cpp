/*
 * Previews and requests the strengthening of a piece, by one level or by ManyLevels at once.
 * SetItem comes first: it stores the piece and fills the current figures, from which SetNextStats
 * works out the next ones, while SetPreViewMaterial adds up the two costs from the master. enhance
 * checks a cost and the account level and then sends the request. Equip_upgradeRes takes in the
 * answer and runs the same steps again, so the popup is ready for the next level.
 */
#include "screens/equipment/enhance_popup.h"

#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master_reads.h"
#include "engine/core/strings.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/equipment/answers.h"
#include "screens/equipment/equip_popup.h"
#include "screens/equipment/equipment_views.h"
#include "screens/team/team_ui.h"
#include "ui/buy_resource_popup.h"
#include "ui/item_icons.h"
#include "ui/popup.h"
#include "ui/texts.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"equipment_strengthen_material",
     "equipment_strengthen_equipment_material_Lv equipment_material_money_ID equipment_material_ID_1 "
     "equipment_material_ID_2 equipment_material_ID_3 equipment_material_ID_4 equipment_material_ID_5 "
     "equipment_material_ID_6 equipment_material_ID_7 equipment_material_ID_8 equipment_material_ID_9 "
     "equipment_material_ID_10 equipment_material_ID_value_1 equipment_material_ID_value_2 "
     "equipment_material_ID_value_3 equipment_material_ID_value_4 equipment_material_ID_value_5 "
     "equipment_material_ID_value_6 equipment_material_ID_value_7 equipment_material_ID_value_8 "
     "equipment_material_ID_value_9 equipment_material_ID_value_10"},
    {"equipment_strengthen_point",
     "refernce_equipment_strengthen_type_group_ID equipment_strengthen_level equipment_strengthen_grade_d_up_point "
     "equipment_strengthen_grade_c_up_point equipment_strengthen_grade_b_up_point "
     "equipment_strengthen_grade_a_up_point equipment_strengthen_grade_s_up_point "
     "equipment_strengthen_grade_r_up_point equipment_strengthen_grade_sr_up_point "
     "equipment_strengthen_grade_ssr_up_point"},
}};

}  // namespace

REGISTER_COMPONENT(Equip_Up_Popup, UI_base, m_Title_Text, m_Power_Text, m_Level_Text, m_Preview_Up_0_Text,
                   m_Preview_Up_1_Text, m_Up_0_Text, m_Up_1_Text, m_Material_Title_Text, m_Property_Text, m_Equip_Name,
                   m_Power, m_Level, m_Next_Power, m_Next_Level, m_Property, m_Price_0, m_Price_1, m_Base_Stats_Text,
                   m_Base_Stats, m_Next_Base_Stats, m_Material_Count, m_Base_Stats_Obj, m_Base_Box_Obj, m_Material_Icon,
                   m_Material_Line, m_Equip_Img, m_Equip_Line, m_Array_Btn, m_TeamUI, m_Popup_Base, Preview_Up,
                   OnClick_Preview_Up, OnClick_Up_0, OnClick_Up_1);

namespace {

// Counts the numbered pairs of id and value columns. A higher number would read columns that the
// list in ReadsHere doesn't name.
constexpr int MaterialColumns = 10;
constexpr int AboveAccountLevelNotice = 702;

/// Hit and evasion are not among them; they do not weigh in the power either.
constexpr std::array GrowingStats{&Add_Stats::m_character_base_attack,
                                  &Add_Stats::m_character_base_defense,
                                  &Add_Stats::m_character_base_hp,
                                  &Add_Stats::m_character_critical_attack,
                                  &Add_Stats::m_character_critical_attack_defense,
                                  &Add_Stats::m_character_critical_probablility,
                                  &Add_Stats::m_character_critical_probablility_resistance,
                                  &Add_Stats::m_character_guard_defence,
                                  &Add_Stats::m_character_guard_piercing,
                                  &Add_Stats::m_character_guard_probablility};

// Takes the commas out before parsing, so "12,500" gives 12500. It serves the master's money
// column as well as figures read back from labels.
int64_t readGrouped(std::string_view text) { return Cell(replaceAll(text, ",", "")).asLong(); }

// Adds to what the cost already holds, so one call gives the price of a level and a call per row
// gives that of several. The cost must start out empty. An item id of 0 marks an unused slot and
// is skipped.
void addLevelCost(Item_Material& cost, const Row& level) {
    cost.m_Game_money += readGrouped(level["equipment_material_money_ID"].asString());
    for (int slot = 1; slot <= MaterialColumns; ++slot) {
        const int itemId = level[fmt::format("equipment_material_ID_{}", slot)];
        if (itemId != 0) cost.SetItem_Material(itemId, level[fmt::format("equipment_material_ID_value_{}", slot)]);
    }
}

/// What the next levels add to each stat that the piece has.
int64_t upPoints(const Equipment& piece, int levels) {
    // The grade is part of a column name, which SQL can't take as a bound parameter, so it is
    // formatted into the query. Lower case matches the names, as in
    // equipment_strengthen_grade_ssr_up_point. Without a grade there is no such column, and the
    // points are 0.
    const std::string grade = toLower(gradeLetter(piece));
    if (grade.empty()) return 0;
    const auto query = fmt::format(
        "SELECT SUM(equipment_strengthen_grade_{}_up_point) FROM equipment_strengthen_point "
        "WHERE refernce_equipment_strengthen_type_group_ID = ? AND equipment_strengthen_level BETWEEN ? AND ?",
        grade);
    // BETWEEN includes both ends: a piece at level 7 with 3 levels to go sums the rows 8, 9 and
    // 10, leaving out the level it already has. SUM over no rows is NULL in SQL, which is why
    // there is a fallback to 0.
    return masterDb()
        .scalar<int64_t>(query, piece.equipment_strengthen_point_ID, piece.m_Level + 1, piece.m_Level + levels)
        .value_or(0);
}

int64_t powerAfter(const Equipment& piece, int64_t points) {
    const auto preview = std::make_shared<Equipment>();
    // Copies the values into the preview's own stats and binds the reference to those, so the
    // additions below don't touch the held piece.
    Add_Stats& stats = *preview->m_Equipment_Stats = *piece.m_Equipment_Stats;
    for (const auto stat : GrowingStats) {
        // A stat of 0 is one the piece doesn't have, and it must stay 0. With 30 points an attack
        // of 200 becomes 230, while a guard of 0 adds nothing to the power.
        if (stats.*stat != 0) stats.*stat += points;
    }
    return dataManager().Get_Equip_Power(preview);
}

}  // namespace

void Equip_Up_Popup::Init() {
    SetText();
    Btn_Enabled();
    // SetNextStats takes a visible line for a stat that the piece has, so lines of an earlier
    // piece must not stay on. Init therefore goes before SetItem; after it, it would hide the
    // lines just filled and no next value would be written.
    for (const auto& line : m_Base_Stats_Obj) line->setActive(false);
}

// The captions are read as one row of sub-queries: of a repeated id the first row counts.
void Equip_Up_Popup::SetText() {
    constexpr RepeatedRow First = RepeatedRow::First;
    setTexts("string_ui",
             {{920, m_Title_Text},
              {922, m_Preview_Up_0_Text},
              {923, m_Preview_Up_1_Text},
              {710, m_Power_Text},
              {922, m_Up_0_Text},
              {923, m_Up_1_Text},
              {915, m_Material_Title_Text}},
             First);
    // The captions are templates, and here they stand without a figure: the placeholder is cut
    // out, and in the level caption the dot before it too, so "Lv.{0}" would become "Lv".
    setText(m_Property_Text, replaceAll(masterText("string_ui", 994, First), "{0}", ""));
    setText(m_Level_Text, replaceAll(masterText("string_ui", 900, First), ".{0}", ""));
    showGold();
}

void Equip_Up_Popup::showGold() { m_Property->setText(grouped(heldCurrency(GoldConst))); }

void Equip_Up_Popup::SetItem(const EquipmentPtr& equipment) {
    m_Equipment = equipment;
    showName(m_Equip_Name, *equipment, RepeatedRow::Last);
    dataManager().Equip_Base_Stats(equipment, m_Base_Stats_Text, m_Base_Stats, m_Base_Stats_Obj, m_Base_Box_Obj);
    m_Power->setText(grouped(dataManager().Get_Equip_Power(equipment)));
    m_Level->setText(toText(equipment->m_Level));
    showIconAndFrame(m_Equip_Img, m_Equip_Line, *equipment);
}

void Equip_Up_Popup::SetNextStats(int Index) {
    // Kept so that Equip_upgradeRes can show the same preview again, one level or many, for the
    // piece's new level.
    m_Up_Index = Index;
    const int levels = Index == 0 ? 1 : ManyLevels;
    const int64_t points = upPoints(*m_Equipment, levels);
    for (size_t line = 0; line < m_Base_Stats_Obj.size(); ++line) {
        if (!m_Base_Stats_Obj[line]->activeSelf()) continue;
        // The current value is read back from its label, so SetItem must have filled it for this
        // piece. Each visible line gains the same points: "1,250" with 40 points gives 1290.
        m_Next_Base_Stats.at(line)->setText(grouped(readGrouped(m_Base_Stats.at(line)->text()) + points));
    }
    m_Next_Level->setText(toText(m_Equipment->m_Level + levels));
    m_Next_Power->setText(grouped(powerAfter(*m_Equipment, points)));
}

void Equip_Up_Popup::SetPreViewMaterial() {
    // One query serves both costs, and the order by level makes its first row the next level. Near
    // the top fewer than ManyLevels rows come back and the larger cost covers just those; with no
    // rows both costs stay 0.
    const auto levels = masterDb().query(
        "SELECT * FROM equipment_strengthen_material WHERE equipment_strengthen_equipment_material_Lv BETWEEN ? AND ? "
        "ORDER BY equipment_strengthen_equipment_material_Lv",
        m_Equipment->m_Level + 1, m_Equipment->m_Level + ManyLevels);
    // addLevelCost only adds, so without this reset the costs of the previous level or piece would
    // remain in the sums.
    item_Material = {};
    if (!levels.empty()) addLevelCost(item_Material[0], levels.front());
    for (const Row& level : levels) addLevelCost(item_Material[1], level);
    m_Price_0->setText(grouped(item_Material[0].m_Game_money));
    m_Price_1->setText(grouped(item_Material[1].m_Game_money));

    // Every slot is cleared first, because the next level may need fewer materials than the last
    // one shown.
    for (const auto& frame : m_Material_Line) showGradeFrame(frame);
    for (const auto& icon : m_Material_Icon) icon->setActive(false);
    for (const auto& count : m_Material_Count) count->setActive(false);
    size_t slot = 0;
    // The slots show the materials for a single level; of the larger cost only the gold is
    // displayed.
    for (const auto& [itemId, needed] : item_Material[0].m_Material) showMaterial(slot++, itemId, needed);
}

void Equip_Up_Popup::showMaterial(size_t slot, int itemId, int needed) {
    const ItemPtr item = dataManager().Get_ItemInfo(toText(itemId), false, false);
    // Without an icon the slot keeps its cleared look, with the count hidden.
    if (!showItemIcon(m_Material_Icon.at(slot), *item)) return;
    // An item that isn't among the consumables counts as "0", so the label still reads as held /
    // needed.
    m_Material_Count.at(slot)->setText(concat(userData().m_Dic_consume_item.get(toText(itemId), "0"), " / ", needed));
    m_Material_Count.at(slot)->setActive(true);
    showGradeFrame(m_Material_Line.at(slot), item->m_Icon_Grade_Path);
}

void Equip_Up_Popup::Open() {
    UI_base::Open();
    m_Popup_Base->Set_Open();
}

void Equip_Up_Popup::OnClick_Close() { m_Popup_Base->Set_Close(); }

void Equip_Up_Popup::Btn_Enabled() {
    for (const auto& button : m_Array_Btn) button->setInteractable(true);
}

void Equip_Up_Popup::Btn_Disabled() {
    for (const auto& button : m_Array_Btn) button->setInteractable(false);
}

// The materials and the highest level are the server's to check.
void Equip_Up_Popup::enhance(const Item_Material& cost, int levels) {
    // Gold is checked before the level, and either refusal returns before the buttons are
    // disabled, so they stay usable.
    if (!Buy_Resource_Popup::Check_Const_ResourcePopup(GoldConst, cost.m_Game_money)) return;
    // The level that would be reached may equal the account level but not pass it: at account
    // level 20 a piece at 18 can gain 2 levels, while 3 bring up the notice.
    if (userData().m_Info.user_level < m_Equipment->m_Level + levels) {
        return Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(AboveAccountLevelNotice);
    }
    // Disabled before sending, so that a second press can't send another request while this one
    // runs. The refused handler turns the buttons on again, or Init does once the answer is in.
    Btn_Disabled();
    Equip_upgradeReq(levels);
}

void Equip_Up_Popup::Equip_upgradeReq(int Count) {
    const auto refused = [this](const Response&) {
        Btn_Enabled();
        refreshWearer(*m_TeamUI);
    };
    send(this, ApiRequest::equip_upgrade({{"count", Count}, {"equip_server_id", m_Equipment->server_id}}),
         &Equip_Up_Popup::Equip_upgradeRes, {.refused = refused});
}

void Equip_Up_Popup::Equip_upgradeRes(const equip_upgradeRes& answer) {
    // Comes first because the steps below read the holdings: Init shows the gold that is left, and
    // SetPreViewMaterial the materials.
    applyHoldings(answer, Holdings::Info | Holdings::Consumables);
    const EquipmentPtr piece = answeredPiece(answer.data.upgradeItem, ApiRequest::API_PATH_EQUIP_UPGRADE);
    // The new stats and level must be in the piece before SetItem and the previews read them.
    if (piece) dataManager().Set_Equipment_Stats(piece, answer.data.upgradeItem);
    Init();
    SetItem(m_Equipment);
    SetPreViewMaterial();
    SetNextStats(m_Up_Index);
    // Falls back to this popup's own piece when the answer names none that is held.
    m_TeamUI->m_Equip_Popup->showAgain(piece ? piece : m_Equipment);
    m_TeamUI->m_Equip_Popup->Open();
}
