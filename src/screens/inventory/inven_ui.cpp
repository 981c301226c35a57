/*
 * Drives the inventory screen, where the bag, the offering and the devil shop share one frame and
 * one page shows at a time. Opening the scene shows the canvases and rebuilds everything on the
 * equipment tab. Each bag filter gathers its items from the user data and passes them to showTab,
 * which stores them in m_cells and starts the tab's list view; the list then asks fillRow for its
 * rows. A tapped cell goes back through showDetail to the fitting popup. Enlarging the bag sends a
 * request, and the answer updates the player's info and the counter.
 */
#include "screens/inventory/inven_ui.h"

#include "app/game_global.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "engine/render/camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "screens/equipment/equipment_views.h"
#include "screens/equipment/jewel_fusion_popup.h"
#include "screens/inventory/devil_shop.h"
#include "screens/inventory/inven_prompts.h"
#include "screens/inventory/item_popups.h"
#include "screens/inventory/offering.h"
#include "ui/item_icons.h"
#include "ui/resolution.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

/// One row of the bag.
struct ItemGroup : Component {
    // Should hold BagCellsPerRow cells, since fillRow starts each row at a multiple of that
    // number; a longer list would repeat the next row's first items.
    std::vector<Ref<InvenItem>> m_List_InvenItem;
};

struct UpgradeBagRes : Response {
    struct Data {
        Info info;
        RECORD(Data, info)
    };
    Data data;
    DERIVED_RECORD(UpgradeBagRes, Response, data)
};

REGISTER_COMPONENT(ItemGroup, Component, m_List_InvenItem);
REGISTER_COMPONENT(InvenItem, Component, m_Icon, m_Line, m_Level, OnClick_Item);
REGISTER_COMPONENT(Inven_InGame, Component, m_InGame_Root);
REGISTER_COMPONENT(InvenScene, Scene, m_Inven_InGame, m_InvenUI);
REGISTER_COMPONENT(InvenUI, Component, inGameCam, uiCam, m_UI_Top, m_UI_Middle, m_UI_Bottom, m_UI_Popup, m_Inven_Obj,
                   m_Offering_Obj, m_devil_Obj, m_Bottom_0_text, m_Bottom_1_text, m_Bottom_2_text, m_Popup_Canvas,
                   m_InvenItem_popup, m_Inven_Popup, m_InvenAdd_popup, m_InvenFail_popup, m_InvenItemSale_popup,
                   m_InvenItemSetPiece_popup, m_OfferingAdd_Popup, m_devilRefresh_popup, m_Equip_jewelry_Fusion_Popup,
                   m_EquipListView, m_ItemListView, m_SetListView, m_Array_Equip, m_Array_Item, m_Array_Set,
                   m_Inven_Text, m_Equip_Text, m_Item_Text, m_Set_Text, m_Equip_On_Text, m_Item_On_Text, m_Set_On_Text,
                   m_Filter_Text, m_Dissolution_Text, m_All_Text, m_Development_Text, m_Jewel_Text, m_MagicStone_Text,
                   m_Consume_Text, m_Etc_Text, m_InvenCount, m_Coin, m_Array_Offering_Item, m_Array_InvenChkRank,
                   m_Offering_Title_Text, m_Offering_Point_Text, m_Offering_AllSelect_Text, m_Offering_Text,
                   m_Offering_Point, m_Result_Obj, m_Array_Result_Text, DevilComponent, DevilTopComponent,
                   OnClick_Equipment_Filter, OnClick_Item_Filter, OnClick_Set_Filter, OnClick_Dissolution_Filter,
                   OnClick_Inven_Add, OnClick_Offering, OnClick_OfferingAdd_Popup_Open, OnClick_AutoSelect,
                   OnClick_OfferingStart, OnClick_Devil);

