/*
 * Lists the player's spirit boards and changes which one a character wears. `Inven_Create` builds
 * the list, and a tap on a cell previews its board through `UI_SpiritBoard`. `Mount` and `UnMount`
 * change the local data at once, send the request and redraw without waiting; a `WornBefore` taken
 * before the change puts everything back if the server refuses. Who wears what is stored on both
 * sides, in the board's and its cards' `m_MountUnit_ID` and in the character's `m_SpiritBoard`, so
 * the two must change together.
 */
#include "screens/spiritboard/board_change_popup.h"

#include "app/art_registries.h"
#include "data/data_manager.h"
#include "engine/core/strings.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "screens/spiritboard/board_lists.h"
#include "screens/spiritboard/board_records.h"
#include "screens/spiritboard/ui_spirit_board.h"
#include "screens/team/team_ui.h"
#include "screens/team/team_ui_middle.h"
#include "ui/buy_resource_popup.h"
#include "ui/texts.h"

REGISTER_COMPONENT(Spirit_Board_Select, Component, m_Icon, m_Rank, m_Select, m_Mount, m_Mount_Text, OnClick_Select);
REGISTER_COMPONENT(Spirit_BoardGroup, Component, m_List_Spirit_Board_Select);
REGISTER_COMPONENT(BoardChangePopup, Component, m_UI_SpiritBoard, m_Text_Current_SubTitle, m_Text_Current_name,
                   m_Text_Current_Rank, m_Text_Current_Rank_value, m_Text_Current_Slot, m_Text_Current_Slot_value,
                   m_Text_Current_AddSlot, m_Text_Current_AddSlot_value, m_Text_Current_maxLevel,
                   m_Text_Current_maxLevel_value, m_Text_UnMount, m_Text_Change_SubTitle, m_Text_name, m_Text_Rank,
                   m_Text_Rank_vlaue, m_Text_Slot, m_Text_Slot_vlaue, m_Text_AddSlot, m_Text_AddSlot_value,
                   m_Text_maxLevel, m_Text_maxLevel_value, m_Text_Mount, m_Mount_Btn, m_UnMount_Btn, Board_ListView,
                   m_SortValue_On, m_Orderby_On, m_Board_Sorting, Change_Sort_Inedx, Change_Orderby, OnClick_Open,
                   OnClick_Close, OnClick_Sort_Open, OnClick_Sort, OnClick_Sort_Close, OnClick_Mount, OnClick_UnMount);

namespace {

constexpr int BoardsPerRow = 4;
constexpr int ChangeRefusedNotice = 313;

// The index counts in the player's full list, not in the sorted list that the popup shows. -1
// means no board; any other value must lie within the list.
SpiritBoardPtr boardAt(int index) { return index == -1 ? nullptr : userData().m_List_TotalSpiritBoard.at(index); }

template <class Condition>
BoardChangePopup::Boards boardsWhere(Condition condition) {
    // A copy, so erasing does not shorten the player's own list. Its entries still point to the
    // same boards, so a later change to a board shows here too.
    auto boards = userData().m_List_TotalSpiritBoard;
    std::erase_if(boards, [&](const SpiritBoardPtr& board) { return !condition(*board); });
    return boards;
}

struct DetailBlock {
    Ref<Text> name, rank, slots, addedSlots, maxLevel;

