#pragma once

// A character's small card, what a finger can do with it, and the team panel's slot views.

#include <map>

#include "app/prelude.h"
#include "data/fwd.h"
#include "engine/widgets/input.h"

class TeamUI;
class UI_Team;

/// Hides them too, so that they leave their list in this very frame.
template <class Card>
void discardCards(std::map<int, Ref<Card>>& cards) {
    for (const auto& [key, card] : std::exchange(cards, {})) {
        card->setActive(false);
        card->node()->destroy();
    }
}

class Origin_Select : public Component {
public:
    /// A card of a list, or of a team position.
    enum class SelectType { TOP, BOTTOM };

    Ref<TeamUI> m_TeamUI;
    Ref<UI_Team> m_UI_Team;
    UnitPtr m_Unit;
    int m_character_ID = 0;
    std::string m_character_name;
    int64_t m_character_base_attack = 0, m_character_base_hp = 0;
    Ref<Image> m_Icon, m_Rank, m_Mount, m_Select, m_Notice, m_Line;
    Ref<Text> m_Mount_Text;
    SelectType m_SelectType = SelectType::TOP;

    void SetData(const UnitPtr& unit);
    void OnClick_Select();
};

/// The tap on a card of the character strip.
class Origin_Click_Power : public Component {
public:
    Ref<Origin_Select> m_Origin_Select;

    void OnClick_CurrentID_Change() { CurrentID_Change(); }
    void CurrentID_Change();
};

/// The tap on a card of the team panel.
class Origin_Click_Team : public Component {
public:
    Ref<Origin_Select> m_Origin_Select;

    void OnClick_Select() { Select(); }
    void Select();
};

/// The picture under the finger while a character is dragged.
class DragUnit : public Component {
public:
    UnitPtr m_Unit;
    Ref<Image> m_Icon;

    void SetData();
    void follow(const PointerEvent& finger);
};

class Origin_Drag : public Component, public DragHandler {
public:
    Ref<Origin_Select> m_Origin_Select;
    Ref<DragUnit> m_DragUnit;

    void onBeginDrag(const PointerEvent& finger) override;
    void onDrag(const PointerEvent& finger) override;
    void onEndDrag(const PointerEvent& finger) override;
    /// Whether more than one entry of the PvE list has a slot.
    bool Chk_UnitCnt() const;
    /// Empties a team position of the character screen.
    void UnMount(int Index);
};

/// One of the team panel's twelve slots.
class Unit_Panel : public Component, public DragHandler, public DropHandler {
public:
    Ref<UI_Team> m_UI_Team;
    int m_Index = 0;
    UnitPtr m_Unit;
    std::string m_Unit_Name;
    Ref<Text> m_NumBer, m_Power;
    Ref<Image> m_Icon, m_Select, m_Lock, m_Rank;
    Ref<DragUnit> m_DragUnit;

    void Init();
    void SetData();
    /// Takes this member, or none, and redraws.
    void show(UnitPtr member);
    void OnClick_Select();
    void Select();

    bool acceptsDrag(const PointerEvent&) const override { return m_Unit != nullptr; }
    void onBeginDrag(const PointerEvent& finger) override;
    void onDrag(const PointerEvent& finger) override;
    void onEndDrag(const PointerEvent& finger) override;
    void onDrop(const PointerEvent& finger) override;

private:
    void dragOut(const Node& over);
};