namespace {

bool isAmong(int package, std::initializer_list<int> packages) { return std::ranges::count(packages, package) > 0; }

// Decides by package id alone, and callers then cast to Equipment, so a record with one of these
// ids has to be an Equipment object.
bool isEquipment(const Item_base& item) { return isAmong(item.m_Item_type_package_id, {100, 110, 120, 130, 140}); }

/// The groups at the other places are hidden.
void showOnly(size_t shown, std::initializer_list<const InvenUI::Nodes*> groups) {
    // A group's place in the list is compared with the enum value, so callers must pass groups in
    // enum order: OfferingPage is 1 and shows the second group.
    for (size_t place = 0; const InvenUI::Nodes* group : groups) {
        for (const Ref<Node>& node : *group) node->setActive(place == shown);
        ++place;
    }
}

/// Display records, in the text order of their ids.
std::vector<ItemPtr> recordsOf(const CountMap& counts) {
    std::vector<std::string> keys = counts.keys();
    // Keys are strings, so "10" comes before "9".
    std::ranges::sort(keys);
    std::vector<ItemPtr> records;
    for (const std::string& key : keys) {
        records.push_back(dataManager().Get_ItemInfo(key, true, false));
        // Counts are held as text; one that cannot be parsed becomes 0.
        records.back()->m_Count = tryParseLong(counts.at(key)).value_or(0);
    }
    return records;
}

}  // namespace

std::vector<EquipmentPtr> spareEquipment() {
    std::vector<EquipmentPtr> pieces = userData().m_Dic_Equipment.values();
    // The vector is a copy of the holdings' list, so erasing and sorting here leave the player's
    // own order alone.
    std::erase_if(pieces, [](const EquipmentPtr& piece) { return piece->m_IsMount; });
    // A stable sort is needed for pieces of equal type to keep their order; a plain sort could
    // shuffle them.
    std::ranges::stable_sort(pieces, {}, &Equipment::m_Item_type_id);
    return pieces;
}

void InvenItem::SetItem(const ItemPtr& item) {
    m_Item_base = item;
    m_Name_ = item->m_Name;
    if (isEquipment(*item)) {
        m_Level->setActive(true);
        // Casting to a reference throws std::bad_cast if the item is not an Equipment.
        m_Level->setText(levelCaption(dynamic_cast<const Equipment&>(*item)));
    } else if (isAmong(item->m_Item_type_package_id, {20, 30, 50, 200})) {
        m_Level->setActive(false);
    }
    // A missing icon is only logged; the grade frame is still drawn.
    if (!showItemIcon(m_Icon, *item)) Debug::LogWarning("리소스 없음 : ", item->m_Icon_Image);
    showGradeFrame(m_Line, item->m_Icon_Grade_Path);
}

void InvenItem::OnClick_Item() {
    playMenuClick();
    m_InvenUI->showDetail(m_Item_base);
}

void InvenScene::onStart() { gameGlobal().InvenScene = this; }

void InvenScene::Open() {
    m_Inven_InGame->InvenInGame_Open();
    m_InvenUI->InvenUI_Open();
    // Every opening starts afresh, with the equipment tab in front and no pieces chosen for the
    // offering.
    Create();
}

void InvenScene::Close() {
    m_Inven_InGame->InvenInGame_Close();
    m_InvenUI->InvenUI_Close();
}

void InvenUI::onCreate() {
    // The screen's own two cameras are switched off, and its canvases, the popup one included, go
    // to useUiCamera instead.
    inGameCam->setActive(false);
    uiCam->setActive(false);
    for (const Ref<Canvas>& canvas : {m_UI_Top, m_UI_Middle, m_UI_Bottom, m_UI_Popup}) useUiCamera(canvas);
}

void InvenUI::showCanvases(bool shown) {
    // m_UI_Popup is left out: popups are shown and hidden through m_Popup_Canvas.
    for (const Ref<Canvas>& canvas : {m_UI_Top, m_UI_Middle, m_UI_Bottom}) canvas->setActive(shown);
}

void InvenUI::showPage(Page page) {
    m_PanelType = page;
    showOnly(page, {&m_Inven_Obj, &m_Offering_Obj, &m_devil_Obj});
}

void InvenUI::Create() {
    // Cleared before SetOfferingItem, so that the slots are not set from an earlier visit's
    // selection.
    m_Dic_SelectEquip.clear();
    SetOfferingItem();
    Inven();
    SetText();
    Equipment_Filter();
}