    // Without a board all five labels are emptied, so nothing of an earlier choice stays on show.
    void show(const SpiritBoardPtr& board) const {
        setText(name, board ? nameText(board->m_ref_Name, RepeatedRow::Last) : "");
        setText(rank, board ? board->m_Rank : "");
        setText(slots, board ? toText(board->m_SlotCnt) : "");
        for (const auto& label : {addedSlots, maxLevel}) setText(label, board ? "값x" : "");
    }
};

/// 0 is nobody. The cards follow, as a card's growth finds its carrier through them.
void setWearer(SpiritBoard& board, int characterId) {
    // Writes the board's side only. The character's `m_SpiritBoard` is left to the caller.
    board.m_IsMount = characterId != 0;
    board.m_MountUnit_ID = characterId;
    for (const auto& card : board.m_Dic_SpiritCard.values()) card->m_MountUnit_ID = characterId;
}

// Does nothing if the board's wearer cannot be found. The character's values are not recalculated
// here; callers do that once their whole change is made.
void takeFromWearer(SpiritBoard& board) {
    const UnitPtr wearer = dataManager().FindUnitID(board.m_MountUnit_ID);
    if (!wearer) return;
    // The character gets a new, blank board instead of null, because code such as `Inven_Create`
    // dereferences `m_SpiritBoard` without a check.
    wearer->m_SpiritBoard = std::make_shared<SpiritBoard>();
    setWearer(board, 0);
}

/// Who wore the boards of a change, and what the characters of it wore, before it: what a refusal puts back.
class WornBefore {
public:
    // Must be built before the first change, as it records the state at that moment. The boards'
    // wearers are added as well as the named characters, since taking a board away changes its
    // wearer too.
    WornBefore(std::initializer_list<SpiritBoardPtr> boards, std::initializer_list<int> characterIds) {
        for (const SpiritBoardPtr& board : boards) {
            // `Mount` passes its current board even when there is none.
            if (!board) continue;
            m_boards.push_back({board, board->m_MountUnit_ID, board->m_IsMount});
            addCharacter(board->m_MountUnit_ID);
        }
        for (const int id : characterIds) addCharacter(id);
    }

    void restore() const {
        for (const auto& [board, wearer, worn] : m_boards) {
            setWearer(*board, wearer);
            // `setWearer` derives this flag from the id, so the recorded flag is written after it
            // to bring back exactly what was there.
            board->m_IsMount = worn;
        }
        for (const auto& [character, board] : m_wore) character->m_SpiritBoard = board;
        // A second loop, so that recalculation starts once all the characters have their boards
        // back.
        for (const auto& [character, board] : m_wore) dataManager().Recalc_Unit(character);
    }

private:
    struct Board {
        SpiritBoardPtr board;
        int wearer;
        bool worn;
    };

    void addCharacter(int id) {
        // Ids that match no character, such as 0 for nobody, are skipped, and a character is
        // recorded once. In `UnMount`, a board worn by character 7 and the id 7 give a single
        // entry.
        const UnitPtr character = dataManager().FindUnitID(id);
        if (character &&
            std::ranges::find(m_wore, character, &std::pair<UnitPtr, SpiritBoardPtr>::first) == m_wore.end())
            m_wore.emplace_back(character, character->m_SpiritBoard);
    }

    std::vector<Board> m_boards;
    std::vector<std::pair<UnitPtr, SpiritBoardPtr>> m_wore;
};

}  // namespace

void Spirit_Board_Select::SetData(const SpiritBoardPtr& board) {
    m_SpiritBoard = board;
    // A copy from the time of filling. `Select` reads the id from the board itself, so it sees a
    // change made since.
    MountId = board->m_MountUnit_ID;
    setText(m_Mount_Text, uiText(859, RepeatedRow::First));
    m_Mount->setActive(board->m_IsMount);
    // The result of `showArt` decides whether the rank mark is visible, so the two calls on this
    // line belong together.
    m_Rank->setActive(showArt(m_Rank, Art::Game, "board_class_" + board->m_Rank));
    showArt(m_Icon, Art::Game, "board_icon_" + board->m_Rank);
}

void Spirit_Board_Select::Select() {
    if (!m_SpiritBoard) return;
    UI_SpiritBoard& screen = *m_Spirit_BoardGroup->m_BoardChangePopup->m_UI_SpiritBoard;
    // The board that the current character wears opens the normal view; any other board opens as a
    // preview.
    if (m_SpiritBoard->m_MountUnit_ID == screen.m_TeamUI->m_Current_UnitID) return screen.ViewSpiritBoard();
    Debug::LogWarning("previewing spirit board ", m_SpiritBoard->m_Server_id);
    screen.ViewSpiritBoard_2(m_SpiritBoard);
}

void BoardChangePopup::Open() {
    SetText();
    setActive(true);
}

void BoardChangePopup::Close() {
    // The team screen behind the popup shows the character's data, which a mount or unmount may
    // have changed, so it is refreshed on each close.
    TeamUI_Middle& middle = *m_UI_SpiritBoard->m_TeamUI->m_TeamUI_Middle;
    middle.Set_Data();
    middle.Set_Power();
    setActive(false);
}

