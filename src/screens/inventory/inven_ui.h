#pragma once

#include <array>

#include "app/scene.h"
#include "data/fwd.h"
#include "engine/core/ordered_map.h"
#include "ui/timed_notice.h"

class DevilRefreshPopup;
class DevilUI_Top;
class Equip_jewelry_Fusion_Popup;
class InvenAdd_popup;
class InvenChkRank;
class InvenFail_popup;
class InvenItem_popup;
class InvenItemSale_popup;
class InvenItemSetPiece_popup;
class Inven_Popup;
class InvenUI;
class Item_Devil_Wepon;
class OfferingAdd_Popup;
class Offering_Item;
struct equipOfferingRes;
namespace engine {
class ListView;
}

constexpr int BagCellsPerRow = 5;

/// The unworn pieces by item type; those of one type stay in the order in which they were gained.
std::vector<EquipmentPtr> spareEquipment();

/// One cell of the bag.
class InvenItem : public Component {
public:
    Ref<Image> m_Icon, m_Line;
    Ref<Text> m_Level;
    Ref<InvenUI> m_InvenUI;
    ItemPtr m_Item_base;
    std::string m_Name_;

    void SetItem(const ItemPtr& item);
    void OnClick_Item();
};

/// The inventory: the bag, the offering and the devil equipment shop in one frame.
class InvenUI : public Component {
public:
    enum Page { BagPage, OfferingPage, DevilPage };
    enum Tab { EquipmentTab, ItemsTab, SetPiecesTab };
    using Nodes = std::vector<Ref<Node>>;
    using Selection = OrderedMap<std::string, EquipmentPtr>;

    Ref<Camera> inGameCam, uiCam;
    Ref<Canvas> m_UI_Top, m_UI_Middle, m_UI_Bottom, m_UI_Popup;
    Nodes m_Inven_Obj, m_Offering_Obj, m_devil_Obj;
    Ref<Text> m_Bottom_0_text, m_Bottom_1_text, m_Bottom_2_text;
    Page m_PanelType = BagPage;

    /// Active while any of these is open, but for `m_InvenFail_popup`, which lies outside it.
    Ref<Node> m_Popup_Canvas;
    Ref<InvenItem_popup> m_InvenItem_popup;
    Ref<Inven_Popup> m_Inven_Popup;
    Ref<InvenAdd_popup> m_InvenAdd_popup;
    Ref<InvenFail_popup> m_InvenFail_popup;
    Ref<InvenItemSale_popup> m_InvenItemSale_popup;
    Ref<InvenItemSetPiece_popup> m_InvenItemSetPiece_popup;
    Ref<OfferingAdd_Popup> m_OfferingAdd_Popup;
    Ref<DevilRefreshPopup> m_devilRefresh_popup;
    Ref<Equip_jewelry_Fusion_Popup> m_Equip_jewelry_Fusion_Popup;

    /// Rebuilds the whole screen on the bag's equipment tab.
    void Create();
    void SetText();
    void InvenUI_Open() { showCanvases(true); }
    void InvenUI_Close() { showCanvases(false); }
    /// The bag as it was left.
    void Inven() { showPage(BagPage); }
    /// Opens the equipment popup or the item popup, whichever suits the item.
    void showDetail(const ItemPtr& item);

    // The bag.
    Ref<ListView> m_EquipListView, m_ItemListView, m_SetListView;
    Nodes m_Array_Equip, m_Array_Item, m_Array_Set;
    Ref<Text> m_Inven_Text, m_Equip_Text, m_Item_Text, m_Set_Text, m_Equip_On_Text, m_Item_On_Text, m_Set_On_Text;
    Ref<Text> m_Filter_Text, m_Dissolution_Text, m_All_Text, m_Development_Text, m_Jewel_Text, m_MagicStone_Text,
        m_Consume_Text, m_Etc_Text;
    Ref<Text> m_InvenCount, m_Coin;
    int mListItemTotalCount = 0;

    void OnClick_Equipment_Filter();
    void OnClick_Item_Filter();
    void OnClick_Set_Filter();
    void OnClick_Dissolution_Filter();
    void OnClick_Inven_Add();
    void Equipment_Filter();
    void Item_Filter();
    void Set_Filter();
    void SetMenu(int index);
    /// Fills the tab that the bag shows anew.
    void redrawTab();
    void SetInvenCount();
    void SetCoin();
    void SetListItemTotalCount(int count, int type);
    Ref<Node> Equip_OnUpDate(ListView& list, int row) { return fillRow(list, row, EquipmentTab); }
    Ref<Node> Item_OnUpDate(ListView& list, int row) { return fillRow(list, row, ItemsTab); }
    Ref<Node> Set_OnUpDate(ListView& list, int row) { return fillRow(list, row, SetPiecesTab); }
    void Inven_Add();

    // The offering (offering.cpp).
    /// By server id, in slot order; and the picker's working copy.
    Selection m_Dic_SelectEquip, m_Dic_TempSelectEquip;
    std::vector<Ref<Offering_Item>> m_Array_Offering_Item;
    std::vector<Ref<InvenChkRank>> m_Array_InvenChkRank;
    Ref<Text> m_Offering_Title_Text, m_Offering_Point_Text, m_Offering_AllSelect_Text, m_Offering_Text;
    /// The player's gold, in spite of its name.
    Ref<Text> m_Offering_Point;
    Ref<Node> m_Result_Obj;
    /// The gold, then a line for each piece given back.
    std::vector<Ref<Text>> m_Array_Result_Text;

    void OnClick_Offering();
    void Offering();
    void InvenChkRank_Init();
    void SetOfferingItem();
    void OnClick_OfferingAdd_Popup_Open();
    void OfferingAdd_Popup_Open();
    void OnClick_AutoSelect();
    void AutoSelect();
    void OnClick_OfferingStart();
    void OfferingStart();
    void equipOfferingRes(const ::equipOfferingRes& answer, const std::vector<std::string>& offered);
    /// Shows the offering's result for a second.
    void StartResult();

    // The devil equipment shop.
    Ref<Item_Devil_Wepon> DevilComponent;
    Ref<DevilUI_Top> DevilTopComponent;

    void OnClick_Devil();
    void Devil();
    void Init_Devil_Page();
    void m_devilRefresh_popup_Open() { m_Popup_Canvas->setActive(true); }

protected:
    void onCreate() override;

private:
    void showCanvases(bool shown);
    void showPage(Page page);
    void showTab(Tab tab, std::vector<ItemPtr> cells);
    Ref<Node> fillRow(ListView& list, int row, Tab tab);
    void showOfferingResult(const ::equipOfferingRes& answer);

    Tab m_tab = EquipmentTab;
    /// Each tab's cells as it was last filled, so that scrolling never sorts the bag.
    std::array<std::vector<ItemPtr>, 3> m_cells;
    TimedNotice m_offeringNotice;
};

class Inven_InGame : public Component {
public:
    Ref<Node> m_InGame_Root;

    void InvenInGame_Open() { m_InGame_Root->setActive(true); }
    void InvenInGame_Close() { m_InGame_Root->setActive(false); }
};

class InvenScene : public Scene {
public:
    Ref<Inven_InGame> m_Inven_InGame;
    Ref<InvenUI> m_InvenUI;

    void Open() override;
    void Close() override;
    void Create() { m_InvenUI->Create(); }

protected:
    void onStart() override;
};
