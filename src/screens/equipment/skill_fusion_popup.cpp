/*
 * Runs the popup that uses up stones and spare pieces to raise the two skills of a target piece.
 * SetItemInfo sets the target; Create collects the fodder into two vectors that the list shows as
 * one sequence, stones first. A click on a cell goes through TeamUI to the popup, which changes
 * enrollList and then redraws the enrolled row, the counter and the list from it. Fusing sends
 * enrollList to the server, and the answer updates holdings and stats before the list is rebuilt
 * and the enrolment cleared. A target must be set before fodder is clicked, because the checks
 * dereference m_Equipment.
 */
#include "screens/equipment/skill_fusion_popup.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master_reads.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "screens/equipment/answers.h"
#include "screens/equipment/equipment_views.h"
#include "screens/inventory/inven_ui.h"
#include "screens/team/team_ui.h"
#include "ui/item_icons.h"
#include "ui/popup.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"equipment_fusion",
     "equipment_fusiont_group_id equipment_fusiont_level equipment_fusiont_skill_level_up_type_value"},
}};

}  // namespace

REGISTER_COMPONENT(InvenSlotItem, Component, m_Icon, m_Line, m_InvenUI, m_TeamUI, OnClick_EquipSlot, OnClick_ListSlot,
                   OnClick_Item, OnClickButton);
// Only OnClick_Item follows m_InvenUI, so a cell whose clicks go to the fusion popup can do
// without it.
OPTIONAL_FIELDS(InvenSlotItem, m_InvenUI);
REGISTER_COMPONENT(InvenSlotGroup, Component, m_List_InvenItem);
REGISTER_COMPONENT(Equip_Devil_Heaven_Fusion_popup, UI_base, m_Popup_Base, m_Sorting_popup, m_TeamUI, listView,
                   m_Sorting_On, m_Sorting_On2, m_Filter_On, m_FilterType_On, m_No_Item_Panel, m_EquipItem_Info_Panel,
                   m_No_Item_Text, m_EquipItem_Info_Name, m_EquipItem_Info_Power, m_EquipItem_Info_Rank,
                   m_EquipItem_Info_Level, m_EquipItem_Info_Icon, m_EquipItem_Info_Line, Skill1_Name, Skill1_Lv,
                   Skill1_Exp, Skill2_Name, Skill2_Lv, Skill2_Exp, Skill1ExpScroll, Skill2ExpScroll, Title, ItemRank,
                   ItemName, ItemLevel, SettingCount, Fusion, Sort, Equip, All, EnrollMent, enrollCount,
                   enrollNoticeText, On_Click_Fusion, Sorting, Sorting2, Filter, FilterType, Sorting_Open,
                   Sorting_Close, OnClick_SetSorting);

namespace {

// A stone is known by its item type, and sent as the id of its kind.
constexpr int DevilStoneType = 28, HeavenStoneType = 29;
constexpr int DevilStone = 90, HeavenStone = 91;

// Splits the fodder in two: an item of neither stone type is handled as a piece of equipment,
// which is enrolled at most once and sent by its server id.
bool isStone(const Item_base& item) {
    return item.m_Item_type_id == DevilStoneType || item.m_Item_type_id == HeavenStoneType;
}

// The account level is the ceiling of a skill: at account level 30, a skill of level 30 takes no
// more stones of its kind.
bool isCapped(int skillLevel) { return skillLevel == userData().m_Info.user_level; }

}  // namespace

// The item is stored before the icon is looked up, so a missing icon costs only a warning and the
// cell still works for clicks and for showState.
void InvenSlotItem::SetItem(const ItemPtr& item) {
    m_Item_base = item;
    m_Name_ = item->m_Name;
    if (!showItemIcon(m_Icon, *item)) Debug::LogWarning("리소스 없음 : ", item->m_Icon_Image);
}

void InvenSlotItem::Setnormal() {
    m_Line->setColor({1, 1, 1, 1});
    isSelected = false;
}

void InvenSlotItem::SetSelected() {
    m_Line->setColor({0, 1, 0, 1});
    isSelected = true;
}

// Changes the colour alone. isSelected keeps the false that showState has just set through
// Setnormal.
void InvenSlotItem::SetInvalid() { m_Line->setColor({1, 0, 0, 1}); }

