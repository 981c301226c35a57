/*
 * Runs the popup in which a player picks a piece of equipment for one slot and compares it with
 * the piece worn there. `openForSlot` has `EquipChk` store the item types of the slot, and
 * `Create` then filters and sorts the player's pieces by them and hands the row count to the list
 * view. The list view draws through `OnUpdate`, which fills the cells and, while nothing is
 * chosen, picks the first free piece. A tap on a cell ends in `select`, the one place that moves
 * the highlight and redraws the compared side. `m_SelectItem_Key` ties cells, highlight and
 * comparison together.
 */
#include "screens/equipment/equip_change_popup.h"

#include "app/sounds.h"
#include "data/data_manager.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "screens/equipment/equipment_views.h"
#include "screens/team/team_ui.h"
#include "ui/popup.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(Equip_Item, Component, m_Icon, m_Line, m_Select, m_Name_Text, m_Mount_Text, m_Mount,
                   OnClick_SelectItem, OnClick__Select_Item_Fusion);
REGISTER_COMPONENT(EquipItemGroup, Component, m_List_Equip_Item);
REGISTER_COMPONENT(Equip_Change_item, Component);
REGISTER_COMPONENT(Equip_Change_Popup, UI_base, m_Popup_Base, m_Sorting_popup, m_TeamUI, listView, m_No_Item,
                   m_Change_Item, m_Equip_Inven, m_Sorting_Index, m_OrderBy_Type, m_Filter_Index, m_FilterType_Index,
                   m_Sorting_On, m_Sorting_On2, m_Filter_On, m_FilterType_On, m_No_Item_Panel, m_EquipItem_Info_Panel,
                   m_EquipItem_Dec_Obj, Equip_autoOn, m_No_Item_Text, m_EquipItem_Info_Icon, m_EquipItem_Info_Line,
                   m_EquipItem_Info_Name, m_EquipItem_Info_Power, m_EquipItem_Info_Power_Text, m_EquipItem_Info_Rank,
                   m_EquipItem_Info_Level, m_Base_Text, m_Add_stats_Text, m_Set_stats_Text, m_EquipItem_Base_stats_Obj,
                   m_EquipItem_Base_Box_Obj, m_EquipItem_Base_Text, m_EquipItem_Base_stats, m_EquipItem_Add_stats_Obj,
                   m_EquipItem_Add_Box_Obj, m_EquipItem_Add_Text, m_EquipItem_Add_stats, m_EquipItem_Set_stats_Obj,
                   m_EquipItem_Set_Box_Obj, m_EquipItem_Set_Text, m_EquipItem_Set_stats, m_ChangeItem_Info_Icon,
                   m_ChangeItem_Info_Line, m_ChangeItem_Info_Name, m_ChangeItem_Info_Power,
                   m_ChangeItem_Info_Power_Text, m_ChangeItem_Info_Rank, m_ChangeItem_Info_Level, m_ChangeItemBase_Text,
                   m_ChangeItemAdd_stats_Text, m_ChangeItemSet_stats_Text, m_ChangeItem_Base_stats_Obj,
                   m_ChangeItem_Base_Box_Obj, m_ChangeItem_Base_Text, m_ChangeItem_Base_stats,
                   m_ChangeItem_Add_stats_Obj, m_ChangeItem_Add_Box_Obj, m_ChangeItem_Add_Text, m_ChangeItem_Add_stats,
                   m_ChangeItem_Set_stats_Obj, m_ChangeItem_Set_Box_Obj, m_ChangeItem_Set_Text, m_ChangeItem_Set_stats,
                   m_Text_Mount, m_Text_Select, m_Text_Close, m_Text_Sort, m_Text_FilterMount, m_Text_FilterAll,
                   m_Text_FilterType_All, m_Text_FilterType_Normal, m_Text_FilterType_SetA, m_Text_FilterType_SetB,
                   m_Text_FilterType_SetC, m_Text_AutoUp, m_Text_Up, m_Text_Mount2, m_Text_Title, m_Equip_Auto_Text,
                   SetEquipment_Type, Sorting_Open, Sorting_Close, Sorting, Sorting2, OnClick_SetSorting, Filter,
                   FilterType, OnClick_Auto_Succession);

