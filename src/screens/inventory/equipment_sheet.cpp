/*
 * Draws one piece of equipment: its picture and frame, level, power, and the base, added and set
 * stats. showStats hands the three stat blocks to the data manager; OfferingSheet builds on it
 * with a rank, a name and an offering value. Init gives the sheet its empty look and SetItem fills
 * it, while SetText supplies the fixed captions. The picker's choice lives in a working copy on
 * InvenUI, which Select_Complete writes back to the offering before closing.
 */
#include "screens/inventory/equipment_sheet.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "data/master_reads.h"
#include "engine/core/strings.h"
#include "engine/widgets/image.h"
#include "screens/inventory/inven_ui.h"
#include "ui/item_icons.h"
#include "ui/texts.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"reward", "reward_item_value_1"},
}};

}  // namespace

REGISTER_COMPONENT(EquipmentSheet, UI_base, m_InvenUI, m_Icon, m_Line, m_Level, m_Power, m_Base_Text,
                   m_Equip_Base_stats_Obj, m_Equip_Base_Box_Obj, m_Equip_Base_Text, m_Equip_Base_stats,
                   m_Equip_Add_stats_Obj, m_Equip_Add_Box_Obj, m_Equip_Add_Text, m_Equip_Add_stats,
                   m_Equip_Set_stats_Obj, m_Equip_Set_Box_Obj, m_Equip_Set_Text, m_Equip_Set_stats);
REGISTER_COMPONENT(OfferingSheet, EquipmentSheet, m_Rank, m_ItemName_Obj, m_ItemName, m_Point, m_Level_Text,
                   m_Power_Text, m_Point_Text, m_Select_Text, m_Add_Text, OnClick_Select_Complete);

std::string levelCaption(const Equipment& piece) { return formatText("Lv. {0}", piece.equipment_level); }

void EquipmentSheet::showStats(const EquipmentPtr& piece) {
    DataManager& data = dataManager();
    data.Equip_Base_Stats(piece, m_Equip_Base_Text, m_Equip_Base_stats, m_Equip_Base_stats_Obj, m_Equip_Base_Box_Obj);
    data.Equip_Add_Stats(piece, m_Equip_Add_Text, m_Equip_Add_stats, m_Equip_Add_stats_Obj, m_Equip_Add_Box_Obj);
    data.Equip_Set_Stats(piece, m_Equip_Set_Text, m_Equip_Set_stats, m_Equip_Set_stats_Obj, m_Equip_Set_Box_Obj);
}

void OfferingSheet::Init() {
    m_ItemName_Obj->setActive(false);
    m_Icon->setActive(false);
    // The first emptyBox() is virtual, so a derived sheet can name its own empty frame; the
    // qualified call skips overrides and passes this class's name as well.
    showArt(m_Line, Art::ItemBox, emptyBox(), OfferingSheet::emptyBox());
    m_ItemName->setText("");
    for (const Ref<Text>& figure : {m_Level, m_Power, m_Point}) figure->setText("0");
    showStats(nullptr);
}

void OfferingSheet::SetText() {
    setTexts("string_ui",
             {{710, m_Power_Text}, {1401, m_Point_Text}, {901, m_Base_Text}, {902, m_Add_Text}, {1405, m_Select_Text}},
             RepeatedRow::First);
    // The number has its own label, m_Level, so the placeholder is cut from the caption: "Lv. {0}"
    // would leave "Lv. ".
    setText(m_Level_Text, replaceAll(uiText(900, RepeatedRow::First), "{0}", ""));
}

void OfferingSheet::SetItem(const EquipmentPtr& piece) {
    // The piece is dereferenced here, so it must not be null; the empty look comes from Init.
    showItemIcon(m_Icon, *piece);
    showItemFrame(m_Line, *piece);
    const bool ranked = showArt(m_Rank, Art::ReportClass, "ui_report_class_" + gradeSuffix(piece->m_Icon_Grade_Path));
    m_Rank->setActive(ranked);
    const std::optional<std::string> name = findText("string_text", piece->m_Name, RepeatedRow::First);
    if (name) setText(m_ItemName, *name);
    m_ItemName_Obj->setActive(ranked || name);
    m_Level->setText(piece->equipment_level);
    m_Power->setText(toText(dataManager().Get_Equip_Power(piece)));
    // A piece that cannot be offered has no row; the figure of the piece shown before would pass for its own.
    const auto reward =
        masterDb().first("SELECT reward_item_value_1 FROM reward WHERE reward_id = ?", piece->item_cast_reward_value);
    m_Point->setText(toText(reward ? (*reward)[0].asInt() : 0));
    showStats(piece);
}

// Copies the whole map, replacing any earlier working copy; the pieces themselves are shared, not
// duplicated.
void OfferingSheet::SelectEquipCopy() { m_InvenUI->m_Dic_TempSelectEquip = m_InvenUI->m_Dic_SelectEquip; }

void OfferingSheet::SelectEquipCopy_2() { m_InvenUI->m_Dic_SelectEquip = m_InvenUI->m_Dic_TempSelectEquip; }

void OfferingSheet::OnClick_Select_Complete() {
    playMenuClick();
    Select_Complete();
}

void OfferingSheet::Select_Complete() {
    // The copy back comes first, so that SetOfferingItem runs on the confirmed selection. A plain
    // Close skips this step and leaves the offering's selection as it was.
    SelectEquipCopy_2();
    m_InvenUI->SetOfferingItem();
    Close();
}

void OfferingSheet::Close() {
    m_InvenUI->m_Popup_Canvas->setActive(false);
    UI_base::Close();
}