// For a cell of the fodder list: the popup may enrol its item. The cell passes itself and leaves
// the decision to accepts.
void InvenSlotItem::OnClick_EquipSlot() {
    sounds().playFx(SFX::SE_Equip_On);
    m_TeamUI->m_Equip_Devil_Heaven_Fusion_Popup->SendEquipLoot(*this);
}

// For a cell of the enrolled row: ReleaseEquipLoot searches that row for this very cell, so a cell
// from elsewhere has no place there.
void InvenSlotItem::OnClick_ListSlot() {
    playMenuClick();
    m_TeamUI->m_Equip_Devil_Heaven_Fusion_Popup->ReleaseEquipLoot(*this);
}

void InvenSlotItem::OnClick_Item() {
    playMenuClick();
    Debug::Log("팝업 : ", m_Item_base->m_Item_type_package_id);
    m_InvenUI->showDetail(m_Item_base);
}

void InvenSlotItem::OnClickButton() {
    if (!mAction) return Debug::LogWarning("nothing Action");
    mAction();
}

void Equip_Devil_Heaven_Fusion_popup::Open() {
    SetText();
    Create();
    m_Popup_Base->Set_Open();
}

// The enrolment is dropped here, so the next opening starts with an empty row.
void Equip_Devil_Heaven_Fusion_popup::Close() {
    ClearEnrollList();
    m_Popup_Base->Set_Close();
}

void Equip_Devil_Heaven_Fusion_popup::SetText() {
    resetStaticTexts(*this, RepeatedRow::Last);
    setTexts("string_ui",
             {{990, Title}, {865, Sort}, {859, Equip}, {1002, All}, {853, ItemRank}, {978, ItemName}, {997, Fusion}},
             RepeatedRow::First);
    setText(ItemLevel, "Lv .");
    useLanguageFont({SettingCount});
    // Kept in a member because SendEquipLoot and ClearEnrollList fill the same format later. It
    // has to be read before the call below, which shows the counter with it.
    enrollFormat = masterText("string_ui", 999, RepeatedRow::First);
    SettingEnrollList(enrollFormat);
}

void Equip_Devil_Heaven_Fusion_popup::Create() {
    Debug::LogWarning("필터타입 : ", m_Filter_Index);
    Debug::LogWarning("아이템 타입 : ", m_Equipment_Type);
    initItemList();
    // The list is set up once, with no rows, and bound to OnUpdate. Later calls skip this and only
    // change the number of rows.
    if (std::exchange(mIs_FirstActive, false)) listView->init(0, this, &Equip_Devil_Heaven_Fusion_popup::OnUpdate);
    SetListItemTotalCount(int(_List_consume_item.size() + equip_item_base.size()));
}

void Equip_Devil_Heaven_Fusion_popup::initItemList() {
    _List_consume_item.clear();
    for (const int itemId : {DevilStone, HeavenStone}) {
        // A stone that is not held gets no entry. The held count goes into the display record,
        // where accepts and showState compare it with the number of picks.
        const int64_t held = heldCount(userData().m_Dic_consume_item, itemId);
        if (held > 0) _List_consume_item.emplace_back(dataManager().itemInfo(itemId))->m_Count = held;
    }
    // The target is worn, and so never its own fodder.
    equip_item_base = userData().m_Dic_Equipment.values();
    // Thins out the popup's own vector of pointers, not the player's equipment. What stays is
    // unworn and of the devil package.
    std::erase_if(equip_item_base, [](const EquipmentPtr& piece) {
        return piece->m_IsMount || piece->m_Item_type_package_id != DevilEquipmentPackage;
    });
}

void Equip_Devil_Heaven_Fusion_popup::SetListItemTotalCount(int count) {
    // Counts items, not rows. OnUpdate needs it to hide the surplus cells of the last row.
    mListItemTotalCount = std::max(count, 0);
    listView->setItemCount(ListView::rowsFor(count, mItemCountPerRow));
}

