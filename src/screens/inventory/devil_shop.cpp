/*
 * Runs the shop page: it loads the three slots, shows the chosen piece with its set, skills and
 * price, and buys it. A slot passes its piece to `SendItemInfo`, which fills the detail and lets
 * `SetBuyValue` work out the price and colour the balances. The buy button relies on the price and
 * slot number kept from that choice. A purchase updates the holdings first, because the slot, the
 * balances and the result popup are all drawn from them.
 */
#include "screens/inventory/devil_shop.h"

#include "app/art_registries.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "engine/widgets/box.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/inventory/inven_ui.h"
#include "ui/texts.h"

REGISTER_COMPONENT(Devil_Item_Info, OfferingSheet, SetName, skill_name, SkillArea, m_Equip_Skill_Text);
REGISTER_COMPONENT(Item_Devil_Wepon, Component, InvenUICompo, Refresh_Slot, ItemInfo, getItemPopupObj, iteminfoCompo,
                   ResourceText, FameText, moneyText, itemPopupText, ItemImg, Fame, ResourceIcon,
                   OnButtonBuyItemButton);
REGISTER_COMPONENT(DevilUI_Top, Component, TitleText, InvenWindow, OnButtonExit);

void Devil_Item_Info::SetText() {
    OfferingSheet::SetText();
    setTexts("string_ui", {{705, skill_name}}, RepeatedRow::First);
}

void Devil_Item_Info::SetItem(const EquipmentPtr& piece) {
    OfferingSheet::SetItem(piece);
    // Runs after the base class has filled in the piece, since each width is measured from the
    // label's current text.
    for (const Labels* labels : {&m_Equip_Base_Text, &m_Equip_Add_Text})
        for (const Ref<Text>& label : *labels) ResetTextComWidth(label);
    SetItemSetInfo(piece);
    SetSkill(piece);
}

void Devil_Item_Info::ResetTextComWidth(const Ref<Text>& label) {
    Node& node = *label->node();
    // Else the row would widen it again.
    if (Box* box = node.tryGet<Box>()) box->edit().grow = 0;
    node.setWidth(label->preferredWidth());
}

void Devil_Item_Info::SetItemSetInfo(const EquipmentPtr& piece) {
    std::vector<std::string> texts;
    dataManager().Get_Set_Item_Info(piece->m_ID, texts, 1);
    // The first text is the set's name and the rest are its tiers. A piece without a set returns
    // here, leaving the set's part as `OfferingSheet::SetItem` left it.
    if (texts.empty()) return;
    setText(SetName, texts.front());
    for (const Ref<Node>& box : m_Equip_Set_Box_Obj) box->setActive(true);
    for (const Ref<Node>& row : m_Equip_Set_stats_Obj) row->setActive(false);
    // Two lines at most, however many tiers the set has.
    for (size_t line = 0; line < 2 && line + 1 < texts.size(); ++line) {
        m_Equip_Set_stats_Obj.at(line)->setActive(true);
        setText(m_Equip_Set_Text[line], texts[line + 1]);
    }
}

void Devil_Item_Info::SetSkill(const EquipmentPtr& piece) {
    // One skill is enough to show the area. Label 0 belongs to the devil skill and label 1 to the
    // heaven skill, and both are rewritten so that neither keeps the last piece's text.
    SkillArea->setActive(piece->devil_skill_id != 0 || piece->heaven_skill_id != 0);
    setText(m_Equip_Skill_Text.at(0), dataManager().GetgItemEquipSkillTitle(piece->devil_skill_id, 1));
    setText(m_Equip_Skill_Text.at(1), dataManager().GetgItemEquipSkillTitle(piece->heaven_skill_id, 1));
}

void Item_Devil_Wepon::InitDevilPage() {
    SendDevilList();
    Setmoney();
}

void Item_Devil_Wepon::SendDevilList() {
    send(this, ApiRequest::GetUrl("/equip/devilShopList").showingSpinner(), &Item_Devil_Wepon::SendDevilList_Res);
}

void Item_Devil_Wepon::SendDevilList_Res(const DevilShopListRes& answer) {
    for (const Ref<Refresh_Devil_Slot>& slot : Refresh_Slot) {
        // The record must be in place before `SetInit`, which draws from it. A slot the answer
        // leaves out gets a blank record, so its old piece does not stay.
        slot->Itemdata = answer.data.devilShopList.at(slot->SlotNumber).value_or(EquipItem_server{});
        slot->SetInit();
        slot->setActive(true);
    }
    // The page starts with the first slot chosen; if that slot has no piece, the call does
    // nothing.
    Refresh_Slot.at(0)->sendItemBaseDevilUI();
}

void Item_Devil_Wepon::Setmoney() {
    ResourceText->setText(toText(userData().m_Info.item_cast_point));
    FameText->setText(toText(userData().m_Info.fame_point));
}

