#pragma once

#include "data/fwd.h"
#include "ui/ui_base.h"

namespace engine {
class ListView;
}
class Equip_jewelry_Fusion_Popup;
class Equip_jewelry_Select_Popup;
class jewel_item;
struct Item_base;
struct jewelEquipRes;

// Every screen reads the label and the amount together as one row of sub-queries, so of a repeated id the first row
// counts.
/// The format of a jewel kind's stat, with "{0}" for the amount.
std::string jewelStatLabel(const Item_base& kind);
int jewelStatAmount(const Item_base& kind);
std::string jewelStatLine(const Item_base& kind);
/// The server ids of the jewels of this kind that sit in no socket.
std::vector<std::string> freeJewels(const jewel_Group& kind);

/// A row of the picker.
class jewel_item_Group : public Component {
public:
    Ref<Equip_jewelry_Select_Popup> m_Equip_jewelry_Select_Popup;
    std::vector<Ref<jewel_item>> m_List_jewel_item;
};

/// A row of the fusion list.
class jewel_item_Fusion_Group : public Component {
public:
    Ref<Equip_jewelry_Fusion_Popup> m_Equip_jewelry_Fusion_Popup;
    std::vector<Ref<jewel_item>> m_List_jewel_item;
};

/// One kind of jewel in either list.
class jewel_item : public UI_base {
public:
    Ref<jewel_item_Group> m_Jewel_item_Group;
    Ref<jewel_item_Fusion_Group> m_jewel_item_Fusion_Group;
    std::pair<int, JewelGroupPtr> m_Item_base;
    Ref<Text> m_Item_Name, m_Stats, m_Count;
    Ref<Image> m_Icon, m_Line;
    /// The free jewels as of the last `SetItem`.
    std::vector<std::string> _List_Item_base;

    void SetItem(int itemId, const JewelGroupPtr& kind);
    /// Sets one into the socket that the picker was opened for.
    void Select();
    void OnClick_Select() { Select(); }
    void OnClick_SelectJewel();

private:
    void jewelEquipRes(const ::jewelEquipRes& answer);
};

/// The base of the popups that list the kinds with a free jewel, two a row.
class JewelListPopup : public UI_base {
public:
    static constexpr int mItemCountPerRow = 2;

    Ref<ListView> listView;
    Ref<Node> m_Empty_Note;
    /// All held kinds, also those that are not listed; the last rows may therefore be blank.
    int mListItemTotalCount = 0;
    bool mIs_FirstActive = true;

    virtual void Create();
    void SetListItemTotalCount(int count);

protected:
    struct Row {
        Ref<Node> node;
        std::vector<Ref<jewel_item>> cells;
    };
    /// A row from the list, whose cells know their way back to this popup.
    virtual Row takeRow(ListView& list) = 0;

private:
    Ref<Node> OnUpdate(ListView& list, int index);
};