// Builds one row of the joined sequence. With 2 stones and 7 pieces there are 9 entries: row 2
// starts at position 8, shows piece 8 - 2 = 6 in its first cell and hides the other three.
Ref<Node> Equip_Devil_Heaven_Fusion_popup::OnUpdate(ListView& list, int row) {
    if (row < 0) return {};
    const auto group = list.newItem<InvenSlotGroup>("InvenSlot");
    const int stones = int(_List_consume_item.size());
    int position = row * mItemCountPerRow;
    for (const auto& cell : group->m_List_InvenItem) {
        Debug::Log(position >= stones ? 1 : 0);  // whether the stones are done
        cell->setActive(position < mListItemTotalCount);
        // Position stays where it is from here on, so the remaining cells of the row are hidden as
        // well.
        if (position >= mListItemTotalCount) continue;
        cell->SetItem(position < stones ? _List_consume_item.at(position) : equip_item_base.at(position - stones));
        showState(*cell);
        ++position;
    }
    return group->node();
}

// Compares ids and not pointers, because a filter click runs Create, which fetches the stone
// records again while enrollList still holds the earlier ones.
int Equip_Devil_Heaven_Fusion_popup::timesEnrolled(const Item_base& item) const {
    return int(std::ranges::count_if(enrollList, [&](const ItemPtr& entry) {
        return entry->m_ID == item.m_ID && entry->server_id == item.server_id;
    }));
}

void Equip_Devil_Heaven_Fusion_popup::showState(InvenSlotItem& cell) const {
    const Item_base& item = *cell.m_Item_base;
    const int enrolled = timesEnrolled(item);
    // Resets colour and flag first, since the cell may still carry the state of its last item. A
    // stone turns red once its picks use up the held count, such as 2 of 2; a piece turns green
    // when enrolled.
    cell.Setnormal();
    if (isStone(item) && enrolled >= item.m_Count) cell.SetInvalid();
    if (!isStone(item) && enrolled > 0) cell.SetSelected();
}

// Makes a piece the target and shows it. Null shows the empty panel instead and leaves m_Equipment
// as it was.
void Equip_Devil_Heaven_Fusion_popup::SetItemInfo(const EquipmentPtr& equipment) {
    if (!equipment) {
        m_EquipItem_Info_Panel->setActive(false);
        m_EquipItem_Info_Power->setText("");
        m_EquipItem_Info_Icon->setActive(false);
        setTexts("string_ui", {{912, m_No_Item_Text}}, RepeatedRow::Last, LineBreaks::SlashN);
        return m_No_Item_Panel->setActive(true);
    }
    // Must come before the calls below: Setscroll and ismaxLevel read the target from this member,
    // not from the parameter.
    m_Equipment = equipment;
    showName(m_EquipItem_Info_Name, *equipment, RepeatedRow::Last);
    setText(m_EquipItem_Info_Rank, gradeLetter(*equipment));
    setText(m_EquipItem_Info_Level, equipment->equipment_level);
    showItemIcon(m_EquipItem_Info_Icon, *equipment);
    m_EquipItem_Info_Line->setActive(showArt(m_EquipItem_Info_Line, Art::Border, equipment->m_Icon_Grade_Path));
    SetSkillString(*equipment);
    SetNoticeText(true, ismaxLevel());
}

void Equip_Devil_Heaven_Fusion_popup::SetSkillString(const Equipment& equipment) {
    DataManager& store = dataManager();
    setText(Skill1_Lv, formatText("Lv {0}", equipment.devil_skill_level));
    setText(Skill2_Lv, formatText("Lv {0}", equipment.heaven_skill_level));
    setText(Skill1_Name, store.GetgItemEquipSkillTitle(equipment.devil_skill_id, equipment.devil_skill_level));
    setText(Skill2_Name, store.GetgItemEquipSkillTitle(equipment.heaven_skill_id, equipment.heaven_skill_level));
    Setscroll(0);
    Setscroll(1);
}