void BoardChangePopup::SetText() {
    setTexts("string_ui",
             {{851, m_Text_Current_SubTitle},
              {852, m_Text_Change_SubTitle},
              {853, m_Text_Current_Rank},
              {853, m_Text_Rank},
              {854, m_Text_Current_Slot},
              {854, m_Text_Slot},
              {855, m_Text_Current_AddSlot},
              {855, m_Text_AddSlot},
              {856, m_Text_Current_maxLevel},
              {856, m_Text_maxLevel},
              {857, m_Text_Mount},
              {858, m_Text_UnMount}},
             RepeatedRow::First);
}

void BoardChangePopup::Inven_Create() {
    const int id = m_UI_SpiritBoard->m_TeamUI->m_Current_UnitID;
    m_Linq_SpiritBoard = boardsWhere([id](const SpiritBoard& board) { return board.m_MountUnit_ID == id; });
    // The list starts with the character's own board if that is a basic one, and otherwise with
    // the basic boards that nobody wears. The character's other board is not lost from the list:
    // the non-basic boards added below include worn ones.
    if (m_Linq_SpiritBoard.empty() || !isBasicBoard(*dataManager().FindUnitID(id)->m_SpiritBoard)) {
        m_Linq_SpiritBoard =
            boardsWhere([](const SpiritBoard& board) { return isBasicBoard(board) && !board.m_IsMount; });
    }
    m_TotalSpiritBoard = m_Linq_SpiritBoard;
    // Sorting applies to the non-basic boards alone, so the basic ones stay in front whatever
    // order is chosen.
    for (const auto& board : SortList(boardsWhere(std::not_fn(isBasicBoard)))) m_TotalSpiritBoard.push_back(board);

    // The list view is set up once, with no rows; `exchange` clears the flag in the same step.
    // Later calls change just the row count.
    if (std::exchange(mIs_FirstActive, false)) Board_ListView->init(0, this, &BoardChangePopup::OnUpdate_Board);
    SetListItemTotalCount(int(m_TotalSpiritBoard.size()));
}

void BoardChangePopup::SetListItemTotalCount(int count) {
    mListItemTotalCount = std::max(count, 0);
    Board_ListView->setItemCount(ListView::rowsFor(count, BoardsPerRow));
}

Ref<Node> BoardChangePopup::OnUpdate_Board(ListView& list, int row) {
    if (row < 0) return {};
    const auto group = list.newItem<Spirit_BoardGroup>("Spirit_BoardGroup");
    // `Select` climbs from the cell through its group to this popup and the screen, so both back
    // links must be set before a cell can be tapped.
    group->m_BoardChangePopup = this;
    // With 9 boards, row 2 starts at position 8: its first cell shows the last board and the other
    // three are hidden. The group must hold `BoardsPerRow` cells, or boards would be skipped or
    // repeated between rows.
    int position = row * BoardsPerRow;
    for (const auto& cell : group->m_List_Spirit_Board_Select) {
        cell->setActive(position < mListItemTotalCount);
        if (position < std::ssize(m_TotalSpiritBoard)) {
            cell->m_Spirit_BoardGroup = group;
            cell->SetData(m_TotalSpiritBoard[position]);
            // A row may be reused for other boards, so a selection mark left from before is
            // cleared.
            cell->m_Select->setActive(false);
        }
        ++position;
    }
    return group->node();
}

BoardChangePopup::Boards BoardChangePopup::SortList(const Boards& boards) const {
    // Index 0 sorts by rank, in the direction of `m_OrderBy_Type`. Any other index keeps the order
    // of the player's list.
    return m_Sorting_Index == 0 ? orderedBy(boards, &SpiritBoard::m_Rank, m_OrderBy_Type) : boards;
}

void BoardChangePopup::Set_Current_BoardData() {
    const SpiritBoardPtr board = boardAt(m_Current_Board_Index);
    DetailBlock{m_Text_Current_name, m_Text_Current_Rank_value, m_Text_Current_Slot_value, m_Text_Current_AddSlot_value,
                m_Text_Current_maxLevel_value}
        .show(board);
    // A basic board cannot be taken off, so the button shows for other boards only.
    m_UnMount_Btn->setActive(board && !isBasicBoard(*board));
}

void BoardChangePopup::Set_Select_BoardData() {
    const SpiritBoardPtr board = boardAt(m_Select_Board_Index);
    if (board) Debug::Log(nameText(board->m_ref_Name, RepeatedRow::Last));
    DetailBlock{m_Text_name, m_Text_Rank_vlaue, m_Text_Slot_vlaue, m_Text_AddSlot_value, m_Text_maxLevel_value}.show(
        board);
    m_Mount_Btn->setActive(board != nullptr);
}