namespace {

// Has to equal the number of cells in an `EquipItemGroup`. `OnUpdate` starts a row at `row *
// CellsPerRow` but walks the cells of the group, so with four cells a piece would be skipped
// between rows, and with six one would be drawn twice.
constexpr int CellsPerRow = 5;

/// The head of one side of the comparison.
struct Summary {
    Ref<Text> name, rank, level, power;
    Ref<Image> icon, frame;

    void show(const EquipmentPtr& piece) const {
        showName(name, *piece, RepeatedRow::Last);
        setText(rank, gradeLetter(*piece));
        setText(level, formatText("Lv.{0}", piece->equipment_level));
        setText(power, grouped(dataManager().Get_Equip_Power(piece)));
        showIconAndFrame(icon, frame, *piece);
    }
};

/// The names, values, rows and box of one list of stats.
struct StatList {
    // These are references to the popup's own vectors, so a `StatList` must not outlive the popup.
    // Both users build a `Side` as a temporary and show it in the same statement.
    const Equip_Change_Popup::Labels &names, &values;
    const Equip_Change_Popup::Nodes &rows, &box;
};

/// One side of the comparison: its head, then the base, added and set stats of the piece.
struct Side {
    Summary head;
    StatList base, added, set;

    void show(const EquipmentPtr& piece) const {
        head.show(piece);
        DataManager& store = dataManager();
        store.Equip_Base_Stats(piece, base.names, base.values, base.rows, base.box);
        store.Equip_Add_Stats(piece, added.names, added.values, added.rows, added.box);
        store.Equip_Set_Stats(piece, set.names, set.values, set.rows, set.box);
    }
};

// Strict "less than" for an ascending order; `SortList` swaps the arguments for a descending one.
// An unknown key answers false both ways, which makes all pieces equal and leaves a stable sort
// with nothing to move.
bool sortsBefore(int key, const Equipment& left, const Equipment& right) {
    // Both stat blocks are dereferenced before the key is looked at, so even a sort by grade needs
    // pieces that have their stats.
    const Add_Stats &a = *left.m_Equipment_Stats, &b = *right.m_Equipment_Stats;
    switch (key) {
        case 0: return left.refernce_equipment_grade_const_ID < right.refernce_equipment_grade_const_ID;
        case 3: return a.m_character_base_attack < b.m_character_base_attack;
        case 4: return a.m_character_base_defense < b.m_character_base_defense;
        case 5: return a.m_character_base_hp < b.m_character_base_hp;
        default: return false;
    }
}

}  // namespace

// Also runs from `onDisable`, so a cell that is switched off forgets its piece and its screen. It
// must be given both again before it is used.
void Equip_Item::Init() {
    m_Equip = nullptr;
    m_Name_.clear();
    m_TeamUI = {};
    if (m_Select) m_Select->setActive(false);
}

void Equip_Item::SetText() { setTexts("string_ui", {{859, m_Mount_Text}}, RepeatedRow::Last); }

// Needs `m_TeamUI` to be set, because the highlight is decided by comparing the piece with the
// popup's current selection. That is how a chosen piece gets its highlight back when its row is
// drawn again.
void Equip_Item::SetItem(const EquipmentPtr& equipment) {
    m_Equip = equipment;
    m_Name_ = equipment->m_Name;
    m_Name_Text->setText(equipment->server_id);
    showIconAndFrame(m_Icon, m_Line, *equipment);
    m_Select->setActive(equipment->server_id == m_TeamUI->m_Equip_Change_Popup->m_SelectItem_Key);
    m_Mount->setActive(equipment->m_IsMount);
}

void Equip_Item::SelectItem() {
    // A worn piece is listed but cannot be chosen, and an emptied cell has no piece to choose. In
    // both cases the selection stays as it was.
    if (m_Equip && !m_Equip->m_IsMount) m_TeamUI->m_Equip_Change_Popup->select(m_Equip->server_id);
}

void Equip_Item::OnClick_SelectItem() {
    playMenuClick();
    SelectItem();
}

void Equip_Item::OnClick__Select_Item_Fusion() { playMenuClick(); }

void EquipItemGroup::Init() {
    for (const auto& cell : m_List_Equip_Item) cell->Init();
}