// Takes 0 for the devil skill and 1 for the heaven skill; the table numbers the groups from 1 and
// keeps the need under the level to be reached. A devil skill of level 4 with 30 points reads
// group 1, level 5; if that row says 120, the text is 30/120 and the bar a quarter full.
void Equip_Devil_Heaven_Fusion_popup::Setscroll(int skill) {
    const bool devil = skill == 0;
    const int level = devil ? m_Equipment->devil_skill_level : m_Equipment->heaven_skill_level;
    const int exp = devil ? m_Equipment->devil_skill_exp : m_Equipment->heaven_skill_exp;
    const auto need = keptValue<int>(RepeatedRow::Last,
                                     "SELECT equipment_fusiont_skill_level_up_type_value FROM equipment_fusion "
                                     "WHERE equipment_fusiont_group_id = ? AND equipment_fusiont_level = ?",
                                     skill + 1, level + 1);
    // Without a row for the next level the points stand alone. A missing or zero need also gives a
    // full bar, which avoids dividing by zero.
    setText(devil ? Skill1_Exp : Skill2_Exp, need ? formatText("{0}/{1}", exp, *need) : toText(exp));
    (devil ? Skill1ExpScroll : Skill2ExpScroll)->setFillAmount(need.value_or(0) == 0 ? 1 : float(exp) / float(*need));
}

// The text is set even when the notice is hidden. The cap text is chosen only by SetItemInfo; the
// enrolment methods pass false.
void Equip_Devil_Heaven_Fusion_popup::SetNoticeText(bool visible, bool atCap) {
    enrollNoticeText->setActive(visible);
    setTexts("string_ui", {{atCap ? 1005 : 1000, enrollNoticeText}}, RepeatedRow::Last, LineBreaks::SlashN);
}

bool Equip_Devil_Heaven_Fusion_popup::ismaxLevel() const {
    return isCapped(m_Equipment->devil_skill_level) && isCapped(m_Equipment->heaven_skill_level);
}

// Decides whether one more pick fits. Nothing does once both skills are capped or four entries are
// enrolled. A piece goes in once, even if one skill is capped; a stone is refused when its own
// skill is capped or its held count is used up, so with 2 held the third pick fails.
bool Equip_Devil_Heaven_Fusion_popup::accepts(const Item_base& item) const {
    if (ismaxLevel() || equipCount() >= maxEquipCount) return false;
    if (!isStone(item)) return timesEnrolled(item) == 0;
    const bool devil = item.m_Item_type_id == DevilStoneType;
    if (isCapped(devil ? m_Equipment->devil_skill_level : m_Equipment->heaven_skill_level)) return false;
    return timesEnrolled(item) < item.m_Count;
}

void Equip_Devil_Heaven_Fusion_popup::SendEquipLoot(const InvenSlotItem& cell) {
    if (!accepts(*cell.m_Item_base)) return;
    enrollList.push_back(cell.m_Item_base);
    SettingEnrollList(enrollFormat);
    SetNoticeText(false, false);
}

void Equip_Devil_Heaven_Fusion_popup::ReleaseEquipLoot(const InvenSlotItem& cell) {
    const auto& cells = EnrollMent->m_List_InvenItem;
    // The entry is found by the cell's place in the row and not by its item, because the same
    // stone can be enrolled several times. Places in the row and in enrollList match, as
    // SettingEnrollList fills them in the same order.
    const auto place = std::ranges::find(cells, &cell, &Ref<InvenSlotItem>::get) - cells.begin();
    if (place >= equipCount()) return;
    enrollList.erase(enrollList.begin() + place);
    SettingEnrollList("{0}/{1}");
    if (enrollList.empty()) SetNoticeText(true, false);
}

void Equip_Devil_Heaven_Fusion_popup::ClearEnrollList() {
    enrollList.clear();
    SettingEnrollList(enrollFormat);
    SetNoticeText(true, false);
}

// Redraws what depends on enrollList, so call it after each change to that list. Two entries with
// the format {0}/{1} give 2/4. The list is refreshed too, because its line colours come from
// showState.
void Equip_Devil_Heaven_Fusion_popup::SettingEnrollList(std::string_view counterFormat) {
    const auto& cells = EnrollMent->m_List_InvenItem;
    for (size_t place = 0; place < cells.size(); ++place) {
        cells[place]->setActive(place < enrollList.size());
        if (place < enrollList.size()) cells[place]->SetItem(enrollList[place]);
    }
    setText(enrollCount, formatText(counterFormat, equipCount(), maxEquipCount));
    listView->refresh();
}

void Equip_Devil_Heaven_Fusion_popup::On_Click_Fusion() {
    if (!enrollList.empty()) sendFusionMessage();
}

