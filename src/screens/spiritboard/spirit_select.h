#pragma once

#include "app/prelude.h"
#include "data/fwd.h"
#include "engine/widgets/input.h"

class TeamUI;

/// The picture that follows the finger while a card is dragged.
class DragSpirit : public Component {
public:
    SpiritCardPtr m_SpiritCard;
    Ref<Image> m_Icon;

    void SetData();
};

/// A spirit card's cell: in the board screen's list, in a slot, or among the character screen's icons.
class Spirit_Select : public Component {
public:
    enum class SelectType { TOP, BOTTOM };  // in the list, on the board

    Ref<TeamUI> m_TeamUI;
    SpiritCardPtr m_SpiritCard;
    std::string m_character_name;
    Ref<Canvas> m_Canvas;
    SelectType m_SelectType = SelectType::TOP;
    Ref<Image> m_Rank;
    Ref<Node> m_Select, m_Mount;
    Ref<Text> m_Text_Mount;
    Ref<Image> m_Line, m_Icon;
    int m_Board_Index = 0;
    std::vector<Ref<DragSpirit>> m_List_DragSpirit;

    void SetData(const SpiritCardPtr& card);
    void Select();
    /// Makes the card the character screen's selection.
    void CurrentID_Change();
    void Destroy_DragSpirit();

    void OnClick_Select() { Select(); }
    void OnClick_CurrentID_Change() { CurrentID_Change(); }
};

/// A row of the spirit list.
class Spirit_Group : public Component {
public:
    std::vector<Ref<Spirit_Select>> m_List_Spirit_Select;
};

class Spirit_Drag : public Component, public DragHandler {
public:
    Ref<Spirit_Select> mSpirit_Select;
    Ref<DragSpirit> m_DragSpirit;

    bool acceptsDrag(const PointerEvent& event) const override;
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;
    void UnMount(int slotNumber);
};

class Spirit_Click_Board : public Component {
public:
    Ref<Spirit_Select> m_Spirit_Select;

    /// Drops the spirit selection unless it is this cell's card. No mark changes.
    void Select();
    void OnClick_Select() { Select(); }
};

class SpiritRewardPopup : public Component {};