void Equip_Change_Popup::openForSlot(int itemType, const EquipmentPtr& worn) {
    // `EquipChk` does more than answer: it fills `Temp_Type`, which `front()` below and the filter
    // in `Create` read. It answers false when the slot has no types, so `front()` is not reached
    // with an empty list.
    if (!EquipChk(itemType)) return Debug::Log("장착가능한 장비가 없습니다.");
    m_Equipment_Type = Temp_Type.front();
    // Set here because `SetItemInfo` returns early for a bare slot without touching `m_Equipment`;
    // otherwise the piece of the slot opened before would remain.
    m_Equipment = worn;
    Open();
    m_No_Item->setActive(true);
    m_Change_Item->setActive(false);
    m_Equip_Inven->setActive(true);
    SetItemInfo(worn);
    SetChangeItemInfo();
}

// Replaces `Temp_Type` even when the answer is false. A piece counts if it is not worn and its
// type belongs to the slot; for the last type of the slot the tribe has to match as well.
bool Equip_Change_Popup::EquipChk(int type) {
    Temp_Type = typesOfSlot(type);
    return std::ranges::any_of(userData().m_Dic_Equipment.values(), [this](const EquipmentPtr& piece) {
        if (piece->m_IsMount || !std::ranges::count(Temp_Type, piece->m_Item_type_id)) return false;
        return piece->m_Item_type_id != Temp_Type.back() || tributeChk(*piece);
    });
}

// Tribe 0 fits everyone. Any other value must equal the base key of the selected wearer, so with
// no wearer selected such a piece does not fit.
bool Equip_Change_Popup::tributeChk(const Equipment& equipment) const {
    const int tribe = parseInt(equipment.equipment_tribe_type);
    if (tribe == 0) return true;
    const auto wearer = selectedWearer(*m_TeamUI);
    return wearer && wearer->m_character_base_key == tribe;
}

void Equip_Change_Popup::Open() {
    // Cleared before `Create`, so that drawing the rows picks a fresh default instead of keeping
    // the choice from the last opening.
    m_SelectItem_Key.clear();
    SetText();
    Create();
    m_Popup_Base->Set_Open();
}

void Equip_Change_Popup::Close() { m_Popup_Base->Set_Close(); }

// The captions are read as one row of sub-queries: of a repeated id the first row counts.
void Equip_Change_Popup::SetText() {
    // Comes before the captions below, so that those have the last word on any label that both
    // write.
    resetStaticTexts(*this, RepeatedRow::Last);
    setTexts("string_ui",
             {{865, m_Text_Sort},
              {910, m_Text_Mount},
              {910, m_Text_FilterMount},
              {911, m_Text_Select},
              {1002, m_Text_FilterAll},
              {1002, m_Text_FilterType_All},
              {901, m_Base_Text},
              {901, m_ChangeItemBase_Text},
              {902, m_Add_stats_Text},
              {902, m_ChangeItemAdd_stats_Text},
              {903, m_Set_stats_Text},
              {903, m_ChangeItemSet_stats_Text},
              {872, m_Text_Up},
              {857, m_Text_Mount2},
              {718, m_Equip_Auto_Text},
              {710, m_EquipItem_Info_Power_Text},
              {710, m_ChangeItem_Info_Power_Text},
              {914, m_Text_Title}},
             RepeatedRow::First);
}

// The conditions add up: a piece has to pass both filters, the slot's types and the tribe. With
// `m_Filter_Index` 0 and `m_FilterType_Index` 1, for example, what remains is worn pieces whose
// group id is "0".
bool Equip_Change_Popup::isListed(const Equipment& piece) const {
    if (m_Filter_Index == 0 && !piece.m_IsMount) return false;
    if (m_FilterType_Index == 1 && piece.equipment_group_id != "0") return false;
    return std::ranges::count(Temp_Type, piece.m_Item_type_id) && tributeChk(piece);
}