// Sorts the entries into three arrays. A stone adds its kind id once for each pick, a piece its
// server id: two devil stones and one piece give devil_stones [90, 90], an empty heaven_stones and
// one id in equip_server_id2.
void Equip_Devil_Heaven_Fusion_popup::sendFusionMessage() {
    JsonArray devilStones, heavenStones, pieces;
    for (const ItemPtr& entry : enrollList) {
        switch (entry->m_Item_type_id) {
            case DevilStoneType: devilStones.emplace_back(DevilStone); break;
            case HeavenStoneType: heavenStones.emplace_back(HeavenStone); break;
            default: pieces.emplace_back(entry->server_id);
        }
    }
    send(this,
         ApiRequest::BuyHeavenDevilUpgrade({{"equip_server_id", m_Equipment->server_id},
                                            {"devil_stones", devilStones},
                                            {"heaven_stones", heavenStones},
                                            {"equip_server_id2", pieces}}),
         &Equip_Devil_Heaven_Fusion_popup::sendFusionMessage_Res);
}

void Equip_Devil_Heaven_Fusion_popup::sendFusionMessage_Res(const DevilHeavenSkillUpRes& answer) {
    // The jewels, where the answer lists them, because a piece that is used up frees its own.
    applyHoldings(answer, Holdings::Info | Holdings::Consumables | Holdings::Jewels);
    // Null when the answer yields no piece. The stats are then left alone and the panel is drawn
    // again for the current target.
    const EquipmentPtr piece =
        answeredPiece(answer.data.upgrade_equip, ApiRequest::API_PATH_DEVIL_HEAVEN_SKILL_UPGRADE);
    if (piece) dataManager().Set_Equipment_Stats(piece, answer.data.upgrade_equip);
    // The order counts: RemoveEquipData reads enrollList, so it precedes ClearEnrollList, and
    // Create follows it so that used pieces are gone from the fodder. SetItemInfo comes last
    // because ClearEnrollList shows the ordinary notice, which would replace the cap notice.
    RemoveEquipData();
    Create();
    ClearEnrollList();
    SetItemInfo(piece ? piece : m_Equipment);
}

void Equip_Devil_Heaven_Fusion_popup::RemoveEquipData() {
    for (const ItemPtr& entry : enrollList) {
        // Stones have no piece to remove; their counts are left to applyHoldings.
        if (!isStone(*entry)) dataManager().Equip_Remove(entry->server_id);
    }
}

// Tells whether an unworn piece fits the slot. The types of the slot stay in Temp_Type after the
// call.
bool Equip_Devil_Heaven_Fusion_popup::EquipChk(int slotType) {
    Temp_Type = typesOfSlot(slotType);
    Debug::LogWarning("m_Item_type_id : ", slotType);
    return std::ranges::any_of(userData().m_Dic_Equipment.values(), [this](const EquipmentPtr& piece) {
        return !piece->m_IsMount && std::ranges::count(Temp_Type, piece->m_Item_type_id) > 0;
    });
}

void Equip_Devil_Heaven_Fusion_popup::Sorting(int index) { moveMark(m_Sorting_On, m_Sorting_Index, index); }
void Equip_Devil_Heaven_Fusion_popup::Sorting2(int index) { moveMark(m_Sorting_On2, m_OrderBy_Type, index); }

// Create collects the fodder again but does not touch enrollList, so picks made before a filter
// click remain.
void Equip_Devil_Heaven_Fusion_popup::Filter(int index) {
    moveMark(m_Filter_On, m_Filter_Index, index);
    Create();
}

void Equip_Devil_Heaven_Fusion_popup::FilterType(int index) {
    Debug::LogWarning(m_FilterType_Index);
    moveMark(m_FilterType_On, m_FilterType_Index, index);
    Create();
}

void Equip_Devil_Heaven_Fusion_popup::Sorting_Open() {
    // Passing the stored choices back in puts the marks on them before the popup appears.
    Sorting(m_Sorting_Index);
    Sorting2(m_OrderBy_Type);
    m_Sorting_popup->Set_Open();
}

void Equip_Devil_Heaven_Fusion_popup::Sorting_Close() { m_Sorting_popup->Set_Close(); }

void Equip_Devil_Heaven_Fusion_popup::OnClick_SetSorting() {
    playMenuClick();
    Create();
    Sorting_Close();
}