void InvenUI::SetText() {
    setTexts("string_ui",
             {{118, m_Inven_Text},
              {124, m_Equip_Text},
              {124, m_Equip_On_Text},
              {1101, m_Item_Text},
              {1101, m_Item_On_Text},
              {1102, m_Set_Text},
              {1102, m_Set_On_Text},
              {1108, m_Dissolution_Text},
              {1200, m_Development_Text},
              {1201, m_Jewel_Text},
              {1202, m_MagicStone_Text},
              {1203, m_Consume_Text},
              {1204, m_Etc_Text},
              {1110, m_Bottom_0_text},
              {1110, m_Offering_Title_Text},
              {1111, m_Bottom_1_text},
              {1112, m_Bottom_2_text},
              {1115, m_Offering_Point_Text},
              {1402, m_Offering_Text},
              {1404, m_Offering_AllSelect_Text}},
             RepeatedRow::First);
    setText(m_All_Text, "All");
    // These two labels get no text from the table above, so their font is set separately.
    useLanguageFont({m_Filter_Text, m_Offering_Point});
    resetStaticTexts(*this, RepeatedRow::Last);
}

void InvenUI::showDetail(const ItemPtr& item) {
    // The popups lie inside this canvas, so it has to be active for them to be seen; closing a
    // popup must switch it off again.
    m_Popup_Canvas->setActive(true);
    if (isEquipment(*item)) {
        m_InvenItem_popup->SetText();
        m_InvenItem_popup->SetItem(std::dynamic_pointer_cast<Equipment>(item));
        m_InvenItem_popup->Open();
    } else {
        m_Inven_Popup->SetItem(item);
        m_Inven_Popup->Open();
    }
}

void InvenUI::OnClick_Equipment_Filter() {
    playMenuClick();
    Equipment_Filter();
}

void InvenUI::OnClick_Item_Filter() {
    playMenuClick();
    Item_Filter();
}

void InvenUI::OnClick_Set_Filter() {
    playMenuClick();
    Set_Filter();
}

void InvenUI::OnClick_Dissolution_Filter() { playMenuClick(); }

void InvenUI::Equipment_Filter() {
    const std::vector<EquipmentPtr> pieces = spareEquipment();
    // The braces build a new vector of ItemPtr, converting each EquipmentPtr to its base type, as
    // showTab takes items of any kind.
    showTab(EquipmentTab, {pieces.begin(), pieces.end()});
}

void InvenUI::Item_Filter() {
    std::vector<ItemPtr> cells = recordsOf(userData().m_Dic_consume_item);
    std::vector<int> jewelKinds = userData().m_Dic_Jewel.keys();
    std::ranges::sort(jewelKinds);
    // Jewels follow the consumables, ordered by their numeric kind, so this part sorts 9 before
    // 10.
    for (const int kind : jewelKinds) cells.push_back(userData().m_Dic_Jewel.at(kind));
    showTab(ItemsTab, std::move(cells));
}

void InvenUI::Set_Filter() {
    std::vector<ItemPtr> cells = recordsOf(userData().m_Dic_equip_piece);
    // Used-up set pieces get no cell. The items tab has no such filter and keeps entries with a
    // count of 0.
    std::erase_if(cells, [](const ItemPtr& piece) { return piece->m_Count <= 0; });
    showTab(SetPiecesTab, std::move(cells));
}

// Whatever redrew the tab may have brought new pieces, a merge among them.
void InvenUI::showTab(Tab tab, std::vector<ItemPtr> cells) {
    SetMenu(tab);
    // The cells must be stored before the list is started, because fillRow reads them when the
    // list asks for rows.
    m_cells[tab] = std::move(cells);
    SetListItemTotalCount(toInt(m_cells[tab].size()), tab);
    SetInvenCount();
}

