#pragma once

#include "app/prelude.h"
#include "data/fwd.h"

class Spirit_Slot_Pos;
class UI_SpiritBoard;
struct Character;
struct Response;
struct SpiritBoard_equip_CharRes;
struct SpiritBoard_UnLock_boardRes;

/// The picture of one board, made anew whenever a board is shown. Its buttons change nothing before the answer.
class SpiritBoard_Panel : public Component {
public:
    Ref<UI_SpiritBoard> m_UI_SpiritBoard;
    Ref<Spirit_Slot_Pos> m_Spirit_Slot_Pos;
    Ref<Image> m_Rank;
    Ref<Text> m_SpiritBoardName;
    Ref<Image> m_Board;
    SpiritBoardPtr m_SpiritBoard;
    Ref<Node> m_Mount, m_Mount_Btn, m_UnMount_Btn;

    void SetData(const SpiritBoardPtr& board);
    void Mount_Open();
    void Mount_Close() { m_Mount->setActive(false); }
    void Mount();
    void UnMount();

private:
    void Equip_CharRes(const SpiritBoard_equip_CharRes& answer);
    void Unlock_BoardRes(const SpiritBoard_UnLock_boardRes& answer);
    void applyAnswer(const Response& answer, const std::vector<Character>& characters);
};