void Item_Devil_Wepon::SendItemInfo(const EquipmentPtr& piece) {
    setItemInfo(true);
    // `SetBuyValue` reads the piece through `equipInfo`, so it must be stored before that call.
    equipInfo = piece;
    iteminfoCompo->SetText();
    iteminfoCompo->SetItem(piece);
    SetBuyValue();
}

// Besides returning the balance, this sets the currency icon. Any currency other than
// `item_cast_point` counts as 0, so a price above 0 in it cannot be met.
int64_t Item_Devil_Wepon::heldPoints() {
    if (buyValueType != "item_cast_point") return 0;
    ItemImg->setSprite(ResourceIcon.at(0));
    return userData().m_Info.item_cast_point;
}

void Item_Devil_Wepon::SetBuyValue() {
    const Equipment& piece = *equipInfo;
    equipVauleType = constText(piece.refernce_equipment_type_const_ID, RepeatedRow::First);
    // The columns do not carry the name of the kind they price: "normal_equip" reads the devildom
    // columns and has one price, while "devildom_equip" reads the heaven columns and has two.
    if (equipVauleType == "normal_equip") {
        buyValueType = constText(piece.refernce_devildom_equip_item_buy_type, RepeatedRow::First);
        buyValue = piece.item_devildom_equip_buy_value;
        // Clears the second price, which would otherwise remain from a "devildom_equip" piece
        // chosen before.
        buyValueType2.clear();
        buyFame = 0;
    } else if (equipVauleType == "devildom_equip") {
        buyValueType = constText(piece.refernce_heaven_equip_item_buy_type_1, RepeatedRow::First);
        buyValue = piece.item_heaven_equip_buy_value_1;
        buyValueType2 = constText(piece.refernce_heaven_equip_item_buy_type_2, RepeatedRow::First);
        buyFame = piece.item_heaven_equip_buy_value_2;
    }
    const bool fameAsked = buyValueType2 == "fame_point";
    if (fameAsked) Fame->setSprite(ResourceIcon.at(1));
    const int64_t fame = fameAsked ? userData().m_Info.fame_point : 0;
    setTexts("string_ui", {{1426, moneyText}}, RepeatedRow::First);
    // Only a real shortfall turns red: 499 points against a price of 500 are red, 500 are white.
    ResourceText->setColor(heldPoints() < buyValue ? colors::Red : colors::White);
    FameText->setColor(fame < buyFame ? colors::Red : colors::White);
}

void Item_Devil_Wepon::OnButtonBuyItemButton() {
    // Holding exactly the price is enough. When either balance falls short, the button does
    // nothing.
    if (heldPoints() >= buyValue && userData().m_Info.fame_point >= buyFame) SendBuyDevilItem();
}

void Item_Devil_Wepon::SendBuyDevilItem() {
    send<BuyDevilShopRes>(
        this, ApiRequest::BuyDevilItem({{"slot_type", Refresh_Slot.at(size_t(SlotNumber))->letter()}}),
        [this, slot = SlotNumber](const BuyDevilShopRes& answer) { SendBuyDevilItem_Res(answer, slot); });
}

void Item_Devil_Wepon::SendBuyDevilItem_Res(const BuyDevilShopRes& answer, int slot) {
    // Comes first because the new piece's price colours and `Setmoney` below read the updated
    // balances.
    applyHoldings(answer, Holdings::Info);
    EquipItem_server bought = readEquipment(answer.tree["data"]["buyItem"]);
    // Each socket keeps only whether it is open; its other members return to their defaults.
    for (auto& socket : bought.m_JewelSlot) socket = {.open = socket.open};
    // The piece must be among the holdings before the lookup by `server_id` below can find it for
    // the result popup.
    dataManager().Set_Equipment({bought});
    // The slot is refilled and chosen again only when the answer brings a successor for it.
    if (const auto& next = answer.data.newSlot.at(slot)) {
        Refresh_Slot.at(size_t(slot))->ChangeUpdateItem(*next);
        Refresh_Slot.at(size_t(slot))->sendItemBaseDevilUI();
    }
    Setmoney();
    ResultEquipment = userData().m_Dic_Equipment.get(bought.server_id);
    if (ResultEquipment) StartResult();
    InvenUICompo->Equipment_Filter();
}

void Item_Devil_Wepon::StartResult() {
    Open_GetItem_Popup(ResultEquipment);
    m_resultNotice.show(*InvenUICompo, getItemPopupObj, 1);
}

// The name and the caption are read together, as one row: of a repeated id the first row counts.
void Item_Devil_Wepon::Open_GetItem_Popup(const EquipmentPtr& piece) {
    getItemPopupObj->setActive(true);
    setText(itemPopupText, concat("Lv ", piece->equipment_level, " ", nameText(piece->m_Name, RepeatedRow::First), " ",
                                  uiText(519, RepeatedRow::First)));
}

void DevilUI_Top::SetTitle() { setTexts("string_ui", {{1111, TitleText}}, RepeatedRow::First); }

void DevilUI_Top::OnButtonExit() {
    Debug::Log("Exit Button");
    InvenWindow->Inven();
}