void BoardChangePopup::Init_Sort() {
    m_SortValue_On.at(m_Sorting_Index)->setActive(true);
    m_Orderby_On.at(m_OrderBy_Type)->setActive(true);
}

void BoardChangePopup::Sort_Open() {
    Init_Sort();
    m_Board_Sorting->setActive(true);
}

void BoardChangePopup::Sort() {
    // `Change_Sort_Inedx` and `Change_Orderby` just record the choice; the list follows it when it
    // is rebuilt here.
    Inven_Create();
    Sort_Close();
}

void BoardChangePopup::Change_Sort_Inedx(int index) { chooseTab(m_SortValue_On, m_Sorting_Index, index); }

void BoardChangePopup::Change_Orderby(int index) { chooseTab(m_Orderby_On, m_OrderBy_Type, index); }

void BoardChangePopup::Mount() {
    const SpiritBoardPtr board = boardAt(m_Select_Board_Index);
    // A board that an existing character wears, this one included, is not mounted and nothing is
    // sent. It has to be taken off its wearer first.
    if (!board || dataManager().FindUnitID(board->m_MountUnit_ID)) return;
    const SpiritBoardPtr current = boardAt(m_Current_Board_Index);
    const int id = m_UI_SpiritBoard->m_Current_UnitID;
    const WornBefore before({current, board}, {id});
    // Must come before the new board is set. `takeFromWearer` gives the character a blank board,
    // which would otherwise overwrite the new one.
    if (current) takeFromWearer(*current);
    const UnitPtr unit = dataManager().FindUnitID(id);
    unit->m_SpiritBoard = board;
    setWearer(*board, id);
    dataManager().Recalc_Unit(unit);
    // The snapshot is copied into the handler, because `before` ends with this function while the
    // answer comes later.
    send(this, ApiRequest::Spiritboard_equip_char(wearerKeys(board->m_Server_id, id)), &BoardChangePopup::Equip_CharRes,
         undoneWhenRefused([before] { before.restore(); }));
    redrawAndClose();
}

void BoardChangePopup::UnMount() {
    const SpiritBoardPtr board = boardAt(m_Current_Board_Index);
    if (!board) return;
    // Both ids are taken on the spot, so the request names the right character even though the
    // local link is already cut when it is sent.
    const int id = m_UI_SpiritBoard->m_Current_UnitID;
    const WornBefore before({board}, {id});
    takeFromWearer(*board);
    dataManager().Recalc_Unit(dataManager().FindUnitID(id));
    Spirit_UnMount(id, board->m_Server_id, [before] { before.restore(); });
    redrawAndClose();
}

void BoardChangePopup::Spirit_UnMount(int characterId, const std::string& boardServerId, Action undoWhenRefused) {
    send(this, ApiRequest::Spiritboard_unlock_board(wearerKeys(boardServerId, characterId)),
         &BoardChangePopup::Unlock_BoardRes, undoneWhenRefused(std::move(undoWhenRefused)));
}

// The server keeps the boards as they were, so the screen does too. An answer that is lost leaves the change: the
// server may well have made it.
Otherwise BoardChangePopup::undoneWhenRefused(Action undo) {
    return {.refused = [this, undo](const Response&) {
        // The data is restored first, so that the redraw shows the old boards. If the player has
        // left the screen, the redraw is skipped, but the data is still put back and the notice
        // still opens.
        undo();
        if (m_UI_SpiritBoard->activeInHierarchy()) redrawAndClose();
        Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(ChangeRefusedNotice);
    }};
}

void BoardChangePopup::redrawAndClose() {
    m_UI_SpiritBoard->Spirit_Slot_Destory();
    m_UI_SpiritBoard->ViewSpiritBoard();
    m_UI_SpiritBoard->SpiritMount_Close();
    // Comes last, since closing also refreshes the team screen. A refused change passes through
    // here as well, so both outcomes leave the screens matching the data.
    Close();
}

// An accepted answer is just logged: `Mount` already made the change and drew it.
void BoardChangePopup::Equip_CharRes(const SpiritBoard_equip_CharRes& answer) { Debug::Log(answer.message); }

void BoardChangePopup::Unlock_BoardRes(const SpiritBoard_UnLock_boardRes& answer) { Debug::Log(answer.message); }