// Rebuilds the list from the player's pieces; it runs on opening and after a change of filter or
// sorting. The map of drawn cells is emptied first, because `OnUpdate` fills it anew as rows are
// drawn.
void Equip_Change_Popup::Create() {
    Equip_autoOn->setActive(m_No_Item->m_Auto_Succession);
    m_Dic_Equip_Item.clear();
    auto pieces = userData().m_Dic_Equipment.values();
    std::erase_if(pieces, [this](const EquipmentPtr& piece) { return !isListed(*piece); });
    m_Linq_Item_Base = SortList(std::move(pieces));
    // With nothing listed there is no row to pick a default from, so the selection and the
    // compared side are cleared here.
    if (m_Linq_Item_Base.empty()) {
        m_SelectItem_Key.clear();
        SetChangeItemInfo();
    }
    // The list view gets its callback once, on the first call; later calls only change the number
    // of rows.
    if (std::exchange(mIs_FirstActive, false)) listView->init(0, this, &Equip_Change_Popup::OnUpdate);
    SetListItemTotalCount(int(m_Linq_Item_Base.size()));
}

void Equip_Change_Popup::SetListItemTotalCount(int count) {
    // Counts pieces, whereas the list view counts rows: 13 pieces at five to a row need 3 rows.
    // `OnUpdate` uses the piece count to tell where the last row ends.
    mListItemTotalCount = std::max(count, 0);
    listView->setItemCount(ListView::rowsFor(count, CellsPerRow));
}

// Works on its own copy, so the caller's list keeps its order. Being stable, the sort leaves equal
// pieces in their earlier order in both directions: grades 2, 5a, 5b become 5a, 5b, 2 when
// descending.
std::vector<EquipmentPtr> Equip_Change_Popup::SortList(std::vector<EquipmentPtr> items) const {
    if (m_OrderBy_Type != 0 && m_OrderBy_Type != 1) return items;
    std::ranges::stable_sort(items, [this](const EquipmentPtr& a, const EquipmentPtr& b) {
        return m_OrderBy_Type == 1 ? sortsBefore(m_Sorting_Index, *a, *b) : sortsBefore(m_Sorting_Index, *b, *a);
    });
    return items;
}

// Draws one row of cells and gives its node, or an empty reference for a row out of range. Row 2
// starts at position 10, so with 13 pieces its first three cells show positions 10 to 12 and the
// other two are switched off.
Ref<Node> Equip_Change_Popup::OnUpdate(ListView& list, int row) {
    const auto pieces = SortList(m_Linq_Item_Base);
    const int count = std::min(mListItemTotalCount, int(pieces.size()));
    if (row < 0 || row >= count) return {};

    const auto group = list.newItem<EquipItemGroup>("Equip_ItemGroup");
    int position = row * CellsPerRow;
    for (const auto& cell : group->m_List_Equip_Item) {
        cell->setActive(position < count);
        if (position >= count) continue;
        const EquipmentPtr& piece = pieces[position++];
        // Must precede `SetItem`, which reaches the popup's selection through it.
        cell->m_TeamUI = m_TeamUI;
        cell->SetText();
        cell->SetItem(piece);
        m_Dic_Equip_Item[piece->server_id] = cell;
    }

    // Searches the whole sorted list, not just this row. If the piece found is not drawn yet, its
    // cell takes the highlight later in `SetItem`. When all listed pieces are worn, nothing is
    // chosen.
    const auto firstFree = std::ranges::find(pieces, false, &Equipment::m_IsMount);
    if (m_SelectItem_Key.empty() && firstFree != pieces.end()) select((*firstFree)->server_id);
    return group->node();
}

void Equip_Change_Popup::select(const std::string& serverId) {
    // The old highlight has to go before the key changes, since `highlightSelection` finds the
    // cell by the current key.
    highlightSelection(false);
    m_SelectItem_Key = serverId;
    highlightSelection(true);
    SetChangeItemInfo();
}

void Equip_Change_Popup::highlightSelection(bool shown) {
    // A piece whose row has not been drawn has no entry, and neither has the empty key; then there
    // is nothing to switch.
    const auto drawn = m_Dic_Equip_Item.find(m_SelectItem_Key);
    if (drawn != m_Dic_Equip_Item.end()) drawn->second->m_Select->setActive(shown);
}

