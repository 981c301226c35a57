/*
 * Runs the spirit cards' cells: their look, their selection and their dragging. The selection is a
 * single card ID kept on the board screen, with -1 for none, so cells reach it through
 * `boardScreenOf`. A drag makes a floating picture that the cell lists until `Destroy_DragSpirit`
 * removes it. A drop on a slot is handled by `Spirit_Slot::onDrop`, while a drop elsewhere can
 * take the card off the board in `onEndDrag`.
 */
#include "screens/spiritboard/spirit_select.h"

#include "app/art_registries.h"
#include "content/assetbundle_mgr.h"
#include "data/spirit.h"
#include "engine/render/sprite.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "screens/spiritboard/spirit_slot.h"
#include "screens/spiritboard/ui_spirit_board.h"
#include "screens/team/team_ui.h"
#include "ui/member_slot.h"
#include "ui/texts.h"

REGISTER_COMPONENT(DragSpirit, Component, m_Icon);
REGISTER_COMPONENT(Spirit_Select, Component, m_TeamUI, m_Rank, m_Select, m_Mount, m_Text_Mount, m_Line, m_Icon,
                   OnClick_Select, OnClick_CurrentID_Change);
// These may be absent from a cell's layout, so `SetData` tests `m_Mount` and `m_Line` before it
// uses them.
OPTIONAL_FIELDS(Spirit_Select, m_Rank, m_Mount, m_Text_Mount, m_Line, m_Icon);
REGISTER_COMPONENT(Spirit_Group, Component, m_List_Spirit_Select);
REGISTER_COMPONENT(Spirit_Drag, Component, mSpirit_Select);
REGISTER_COMPONENT(Spirit_Click_Board, Component, m_Spirit_Select, OnClick_Select);
REGISTER_COMPONENT(SpiritRewardPopup, Component);

namespace {

UI_SpiritBoard& boardScreenOf(const Ref<Spirit_Select>& cell) { return *cell->m_TeamUI->m_UI_SpiritBoard_script; }

}  // namespace

void DragSpirit::SetData() {
    const auto picture = assetbundleMgr::inst()->LoadFrom<Sprite>("textures", m_SpiritCard->m_character_model_name);
    if (picture) m_Icon->setSprite(picture);
}

void Spirit_Select::SetData(const SpiritCardPtr& card) {
    m_SpiritCard = card;
    m_character_name = card->m_character_Nickname + " " + card->m_character_name;
    showCardFace(*card, m_Icon, m_Rank);
    if (m_Mount) {
        if (card->m_IsMount) setText(m_Text_Mount, uiText(859, RepeatedRow::First));
        m_Mount->setActive(card->m_IsMount);
    }
    if (m_Line) showArt(m_Line, Art::Game, "ui_spirit_board_icon_" + card->m_Rank);
}

// Tapping the selected card clears the selection. With 12 selected, a tap on 12 gives -1 and no
// mark, while a tap on 15 unmarks 12 and marks 15. The old mark goes first, while `selected` still
// holds the old ID.
void Spirit_Select::Select() {
    UI_SpiritBoard& screen = boardScreenOf(this);
    int& selected = screen.m_Current_Select_Spirit_Index;
    const auto previous = screen.m_Dic_Spirit_Select.find(selected);
    if (previous != screen.m_Dic_Spirit_Select.end()) previous->second->m_Select->setActive(false);
    selected = selected == m_SpiritCard->m_character_ID ? -1 : m_SpiritCard->m_character_ID;
    m_Select->setActive(selected != -1);
}

void Spirit_Select::CurrentID_Change() { m_TeamUI->select(m_SpiritCard); }

void Spirit_Select::Destroy_DragSpirit() {
    // The list is emptied before the pictures go. A drop on a slot and the end of the drag both
    // call this, and the later call then finds nothing to destroy.
    for (const auto& image : std::exchange(m_List_DragSpirit, {})) {
        if (image) image->node()->destroy();
    }
}

bool Spirit_Drag::acceptsDrag(const PointerEvent&) const { return boardScreenOf(mSpirit_Select).m_IsMountMode; }

void Spirit_Drag::onBeginDrag(const PointerEvent& event) {
    m_DragSpirit = instantiate(mSpirit_Select->m_TeamUI->m_DragSpirit, mSpirit_Select->m_Canvas->node());
    m_DragSpirit->m_SpiritCard = mSpirit_Select->m_SpiritCard;
    // Needs the card assigned on the line above, since the picture is looked up by the card's
    // model name.
    m_DragSpirit->SetData();
    m_DragSpirit->setActive(true);
    m_DragSpirit->node()->setAsFirstSibling();
    mSpirit_Select->m_List_DragSpirit.push_back(m_DragSpirit);
    // Puts the picture under the finger at once instead of at the first movement.
    onDrag(event);
}

void Spirit_Drag::onDrag(const PointerEvent& event) {
    // The point is taken in the canvas's own space because the picture is a child of the canvas.
    if (m_DragSpirit) m_DragSpirit->node()->setLocalPosition({event.localPoint(*mSpirit_Select->m_Canvas->node()), 0});
}

void Spirit_Drag::onEndDrag(const PointerEvent& event) {
    const bool overSlot = event.over && event.over->getInParent<Spirit_Slot>();
    // Only a card dragged from the board and let go outside every slot is unmounted. The mode is
    // asked again because it may have ended during the drag.
    if (acceptsDrag(event) && mSpirit_Select->m_SelectType == Spirit_Select::SelectType::BOTTOM && !overSlot) {
        // A mounted card's `m_SortOrder` is the number of its slot.
        UnMount(mSpirit_Select->m_SpiritCard->m_SortOrder);
    }
    mSpirit_Select->Destroy_DragSpirit();
}

void Spirit_Drag::UnMount(int slotNumber) { boardScreenOf(mSpirit_Select).emptySlot(slotNumber); }

// With 12 selected, a tap on the cell of 15 leaves -1, not 15.
void Spirit_Click_Board::Select() {
    int& selected = boardScreenOf(m_Spirit_Select).m_Current_Select_Spirit_Index;
    if (selected != m_Spirit_Select->m_SpiritCard->m_character_ID) selected = -1;
}
