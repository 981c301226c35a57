/*
 * Runs the altar page, where up to five pieces of equipment are given up for money and other
 * rewards. m_Dic_SelectEquip is the selection that the slots show and that OfferingStart sends;
 * automatic selection writes it directly, while taps in the picker popup change only
 * m_Dic_TempSelectEquip. The answer's handler removes the offered pieces first, then applies what
 * the server gives, and afterwards empties the selection and the slots.
 */
#include "screens/inventory/offering.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/answer_log.h"
#include "screens/inventory/inven_ui.h"
#include "ui/item_icons.h"
#include "ui/texts.h"

/// The pieces given back are the members of the tree's `giveReward.equip_item`.
struct equipOfferingRes : Response {
    // The equip_item member is left out, because its keys are item ids and not fixed names;
    // showOfferingResult walks it in the raw tree.
    struct GiveReward {
        int item_cast_point = 0;
        int64_t game_money = 0;
        RECORD(GiveReward, item_cast_point, game_money)
    };
    struct Data {
        Info info;
        GiveReward giveReward;
        std::vector<EquipItem_server> equipItem;
        RECORD(Data, info, giveReward, equipItem)
    };
    Data data;
    DERIVED_RECORD(equipOfferingRes, Response, data)
};

/// One row of the picker.
struct OfferingItem_Group : Component {
    std::vector<Ref<Offering_GroupItem>> m_List_Offering_GroupItem;
};

REGISTER_COMPONENT(Offering_Item, Component, m_Line, m_Icon, m_Level);
REGISTER_COMPONENT(InvenChkRank, Component, m_Type, m_Chk, SetActive);
REGISTER_COMPONENT(Offering_GroupItem, Component, m_OfferingAdd_Popup, m_Line, m_Icon, m_Rank, m_Level, m_Select,
                   OnClick_Select);
REGISTER_COMPONENT(OfferingItem_Group, Component, m_List_Offering_GroupItem);
REGISTER_COMPONENT(OfferingAdd_Popup, OfferingSheet, listView);

namespace {

constexpr size_t MostPieces = 5;
constexpr const char* EmptyBox = "item_grade_path_none";

// Shared by the picker and AutoSelect, so both refuse mounted pieces and types other than
// normal_equip.
bool canBeOffered(const EquipmentPtr& piece) { return !piece->m_IsMount && piece->m_Type == "normal_equip"; }

}  // namespace

void Offering_Item::Init() {
    m_Server_id.clear();
    m_Icon->setSprite(nullptr);
    m_Icon->setActive(false);
    m_Level->setText("");
    showArt(m_Line, Art::ItemBox, EmptyBox);
}

void Offering_Item::SetItem(const EquipmentPtr& piece) {
    m_Server_id = piece->server_id;
    showItemIcon(m_Icon, *piece);
    m_Level->setText(levelCaption(*piece));
    showArt(m_Line, Art::ItemBox, piece->m_Icon_Grade_Path, EmptyBox);
}

void Offering_GroupItem::SetItem(const EquipmentPtr& piece) {
    m_Equipment = piece;
    showItemIcon(m_Icon, *piece);
    showItemFrame(m_Line, *piece);
    showGradeMark(m_Rank, *piece);
    m_Level->setText(levelCaption(*piece));
}

void Offering_GroupItem::Create() {
    // Both cases are set, since a reused cell may still carry the mark of the piece it showed
    // before. SetItem must have run, as it supplies the id.
    m_OfferingAdd_Popup->m_InvenUI->m_Dic_TempSelectEquip.contains(m_Equipment->server_id) ? Select_On() : Select_Off();
}

void Offering_GroupItem::Select_On() {
    for (const Ref<Node>& mark : m_Select) mark->setActive(true);
}

void Offering_GroupItem::Select_Off() {
    for (const Ref<Node>& mark : m_Select) mark->setActive(false);
}

void Offering_GroupItem::OnClick_Select() {
    playMenuClick();
    Select();
}

void Offering_GroupItem::Select() {
    Debug::Log(m_Equipment->server_id);
    m_OfferingAdd_Popup->SetAddItem(*this);
}

void OfferingAdd_Popup::Create() {
    // The cells read their marks from the temporary selection, so the copy is made before the list
    // is set up.
    SelectEquipCopy();
    m_eligible = spareEquipment();
    std::erase_if(m_eligible, std::not_fn(canBeOffered));
    Debug::Log(m_eligible.size());
    SetListItemTotalCount(toInt(m_eligible.size()));
}

void OfferingAdd_Popup::SetListItemTotalCount(int count) {
    mListItemTotalCount = std::max(count, 0);
    listView->init(ListView::rowsFor(count, BagCellsPerRow), this, &OfferingAdd_Popup::OnUpdate);
}

Ref<Node> OfferingAdd_Popup::OnUpdate(ListView& list, int row) {
    if (row < 0 || row >= std::ssize(m_eligible)) return {};
    const auto group = list.newItem<OfferingItem_Group>("OfferingItem_Group");
    // The index advances only for cells that are shown, so once the pieces run out the rest of the
    // row hides. With 12 pieces and 5 cells a row, row 2 starts at 10, fills two cells and hides
    // three. A group needs BagCellsPerRow cells, or pieces would be skipped or repeated between
    // rows.
    for (int index = row * BagCellsPerRow; const Ref<Offering_GroupItem>& cell : group->m_List_Offering_GroupItem) {
        cell->setActive(index < std::min(mListItemTotalCount, toInt(m_eligible.size())));
        if (!cell->activeSelf()) continue;
        cell->SetItem(m_eligible[size_t(index++)]);
        cell->Create();
    }
    return group->node();
}