// Draws the worn side. A bare slot swaps the detail panel for the one with the notice, hides the
// icon and calls for the frame without a grade.
void Equip_Change_Popup::SetItemInfo(const EquipmentPtr& worn) {
    m_No_Item_Panel->setActive(!worn);
    m_EquipItem_Info_Panel->setActive(worn != nullptr);
    m_EquipItem_Dec_Obj->setActive(false);
    if (!worn) {
        m_EquipItem_Info_Power->setText("");
        m_EquipItem_Info_Icon->setActive(false);
        setTexts("string_ui", {{912, m_No_Item_Text}}, RepeatedRow::Last, LineBreaks::SlashN);
        return showGradeFrame(m_EquipItem_Info_Line);
    }
    m_Equipment = worn;
    Side{{m_EquipItem_Info_Name, m_EquipItem_Info_Rank, m_EquipItem_Info_Level, m_EquipItem_Info_Power,
          m_EquipItem_Info_Icon, m_EquipItem_Info_Line},
         {m_EquipItem_Base_Text, m_EquipItem_Base_stats, m_EquipItem_Base_stats_Obj, m_EquipItem_Base_Box_Obj},
         {m_EquipItem_Add_Text, m_EquipItem_Add_stats, m_EquipItem_Add_stats_Obj, m_EquipItem_Add_Box_Obj},
         {m_EquipItem_Set_Text, m_EquipItem_Set_stats, m_EquipItem_Set_stats_Obj, m_EquipItem_Set_Box_Obj}}
        .show(worn);
}

// Draws the side of the chosen piece. A key that is not empty must belong to a piece the player
// still has, because it is looked up without a check.
void Equip_Change_Popup::SetChangeItemInfo() {
    if (m_SelectItem_Key.empty()) {
        m_ChangeItem_Info_Name->setText("");
        m_ChangeItem_Info_Power->setText("");
        return m_ChangeItem_Info_Icon->setActive(false);
    }
    const EquipmentPtr piece = userData().m_Dic_Equipment.at(m_SelectItem_Key);
    SelectedEquipmentLevel = parseInt(piece->equipment_level);
    Side{{m_ChangeItem_Info_Name, m_ChangeItem_Info_Rank, m_ChangeItem_Info_Level, m_ChangeItem_Info_Power,
          m_ChangeItem_Info_Icon, m_ChangeItem_Info_Line},
         {m_ChangeItem_Base_Text, m_ChangeItem_Base_stats, m_ChangeItem_Base_stats_Obj, m_ChangeItem_Base_Box_Obj},
         {m_ChangeItem_Add_Text, m_ChangeItem_Add_stats, m_ChangeItem_Add_stats_Obj, m_ChangeItem_Add_Box_Obj},
         {m_ChangeItem_Set_Text, m_ChangeItem_Set_stats, m_ChangeItem_Set_stats_Obj, m_ChangeItem_Set_Box_Obj}}
        .show(piece);
}

// Passes the current choices back through `Sorting` and `Sorting2`, so the marks agree with the
// stored indices before the popup shows.
void Equip_Change_Popup::Sorting_Open() {
    Sorting(m_Sorting_Index);
    Sorting2(m_OrderBy_Type);
    m_Sorting_popup->Set_Open();
}

void Equip_Change_Popup::Sorting_Close() { m_Sorting_popup->Set_Close(); }
// Sets the mark and the sort key but does not rebuild the list; `OnClick_SetSorting` does that on
// confirmation. The filters below, in contrast, rebuild at once.
void Equip_Change_Popup::Sorting(int index) { moveMark(m_Sorting_On, m_Sorting_Index, index); }
void Equip_Change_Popup::Sorting2(int index) { moveMark(m_Sorting_On2, m_OrderBy_Type, index); }

void Equip_Change_Popup::OnClick_SetSorting() {
    playMenuClick();
    Create();
    Sorting_Close();
}

void Equip_Change_Popup::Filter(int index) {
    // The index must be stored before `Create` runs, because `isListed` reads it.
    moveMark(m_Filter_On, m_Filter_Index, index);
    Create();
}

void Equip_Change_Popup::FilterType(int index) {
    moveMark(m_FilterType_On, m_FilterType_Index, index);
    Create();
}

void Equip_Change_Popup::OnClick_Auto_Succession() {
    // The flag lives in the equip button, so the mark is redrawn from there after the flip, as
    // `Create` does on each rebuild.
    m_No_Item->Auto_Succession();
    Equip_autoOn->setActive(m_No_Item->m_Auto_Succession);
}
