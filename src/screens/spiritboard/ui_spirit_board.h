#pragma once

#include <map>

#include "data/fwd.h"
#include "ui/ui_base.h"

namespace engine {
class ListView;
}
class BoardChangePopup;
class SpiritBoard_Panel;
class SpiritBorad_Grid;
class Spirit_Select;
class Spirit_Slot;
class TeamUI;
struct SpiritBoard_equip_slotRes;
struct SpiritBoard_openRes;
struct SpiritBoard_UnLock_slotRes;

/// The board of the character screen's selection. A card change applies at once and is never undone; a slot opens
/// only when the server says so.
class UI_SpiritBoard : public UI_base {
public:
    using Cards = std::vector<SpiritCardPtr>;

    Ref<Node> m_UI_SpiritBoard_Obj;
    /// Entry t - 1 is for boards of type t.
    std::vector<Ref<SpiritBoard_Panel>> PF_SpiritBoard_Panel;
    Ref<Node> m_Panel_Holder;
    Ref<TeamUI> m_TeamUI;
    Ref<ListView> SpiritListView;
    Ref<Node> m_Empty_Note;
    Ref<SpiritBorad_Grid> m_SpiritBorad_Grid;
    int mItemCountPerRow = 6;
    int mListItemTotalCount = 0;
    bool mIs_FirstActive = true;
    int m_Current_UnitID = 0;
    std::map<int, Ref<Spirit_Slot>> m_List_Spirit_Slot;     // by slot number
    std::map<int, Ref<Spirit_Select>> m_Dic_Spirit_Select;  // the list cells drawn so far, by card id
    /// The character's own board, or one that is previewed.
    SpiritBoardPtr m_SpiritBoard;
    int m_Current_Select_Slot_Index = -1;
    int m_Current_Select_Spirit_Index = -1;  // a card id
    bool m_IsMountMode = false;

    Ref<Node> m_Null_Board;
    Ref<Text> m_Title_text, m_Board_Change_text, m_Up_Using_Dec, m_Battle_Info_Dec, m_Null_Board_Text;
    Ref<Node> m_UnLockPopup1, m_UnLockPopup2;
    Ref<Text> m_Text_Content, m_Text_Count, m_Text_Content2;
    std::string m_UnLockPopupString, m_UnLockPopupCountString;
    Ref<Node> m_MountMode;
    Ref<SpiritBoard_Panel> m_SpiritBoard_Panel;

    std::vector<Ref<Node>> m_Type_On, m_SortValue_On, m_Orderby_On;
    Ref<Node> m_Mount_On, m_Sort;
    int m_Filter_Mount = 1;  // 1 lists the cards that are not mounted, 0 the others
    int m_ItemType = 0;
    int m_Sorting_Index = 0;
    int m_OrderBy_Type = 0;
    Ref<BoardChangePopup> m_BoardChangePopup;
    /// The slot that the opening popup is about.
    int m_Select_Slot_Index = 0;

    // The screen (ui_spirit_board.cpp).
    void SetText();
    /// Does nothing while the character screen's selection is a spirit card.
    void Open() override;
    void Close() override;
    void Back();
    void ViewSpiritBoard();
    void ViewSpiritBoard_2(const SpiritBoardPtr& board);
    void ChangePopup_Open();
    void SpiritMount_Open();
    void SpiritMount_Close();
    void Spirit_Slot_Destory();
    bool showsOwnBoard() const;
    /// Empty for a number that the board lacks.
    Ref<Spirit_Slot> slotView(int number) const;

    void UnLockPopup1_Open(int slotNumber);
    void UnLockPopup2_Open() { m_UnLockPopup2->setActive(true); }
    void Slot_UnLock();

    // The list and the card changes (ui_spirit_board_cards.cpp).
    void Inven_Create();
    void SetListItemTotalCount(int count);
    /// The cards to list, by their mount flags of this moment.
    Cards m_Linq_SpiritCard() const;
    Cards SortList(const Cards& cards) const;
    void Init_Sort();
    void Sort_Open();
    void Sort_Close() { m_Sort->setActive(false); }
    void Change_Sort_Inedx(int index);
    void Change_Orderby(int index);
    void Change_ItemType(int index);
    void Change_Filter_Mount();

    void Spirit_Select_Init();
    void Slot_Mount();
    void Slot_UnMount();
    /// Mounts, moves or swaps, and tells the server. False when the card is in that slot already.
    bool placeCard(const SpiritCardPtr& card, Spirit_Slot& slot);
    /// Takes the slot's card off, tells the server and finishes the change.
    void emptySlot(int slotNumber);
    /// Clears the selections and recomputes the character.
    void finishCardChange();
    void Equip_Slot(int cardId, int slotNumber);
    void Unlock_slot(const std::string& boardServerId, int slotNumber);

    void OnClick_Back() { Back(); }
    void OnClick_ChangePopup_Open() { ChangePopup_Open(); }
    void Onclick_SpiritMount_Open() { SpiritMount_Open(); }
    void OnClick_Sort_Open() { Sort_Open(); }
    void OnClick_Sort_Close() { Sort_Close(); }
    void OnClick_Sort();
    void OnClick_Change_ItemType(int index) { Change_ItemType(index); }
    void OnClick_Change_Filter_Mount() { Change_Filter_Mount(); }
    void OnClick_Slot_UnLock() { Slot_UnLock(); }
    void OnClick_UnLockPopup1_Close() { m_UnLockPopup1->setActive(false); }
    void OnClick_UnLockPopup2_Close() { m_UnLockPopup2->setActive(false); }

private:
    void createPanel();
    void createSlots();
    void redrawLocks();
    void createCell(const SpiritCardPtr& card, Spirit_Slot& slot);
    void fillCell(Spirit_Select& cell, const SpiritCardPtr& card);
    Ref<Node> OnUpdate_spirit(ListView& list, int row);
    void moveCard(const SpiritCardPtr& card, Spirit_Slot& slot);
    void takeOff(Spirit_Slot& slot);

    void SpiritBoard_openRes(const ::SpiritBoard_openRes& answer);
    void Equip_SlotRes(const SpiritBoard_equip_slotRes& answer);
    void Unlock_slotRes(const SpiritBoard_UnLock_slotRes& answer);
};
