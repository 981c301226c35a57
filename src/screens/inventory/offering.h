#pragma once

#include "screens/inventory/equipment_sheet.h"

class OfferingAdd_Popup;
namespace engine {
class ListView;
}

/// One of the five slots on the altar.
class Offering_Item : public Component {
public:
    Ref<Image> m_Line, m_Icon;
    Ref<Text> m_Level;
    std::string m_Server_id;

    void Init();
    void SetItem(const EquipmentPtr& piece);
};

/// A rank's check box. No selection reads it.
class InvenChkRank : public Component {
public:
    int m_Type = 0;
    bool mIs_Active = false;
    Ref<Node> m_Chk;

    void SetActive() { m_Chk->setActive(mIs_Active = !mIs_Active); }
    bool GetActive() const { return mIs_Active; }
    void Init() { m_Chk->setActive(mIs_Active = false); }
};

/// One cell of the picker.
class Offering_GroupItem : public Component {
public:
    Ref<OfferingAdd_Popup> m_OfferingAdd_Popup;
    Ref<Image> m_Line, m_Icon, m_Rank;
    Ref<Text> m_Level;
    std::vector<Ref<Node>> m_Select;
    EquipmentPtr m_Equipment;

    void SetItem(const EquipmentPtr& piece);
    /// Marks it when its piece has been picked.
    void Create();
    void Select_On();
    void Select_Off();
    void OnClick_Select();
    void Select();
};

/// Picks the pieces to offer. It works on a copy of the selection, which only its button commits.
class OfferingAdd_Popup : public OfferingSheet {
public:
    Ref<ListView> listView;
    int mListItemTotalCount = 0;

    void Create();
    void SetListItemTotalCount(int count);
    Ref<Node> OnUpdate(ListView& list, int row);
    void SetAddItem(Offering_GroupItem& cell);

private:
    std::vector<EquipmentPtr> m_eligible;
};
