/*
 * Lists the held jewel kinds for the picker and the fusion popup, and works out a kind's stat and
 * free jewels. `Create` sets the number of rows, and the list view calls `OnUpdate` for each row
 * it needs; the derived popup supplies the row through `takeRow`, and its cells are filled here. A
 * click travels back from the cell through its row to the popup. A cell has only the link of its
 * own list set, so `Select` belongs to the picker and `OnClick_SelectJewel` to the fusion popup.
 */
#include "screens/equipment/jewel_list.h"

#include "data/data_manager.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/answer_log.h"
#include "screens/equipment/answers.h"
#include "screens/equipment/equipment_views.h"
#include "screens/equipment/jewel_fusion_popup.h"
#include "screens/equipment/jewel_popup.h"
#include "screens/team/team_ui.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(jewel_item_Group, Component, m_List_jewel_item);
REGISTER_COMPONENT(jewel_item_Fusion_Group, Component, m_List_jewel_item);
REGISTER_COMPONENT(jewel_item, UI_base, m_Item_Name, m_Stats, m_Count, m_Icon, m_Line, OnClick_Select,
                   OnClick_SelectJewel);
REGISTER_COMPONENT(JewelListPopup, UI_base, listView, m_Empty_Note);

namespace {

/// By ascending item id.
std::vector<JewelGroupPtr> listedKinds() {
    auto kinds = userData().m_Dic_Jewel.values();
    // A kind whose jewels all sit in sockets is held but not listed.
    std::erase_if(kinds, [](const JewelGroupPtr& kind) { return kind->freeCount() == 0; });
    // Each row builds this list again, so a fixed order is needed; otherwise a kind could show up
    // in two rows or in none.
    std::ranges::sort(kinds, {}, &jewel_Group::m_Key);
    return kinds;
}

}  // namespace

std::string jewelStatLabel(const Item_base& kind) {
    constexpr int FirstType = 50, LastType = 62, FirstLabel = 216, LabelStep = 16;
    const int type = kind.m_Item_type_id;
    if (type < FirstType || type > LastType) return "";
    // Label ids lie 16 apart: type 50 has text 216, type 53 has 216 + 16 * 3 = 264, and the last
    // type, 62, has 408.
    return nameText(FirstLabel + LabelStep * (type - FirstType), RepeatedRow::First);
}

int jewelStatAmount(const Item_base& kind) {
    constexpr std::string_view Query = "SELECT devide_skill_option_value_1 FROM devide_skill WHERE devide_skill_id = ?";
    // The amount belongs to the skill that the item links to; without a row for it the stat is 0.
    return keptValue<int>(RepeatedRow::First, Query, kind.item_link_value).value_or(0);
}

std::string jewelStatLine(const Item_base& kind) { return formatText(jewelStatLabel(kind), jewelStatAmount(kind)); }

std::vector<std::string> freeJewels(const jewel_Group& kind) {
    std::vector<std::string> ids;
    // The mapped value tells whether the jewel sits in a socket.
    for (const auto& [serverId, socketed] : kind.m_Dic_Jewel_Info) {
        if (!socketed) ids.push_back(serverId);
    }
    return ids;
}

void jewel_item::SetItem(int itemId, const JewelGroupPtr& kind) {
    m_Item_base = {itemId, kind};
    _List_Item_base = freeJewels(*kind);
    // Closes the cell before any text is set. The `Open` at the end brings back a cell that an
    // earlier call had closed.
    if (_List_Item_base.empty()) return Close();
    showName(m_Item_Name, *kind, RepeatedRow::Last);
    setText(m_Stats, jewelStatLine(*kind));
    showIconAndFrame(m_Icon, m_Line, *kind);
    m_Count->setText(toText(_List_Item_base.size()));
    Open();
}

void jewel_item::Select() {
    const Equip_jewelry_Select_Popup& picker = *m_Jewel_item_Group->m_Equip_jewelry_Select_Popup;
    // The server counts sockets from 1, the popup from 0: index 2 is sent as slot 3.
    JsonObject keys{{"equip_server_id", picker.m_TeamUI->m_Equip_jewelry_Popup->m_Equipment->server_id},
                    {"slotNumber", picker.m_Current_Slot_Index + 1}};
    // Jewels of one kind are interchangeable here, so the first free one is sent. The list dates
    // from the last `SetItem`; when it is empty the request carries no jewel id.
    if (!_List_Item_base.empty()) keys["jewel_id"] = _List_Item_base.front();
    send(this, ApiRequest::equip_jewelEquip(keys), &jewel_item::jewelEquipRes, {.refused = logAnswer});
}

void jewel_item::jewelEquipRes(const ::jewelEquipRes& answer) {
    Equip_jewelry_Select_Popup& picker = *m_Jewel_item_Group->m_Equip_jewelry_Select_Popup;
    // The jewel popup stores the answer and redraws itself before the picker above it closes.
    picker.m_TeamUI->m_Equip_jewelry_Popup->applyJewelMove(answer);
    picker.Close();
}

void jewel_item::OnClick_SelectJewel() {
    m_jewel_item_Fusion_Group->m_Equip_jewelry_Fusion_Popup->Select_Jewel(m_Item_base.first, m_Item_base.second);
}

void JewelListPopup::Create() {
    resetStaticTexts(*this, RepeatedRow::Last);
    m_Empty_Note->setActive(listedKinds().empty());
    mListItemTotalCount = int(userData().m_Dic_Jewel.size());
    Debug::Log("장비개수 : ", mListItemTotalCount);
    if (mListItemTotalCount == 0) return;
    // The callback is bound to the list view once, at the first call that has something to list;
    // later calls only set the count.
    if (std::exchange(mIs_FirstActive, false)) listView->init(0, this, &JewelListPopup::OnUpdate);
    SetListItemTotalCount(mListItemTotalCount);
}

void JewelListPopup::SetListItemTotalCount(int count) {
    mListItemTotalCount = std::max(count, 0);
    // The view counts rows, not kinds, hence the conversion.
    listView->setItemCount(ListView::rowsFor(count, mItemCountPerRow));
}

Ref<Node> JewelListPopup::OnUpdate(ListView& list, int index) {
    // A guard against indexes far out of range. It compares a row with the number of kinds, so
    // blank rows pass and are handled by the loop.
    if (index < 0 || size_t(index) >= userData().m_Dic_Jewel.size()) return {};
    const auto kinds = listedKinds();
    const Row row = takeRow(list);
    // Row 2 starts at position 4 and shows the kinds 4 and 5; with five listed kinds its second
    // cell is closed.
    size_t position = size_t(index) * mItemCountPerRow;
    for (const auto& cell : row.cells) {
        if (position < kinds.size()) {
            cell->SetItem(kinds[position]->m_Key, kinds[position]);
        } else {
            cell->Close();
        }
        ++position;
    }
    return row.node;
}