void OfferingAdd_Popup::SetAddItem(Offering_GroupItem& cell) {
    InvenUI::Selection& picked = m_InvenUI->m_Dic_TempSelectEquip;
    // A tap toggles: erase reports whether the piece was picked, and if so it is unmarked.
    // Otherwise it is added while fewer than five are picked, so tapping a sixth piece changes
    // nothing until one is released.
    if (picked.erase(cell.m_Equipment->server_id)) {
        cell.Select_Off();
        Init();
    } else if (picked.size() < MostPieces) {
        picked[cell.m_Equipment->server_id] = cell.m_Equipment;
        cell.Select_On();
        SetItem(cell.m_Equipment);
    }
}

void InvenUI::OnClick_Offering() {
    playMenuClick();
    Offering();
}

void InvenUI::Offering() {
    // When the page is already showing, the button calls Create and stops, so the steps below run
    // only on entry and start with an empty altar.
    if (m_PanelType == OfferingPage) return Create();
    m_Dic_SelectEquip.clear();
    SetOfferingItem();
    InvenChkRank_Init();
    showPage(OfferingPage);
    m_Offering_Point->setText(grouped(userData().m_Info.game_money));
}

void InvenUI::InvenChkRank_Init() {
    for (const Ref<InvenChkRank>& box : m_Array_InvenChkRank) box->Init();
}

// Slots past the end of the selection are reset as well, so with two pieces chosen the last three
// of five lose whatever they showed.
void InvenUI::SetOfferingItem() {
    const std::vector<EquipmentPtr> pieces = m_Dic_SelectEquip.values();
    for (size_t slot = 0; slot < m_Array_Offering_Item.size(); ++slot)
        slot < pieces.size() ? m_Array_Offering_Item[slot]->SetItem(pieces[slot]) : m_Array_Offering_Item[slot]->Init();
}

void InvenUI::OnClick_OfferingAdd_Popup_Open() {
    playMenuClick();
    OfferingAdd_Popup_Open();
}

void InvenUI::OfferingAdd_Popup_Open() {
    playMenuClick();
    m_OfferingAdd_Popup->Init();
    m_OfferingAdd_Popup->SetText();
    m_OfferingAdd_Popup->Create();
    m_OfferingAdd_Popup->Open();
    m_Popup_Canvas->setActive(true);
}

void InvenUI::OnClick_AutoSelect() {
    playMenuClick();
    AutoSelect();
}

// Replaces the earlier picks with the first five eligible pieces in the order of the held map;
// neither rank nor level counts.
void InvenUI::AutoSelect() {
    m_Dic_SelectEquip.clear();
    for (const auto& [serverId, piece] : userData().m_Dic_Equipment)
        if (m_Dic_SelectEquip.size() < MostPieces && canBeOffered(piece)) m_Dic_SelectEquip[serverId] = piece;
    SetOfferingItem();
}

void InvenUI::OnClick_OfferingStart() {
    if (m_Dic_SelectEquip.empty()) return;
    playMenuClick();
    OfferingStart();
}

// The selection may have changed by the time of the answer, so the handler is told what was sent.
void InvenUI::OfferingStart() {
    const std::vector<std::string> offered = m_Dic_SelectEquip.keys();
    // The leading `::` names the answer record, because inside InvenUI the plain name means the
    // handler method.
    send<::equipOfferingRes>(this, ApiRequest::equip_equipOffering({{"equip_server_ids", toJson(offered)}}),
                             [this, offered](const ::equipOfferingRes& answer) { equipOfferingRes(answer, offered); },
                             {.refused = logAnswer});
}

void InvenUI::equipOfferingRes(const ::equipOfferingRes& answer, const std::vector<std::string>& offered) {
    // A reference to the live map, so the logs follow its changes: 20 held, five offered and one
    // given back log 20, 15 and 16.
    const auto& held = userData().m_Dic_Equipment;
    Debug::Log("제물전  : ", held.size());
    for (const std::string& serverId : offered) dataManager().Equip_Remove(serverId);
    Debug::Log("제물후  : ", held.size());
    applyHoldings(answer, Holdings::Info | Holdings::Jewels | Holdings::NewEquipment);
    Debug::Log("서버 처리후  : ", held.size());

    // Read after applyHoldings, which brings in the new balance.
    m_Offering_Point->setText(grouped(userData().m_Info.game_money));
    showOfferingResult(answer);
    m_Dic_SelectEquip.clear();
    SetOfferingItem();
    // The bag stays on its tab, without the pieces given away.
    redrawTab();
}

void InvenUI::showOfferingResult(const ::equipOfferingRes& answer) {
    std::vector<std::string> lines{msgFormat(500, RepeatedRow::First, answer.data.giveReward.game_money)};
    for (const auto& [itemId, count] : answer.tree["data"]["giveReward"]["equip_item"].members()) {
        const ItemPtr piece = dataManager().Get_ItemInfo(itemId, false, true);
        if (!piece->m_Name.empty())
            lines.push_back(formatText(nameText(piece->m_Name, RepeatedRow::First) + msgText(502, RepeatedRow::First)));
    }
    // Labels and lines needn't match in number: spare labels are hidden, and lines beyond the last
    // label are dropped.
    for (size_t line = 0; line < m_Array_Result_Text.size(); ++line) {
        m_Array_Result_Text[line]->setActive(line < lines.size());
        if (line < lines.size()) setText(m_Array_Result_Text[line], lines[line]);
    }
    StartResult();
}

void InvenUI::StartResult() { m_offeringNotice.show(*this, m_Result_Obj, 1); }
