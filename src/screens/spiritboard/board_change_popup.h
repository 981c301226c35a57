#pragma once

#include "app/prelude.h"
#include "data/fwd.h"

namespace engine {
class ListView;
}
class BoardChangePopup;
class Spirit_BoardGroup;
class UI_SpiritBoard;
struct SpiritBoard_equip_CharRes;
struct SpiritBoard_UnLock_boardRes;
struct Otherwise;

/// A board in the popup's list. A tap shows it on the board screen.
class Spirit_Board_Select : public Component {
public:
    Ref<Spirit_BoardGroup> m_Spirit_BoardGroup;
    SpiritBoardPtr m_SpiritBoard;
    Ref<Image> m_Icon, m_Rank;
    Ref<Node> m_Select, m_Mount;
    Ref<Text> m_Mount_Text;
    int MountId = 0;

    void SetData(const SpiritBoardPtr& board);
    void Select();
    void OnClick_Select() { Select(); }
};

class Spirit_BoardGroup : public Component {
public:
    Ref<BoardChangePopup> m_BoardChangePopup;
    std::vector<Ref<Spirit_Board_Select>> m_List_Spirit_Board_Select;
};

/// The boards on offer for the character. Unlike the panel's, its buttons apply at once and only log the answer.
class BoardChangePopup : public Component {
public:
    using Boards = std::vector<SpiritBoardPtr>;

    Ref<UI_SpiritBoard> m_UI_SpiritBoard;
    Ref<Text> m_Text_Current_SubTitle, m_Text_Current_name, m_Text_Current_Rank, m_Text_Current_Rank_value,
        m_Text_Current_Slot, m_Text_Current_Slot_value, m_Text_Current_AddSlot, m_Text_Current_AddSlot_value,
        m_Text_Current_maxLevel, m_Text_Current_maxLevel_value, m_Text_UnMount;
    Ref<Text> m_Text_Change_SubTitle, m_Text_name, m_Text_Rank, m_Text_Rank_vlaue, m_Text_Slot, m_Text_Slot_vlaue,
        m_Text_AddSlot, m_Text_AddSlot_value, m_Text_maxLevel, m_Text_maxLevel_value, m_Text_Mount;
    Ref<Node> m_Mount_Btn, m_UnMount_Btn;
    Ref<ListView> Board_ListView;
    int mListItemTotalCount = 0;
    bool mIs_FirstActive = true;
    // Positions in UserData::m_List_TotalSpiritBoard of the worn and of the previewed board; -1 for none.
    int m_Current_Board_Index = -1;
    int m_Select_Board_Index = -1;
    std::vector<Ref<Node>> m_SortValue_On, m_Orderby_On;
    int m_Sorting_Index = 0;
    int m_OrderBy_Type = 0;
    Ref<Node> m_Board_Sorting;
    /// The basic boards with which the list begins.
    Boards m_Linq_SpiritBoard;
    Boards m_TotalSpiritBoard;

    void Open();
    void Close();
    void SetText();
    void Inven_Create();
    void SetListItemTotalCount(int count);
    Boards SortList(const Boards& boards) const;
    void Set_Current_BoardData();
    void Set_Select_BoardData();

    void Init_Sort();
    void Sort_Open();
    void Sort();
    void Sort_Close() { m_Board_Sorting->setActive(false); }
    void Change_Sort_Inedx(int index);
    void Change_Orderby(int index);

    void Mount();
    void UnMount();
    /// Sends the unmount that the client has made already; `undoWhenRefused` puts it back.
    void Spirit_UnMount(int characterId, const std::string& boardServerId, Action undoWhenRefused);

    // The layout plays the buttons' sounds.
    void OnClick_Open() { Open(); }
    void OnClick_Close() { Close(); }
    void OnClick_Sort_Open() { Sort_Open(); }
    void OnClick_Sort() { Sort(); }
    void OnClick_Sort_Close() { Sort_Close(); }
    void OnClick_Mount() { Mount(); }
    void OnClick_UnMount() { UnMount(); }

private:
    Ref<Node> OnUpdate_Board(ListView& list, int row);
    void redrawAndClose();
    /// For a change made on the client before its request.
    Otherwise undoneWhenRefused(Action undo);
    void Equip_CharRes(const SpiritBoard_equip_CharRes& answer);
    void Unlock_BoardRes(const SpiritBoard_UnLock_boardRes& answer);
};
