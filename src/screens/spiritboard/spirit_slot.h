#pragma once

#include "app/prelude.h"
#include "data/spirit.h"
#include "engine/widgets/input.h"

class Spirit_Select;

/// One slot of the board on show.
class Spirit_Slot : public Component, public DropHandler {
public:
    Ref<Spirit_Select> m_Spirit_Select;
    SpiritSlotPtr m_Spirit_Slot_Base;
    Ref<Node> m_Select, m_Lock;

    void Create();
    void Select();
    void onDrop(const PointerEvent& event) override;
    static void DataSwap(OrderedMap<int, SpiritCardPtr>& cards, int key1, int key2);

    int number() const { return m_Spirit_Slot_Base->m_Index; }
    bool isOpen() const { return m_Spirit_Slot_Base->m_IsLock; }
    bool takesCards() const { return m_Spirit_Slot_Base->m_Type == Spirit_Slot_Base::CardSlot; }
    /// Moves a cell in here, under the marks. With none, the slot only forgets the cell that it had.
    void hold(const Ref<Spirit_Select>& cell);

private:
    void toggleSelection(UI_SpiritBoard& screen);
    void offerOpening(UI_SpiritBoard& screen) const;
};

/// Holds the slots of one board layout.
class Spirit_Slot_Pos : public Component {
public:
    Ref<UI_SpiritBoard> m_UI_SpiritBoard;
    std::vector<Ref<Spirit_Slot>> m_array_Spirit_Slot;

    void Create() { m_array_Spirit_Slot = node()->getAllInChildren<Spirit_Slot>(); }
};

class SpiritBorad_Grid : public Component {
public:
    /// The holder itself, then the positions below it.
    std::vector<Ref<Node>> m_Pos;
    Ref<Node> m_SpiritBoard_Panel_pos;

    /// Hides the positions, the first time only.
    void Init();
    void Create() {}

private:
    void gather(const Ref<Node>& position);
};