void InvenUI::SetMenu(int index) {
    // An index outside the three tabs is ignored, leaving m_tab and the visible groups unchanged.
    if (index < EquipmentTab || index > SetPiecesTab) return;
    m_tab = Tab(index);
    showOnly(size_t(index), {&m_Array_Equip, &m_Array_Item, &m_Array_Set});
    if (index == SetPiecesTab) SetCoin();
}

void InvenUI::redrawTab() {
    // Goes through the filters rather than m_cells, so that changed holdings are read again.
    switch (m_tab) {
        case EquipmentTab: return Equipment_Filter();
        case ItemsTab: return Item_Filter();
        case SetPiecesTab: return Set_Filter();
    }
}

void InvenUI::SetInvenCount() {
    // Worn pieces count too, though the equipment tab leaves them out: 40 pieces with 6 worn in a
    // bag of 50 show "40 / 50" above 34 cells.
    m_InvenCount->setText(formatText("{0} / {1}", userData().m_Dic_Equipment.size(), userData().m_Info.bag_length));
}

void InvenUI::SetCoin() { m_Coin->setText(grouped(userData().m_Info.game_set_mage_coin)); }

void InvenUI::SetListItemTotalCount(int count, int type) {
    mListItemTotalCount = count;
    const int rows = ListView::rowsFor(count, BagCellsPerRow);
    if (type == EquipmentTab) m_EquipListView->init(rows, this, &InvenUI::Equip_OnUpDate);
    if (type == ItemsTab) m_ItemListView->init(rows, this, &InvenUI::Item_OnUpDate);
    if (type == SetPiecesTab) m_SetListView->init(rows, this, &InvenUI::Set_OnUpDate);
}

Ref<Node> InvenUI::fillRow(ListView& list, int row, Tab tab) {
    // A negative row gets an empty reference and no group is taken from the list.
    if (row < 0) return {};
    const Ref<ItemGroup> group = list.newItem<ItemGroup>("ItemGroup");
    for (int index = row * BagCellsPerRow; const Ref<InvenItem>& cell : group->m_List_InvenItem) {
        // With 12 items, row 2 starts at index 10, shows two cells and hides the rest. The total
        // belongs to the tab filled last, while m_cells[tab] belongs to the one being drawn;
        // checking both keeps the index inside the vector.
        cell->setActive(index < mListItemTotalCount && index < std::ssize(m_cells[tab]));
        // OnClick_Item reaches showDetail through this reference, so it is set before a cell can
        // be tapped.
        cell->m_InvenUI = this;
        if (cell->activeSelf()) cell->SetItem(m_cells[tab][size_t(index)]);
        ++index;
    }
    return group->node();
}

void InvenUI::OnClick_Inven_Add() {
    playMenuClick();
    // Reloads the templates that Create is about to fill, so this order matters.
    m_InvenAdd_popup->SetText();
    m_InvenAdd_popup->Create([this] { Inven_Add(); });
    m_InvenAdd_popup->Open();
    m_Popup_Canvas->setActive(true);
}

void InvenUI::Inven_Add() {
    // The callbacks capture this by copy, so they need nothing from this call once it has
    // returned.
    const auto logText = [](const Response& answer) { Debug::Log(loggableAnswer(answer.tree)); };
    // A refused answer is logged as every answer is, and once more for its refusal.
    send<UpgradeBagRes>(this, ApiRequest::equip_upgradeBag(),
                        [this, logText](const UpgradeBagRes& answer) {
                            logText(answer);
                            // Has to precede SetInvenCount, which reads the new bag_length from
                            // the user data.
                            applyHoldings(answer, Holdings::Info);
                            SetInvenCount();
                        },
                        {.refused = [logText](const Response& answer) {
                            logText(answer);
                            logText(answer);
                        }});
}

void InvenUI::OnClick_Devil() {
    playMenuClick();
    Devil();
}

void InvenUI::Devil() {
    // The button is a toggle: pressed on the shop page, it returns to the bag without setting up
    // the shop again.
    if (m_PanelType == DevilPage) return Inven();
    showPage(DevilPage);
    Init_Devil_Page();
}

void InvenUI::Init_Devil_Page() {
    DevilComponent->InitDevilPage();
    DevilTopComponent->setinit();
}
