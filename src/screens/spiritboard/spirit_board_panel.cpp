/*
 * Draws one board with its mount buttons and carries a mount or unmount through to the player's
 * data. A button sends a request, and both answers end in `applyAnswer`, which files the new
 * records, ties boards to characters again and reopens the board screen. `m_SpiritBoard` and
 * `m_UI_SpiritBoard` must be set before `Mount_Open` or a button is used.
 */
#include "screens/spiritboard/spirit_board_panel.h"

#include "app/art_registries.h"
#include "data/data_manager.h"
#include "engine/widgets/image.h"
#include "net/answer_log.h"
#include "screens/spiritboard/board_lists.h"
#include "screens/spiritboard/board_records.h"
#include "screens/spiritboard/spirit_slot.h"
#include "screens/spiritboard/ui_spirit_board.h"
#include "ui/texts.h"

REGISTER_COMPONENT(SpiritBoard_Panel, Component, m_Spirit_Slot_Pos, m_Rank, m_SpiritBoardName, m_Board, m_Mount,
                   m_Mount_Btn, m_UnMount_Btn, Mount, UnMount);

void SpiritBoard_Panel::SetData(const SpiritBoardPtr& board) {
    m_SpiritBoard = board;
    showArt(m_Board, Art::Game, "ui_spirit_board_" + board->m_Rank);
    setText(m_SpiritBoardName, nameText(board->m_ref_Name, RepeatedRow::Last));
}

// A board that this character doesn't wear gets the mount button, even when another character
// wears it. The character's own board gets the unmount button, unless it is a basic one, which
// shows neither.
void SpiritBoard_Panel::Mount_Open() {
    const bool worn = m_SpiritBoard->m_IsMount && m_UI_SpiritBoard->showsOwnBoard();
    m_Mount->setActive(true);
    m_Mount_Btn->setActive(!worn);
    m_UnMount_Btn->setActive(worn && !isBasicBoard(*m_SpiritBoard));
}

void SpiritBoard_Panel::Mount() {
    const JsonObject keys = wearerKeys(m_SpiritBoard->m_Server_id, m_UI_SpiritBoard->m_Current_UnitID);
    send(this, ApiRequest::Spiritboard_equip_char(keys), &SpiritBoard_Panel::Equip_CharRes, {.refused = logAnswer});
}

// The wearer comes from the board itself, whereas `Mount` names the character on the screen.
void SpiritBoard_Panel::UnMount() {
    const JsonObject keys = wearerKeys(m_SpiritBoard->m_Server_id, m_SpiritBoard->m_MountUnit_ID);
    send(this, ApiRequest::Spiritboard_unlock_board(keys), &SpiritBoard_Panel::Unlock_BoardRes);
}

void SpiritBoard_Panel::Equip_CharRes(const SpiritBoard_equip_CharRes& answer) {
    applyAnswer(answer, answer.data.character);
}

void SpiritBoard_Panel::Unlock_BoardRes(const SpiritBoard_UnLock_boardRes& answer) {
    applyAnswer(answer, answer.data.character);
}

// The order matters: flags and links are cleared first, then set again from the new records, and
// power figures are worked out only when the links are complete.
void SpiritBoard_Panel::applyAnswer(const Response& answer, const std::vector<Character>& characters) {
    Debug::Log(answer.message);
    DataManager& store = dataManager();
    const UserData& user = userData();
    store.Set_Character(characters);
    // A card of the answer stays mounted only if one of the answer's boards names it.
    for (const Character& character : characters) {
        if (const auto card = store.FindSpiritID(character.character_id)) card->m_IsMount = false;
    }
    store.Set_SpiritBoard(answer.tree["data"]["spiritBoard"], DataManager::BoardFiling::ReplaceHeld);
    // Those who wear a held board get it back in the next step.
    for (const auto& unit : user.m_List_TotalUnit) unit->m_SpiritBoard = std::make_shared<SpiritBoard>();
    store.attachSpiritBoards();
    for (const auto& unit : user.m_List_TotalUnit) store.Recalc_Unit(unit);
    // Stays last, because reopening can make `createPanel` destroy this very panel's node.
    m_UI_SpiritBoard->Open();
}
