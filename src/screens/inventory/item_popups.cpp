/*
 * Fills the bag's popups for a piece of equipment or a stack of items, sends the player's sale,
 * merge or disassembly to the server and applies the answer. The answer handlers share one order:
 * update the holdings, have the bag filter again, then close, so the bag is redrawn from the new
 * data. Disassembling set pieces takes two popups: Inven_Popup hands its item to a StackPicker,
 * whose answer closes both. The item that SetItem stores is what the later button handlers act on.
 */
#include "screens/inventory/item_popups.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/equipment/equipment_views.h"
#include "screens/equipment/jewel_fusion_popup.h"
#include "screens/equipment/jewel_popup.h"
#include "screens/inventory/inven_ui.h"
#include "ui/buy_resource_popup.h"
#include "ui/item_icons.h"
#include "ui/texts.h"

REGISTER_COMPONENT(InvenItem_popup, EquipmentSheet, m_Text_Title, m_Text_Rank, m_Text_Name, m_Text_Level, m_Text_Power,
                   m_Base_Add_stats_Text, m_Equipjewel_Title_Text, m_InvenEquip_Sale_Text, m_Rank, m_Equip_Name,
                   m_jewel_Obj, m_SaleBtn, m_DissolutionBtn, Sale, Dissolution);
REGISTER_COMPONENT(StackPopup, UI_base, m_InvenUI, m_Icon, m_Line, m_ItemName, m_SubName, m_Dec);
REGISTER_COMPONENT(Inven_Popup, StackPopup, m_Current_Count_Text, m_Btn_Obj, m_Btn_Obj1, m_Btn_Obj2, m_Btn_Obj3,
                   m_Btn_Obj4, m_Btn_Text, m_Btn_Text1, m_Btn_Text2, m_Btn_Text4_0, m_Btn_Text4_1, OnClick_SelectJewel,
                   OnClick_Set_Fusion, OnClick_Set_Dissolution, Sale);
REGISTER_COMPONENT(StackPicker, StackPopup, m_Count, m_SaleCount, CountUp, CountDown, CountMin, CountMax);
REGISTER_COMPONENT(InvenItemSale_popup, StackPicker);
REGISTER_COMPONENT(InvenItemSetPiece_popup, StackPicker, m_Current_Count_Text, m_Btn_Text, OnClick_Dissolution);

namespace {

constexpr int JewelPackage = 50, SetPiecePackage = 200;
constexpr int HeldMessage = 311, TooFewPiecesMessage = 437;

/// All the digits of the description, joined.
int piecesNeeded(const Item_base& piece, std::string description) {
    // The text must hold a single number, since its digits run together: "Collect 30" gives 30,
    // but "2 sets of 30" would give 230. Digits that don't parse fall back to the item's own
    // value.
    std::erase_if(description, [](char letter) { return letter < '0' || letter > '9'; });
    return tryParseInt(description).value_or(piece.item_equipment_set_piece_value);
}

}  // namespace

// Row 900 goes into m_Text_Level unformatted here, and SetItem then overwrites it with the level
// filled in. Calling this after SetItem would bring the bare text back.
void InvenItem_popup::SetText() {
    setTexts("string_ui",
             {{124, m_Text_Title},
              {853, m_Text_Rank},
              {978, m_Text_Name},
              {900, m_Text_Level},
              {710, m_Text_Power},
              {901, m_Base_Text},
              {902, m_Base_Add_stats_Text},
              {972, m_Equipjewel_Title_Text}},
             RepeatedRow::First);
    setTexts("string_msg", {{105, m_InvenEquip_Sale_Text}}, RepeatedRow::First);
    m_Level->setActive(false);
}

void InvenItem_popup::SetItem(const EquipmentPtr& piece) {
    m_Equipment = piece;
    // Packages 130 and 140 get the disassembly button and others the sale button, so exactly one
    // of the two shows.
    const bool ofASet = piece->m_Item_type_package_id == 130 || piece->m_Item_type_package_id == 140;
    m_DissolutionBtn->setActive(ofASet);
    m_SaleBtn->setActive(!ofASet);
    showName(m_Equip_Name, *piece, RepeatedRow::First);
    m_Rank->setText(gradeLetter(*piece));
    m_Text_Level->setText(uiFormat(900, RepeatedRow::First, piece->equipment_level));
    setText(m_Power, grouped(dataManager().Get_Equip_Power(piece)));
    showStats(piece);
    showIconAndFrame(m_Icon, m_Line, *piece);
    SetJewelSlot();
}

void InvenItem_popup::SetJewelSlot() {
    for (size_t i = 0; i < m_jewel_Obj.size(); ++i) m_jewel_Obj[i]->showFramedSocket(m_Equipment->m_Jewel_Slot.at(i));
}

void InvenItem_popup::Sale() {
    // The lambda below keeps its own copy of the ids, so the pieces removed are those that were
    // sent, even if the popup shows another piece by the time of the answer.
    equip_server_ids = {m_Equipment->server_id};
    send<equipsellRes>(this, ApiRequest::equip_equipsell({{"equip_server_ids", toJson(equip_server_ids)}}),
                       [this, sold = equip_server_ids](const equipsellRes& answer) { partWith(sold, answer); });
}

void InvenItem_popup::Dissolution() {
    const std::string serverId = m_Equipment->server_id;
    send<equipDisassembleRes>(this, ApiRequest::equip_equipDisassemble({{"equip_server_id", serverId}}),
                              [this, serverId](const equipDisassembleRes& answer) {
                                  // Unlike a sale, a disassembly changes the set-piece counts, so
                                  // these are applied here and the shared rest is left to
                                  // partWith.
                                  applyHoldings(answer, Holdings::EquipPieces);
                                  partWith({serverId}, answer);
                              });
}

void InvenItem_popup::partWith(const std::vector<std::string>& serverIds, const Response& answer) {
    Debug::Log(loggableAnswer(answer.tree));
    // The jewels, where the answer lists them, because a piece that leaves frees its own.
    applyHoldings(answer, Holdings::Info | Holdings::Jewels);
    // The pieces leave the local data before Equipment_Filter runs, otherwise the bag would still
    // list them.
    for (const std::string& serverId : serverIds) dataManager().Equip_Remove(serverId);
    m_InvenUI->Equipment_Filter();
    Close();
}

void InvenItem_popup::Close() {
    UI_base::Close();
    m_InvenUI->m_Popup_Canvas->setActive(false);
}

void Inven_Popup::SetItem(const ItemPtr& item) {
    m_Item_base = item;
    // The test stops at the first failure: without an icon the item's own frame isn't tried at
    // all, and showGradeFrame supplies one in either case.
    if (!showItemIcon(m_Icon, *item) || !showItemFrame(m_Line, *item)) {
        Debug::LogWarning(":", item->m_Icon_Grade_Path);
        showGradeFrame(m_Line);
    }
    m_ItemName->setActive(item->m_Name != "0");
    if (item->m_Name != "0") {
        showName(m_ItemName, *item, RepeatedRow::First);
        setTexts("string_msg", {{105, m_Btn_Text}, {106, m_Btn_Text1}, {104, m_Btn_Text2}, {106, m_Btn_Text4_0}},
                 RepeatedRow::First);
        setTexts("string_ui", {{1108, m_Btn_Text4_1}}, RepeatedRow::First);
    }
    m_SubName->setActive(false);
    // The cast to a reference throws std::bad_cast when the item isn't a jewel_Group, so package
    // 50 must only be carried by such items.
    if (item->m_Item_type_package_id == JewelPackage) {
        describeJewel(dynamic_cast<const jewel_Group&>(*item));
    } else {
        describeStack(*item);
    }
    Change_object(item->m_Item_type_package_id);
}

void Inven_Popup::describeJewel(const jewel_Group& kind) {
    setText(m_Current_Count_Text, msgFormat(HeldMessage, RepeatedRow::First, kind.freeCount()));
    // Kept for SelectJewel, and stored before the early return below so that a jewel without an
    // effect row can still be taken to fusion.
    _Item_base2 = {kind.m_ID, userData().m_Dic_Jewel.get(kind.m_ID)};
    const auto effect = masterDb().first(
        "SELECT devide_skill_option_value_1 FROM devide_skill WHERE devide_skill_id = ?", kind.item_link_value);
    if (!effect) return m_Dec->setText("");
    const std::string format = jewelStatLabel(kind);
    const std::string value = (*effect)[0];
    // The column arrives as text and may be whole or fractional: "5" is formatted as an integer,
    // while "2.5" fails the integer parse and is formatted as a float.
    setText(m_Dec, tryParseInt(value) ? formatText(format, parseInt(value)) : formatText(format, parseFloat(value)));
}

void Inven_Popup::describeStack(const Item_base& item) {
    setText(m_Current_Count_Text, msgFormat(HeldMessage, RepeatedRow::First, item.m_Count));
    setText(m_Dec, itemDescription(item, RepeatedRow::First));
    // The number is read back from the label, so m_Dec must be filled first. Set_Fusion compares
    // it with the count held.
    if (item.m_Item_type_package_id == SetPiecePackage) needEquipPeice = piecesNeeded(item, m_Dec->text());
}

void Inven_Popup::Change_object(int package) {
    for (const Ref<Node>& unused : {m_Btn_Obj, m_Btn_Obj1, m_Btn_Obj3}) unused->setActive(false);
    m_Btn_Obj2->setActive(package == JewelPackage);
    m_Btn_Obj4->setActive(package == SetPiecePackage);
}

void Inven_Popup::Close() {
    m_InvenUI->m_Popup_Canvas->setActive(false);
    UI_base::Close();
}

void Inven_Popup::OnClick_SelectJewel() {
    playMenuClick();
    SelectJewel();
}

// Works on the pair that describeJewel stored, so a jewel must have been shown before. The fusion
// popup opens only once it is reset, built and given its jewel.
void Inven_Popup::SelectJewel() {
    const auto fusion = m_InvenUI->m_Equip_jewelry_Fusion_Popup;
    fusion->Init();
    fusion->Create();
    fusion->Select_Jewel(_Item_base2.first, _Item_base2.second);
    fusion->Open();
}

void Inven_Popup::OnClick_Set_Fusion() {
    sounds().playFx(SFX::SE_Equip_Fusion);
    Set_Fusion();
}

// Merges set pieces into equipment. With 30 needed, 29 held brings up the message and 30 sends the
// request. The separate contains test also refuses an item that isn't in the map when the needed
// number is 0.
void Inven_Popup::Set_Fusion() {
    const CountMap& pieces = userData().m_Dic_equip_piece;
    const int id = m_Item_base->m_ID;
    if (!pieces.contains(toText(id)) || heldCount(pieces, id) < needEquipPeice)
        return Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(TooFewPiecesMessage);
    send(this, ApiRequest::equipMerge({{"item_id", id}}), &Inven_Popup::equipMergeRes);
}

void Inven_Popup::equipMergeRes(const ::equipMergeRes& answer) {
    Debug::Log(loggableAnswer(answer.tree));
    applyHoldings(answer, Holdings::Info | Holdings::EquipPieces | Holdings::NewEquipment);
    m_InvenUI->Set_Filter();
    Close();
}

void Inven_Popup::OnClick_Set_Dissolution() {
    sounds().playFx(SFX::SE_Equip_Disassemble);
    Set_Dissolution();
}

// Init must come before SetItem, as it drops the item and sets the count to 0. This popup stays
// open until the picker's answer closes it.
void Inven_Popup::Set_Dissolution() {
    const auto picker = m_InvenUI->m_InvenItemSetPiece_popup;
    picker->SetText();
    picker->Init();
    picker->SetItem(m_Item_base);
    picker->Open();
}

void Inven_Popup::Sale() {
    m_InvenUI->m_InvenItemSale_popup->Init();
    m_InvenUI->m_InvenItemSale_popup->SetItem(m_Item_base);
}

// SetItem keeps the count as it is, so without this call a new item would open with the number
// chosen for the previous one.
void StackPicker::Init() {
    m_Item_base.reset();
    m_Current_Sale_Count = 0;
}

void StackPicker::SetItem(const ItemPtr& item) {
    m_Item_base = item;
    showItemIcon(m_Icon, *item);
    m_Line->setActive(showArt(m_Line, Art::Border, item->m_Icon_Grade_Path));
    showName(m_ItemName, *item, RepeatedRow::First);
    m_SubName->setActive(false);
    SetCountText();
}

void StackPicker::choose(int count) {
    // Clamps to the stack, which lets the buttons pass numbers out of range: with 7 held, CountMax
    // passes INT_MAX and gets 7, and CountDown at 0 passes -1 and gets 0.
    if (m_Item_base) m_Current_Sale_Count = std::max(0, std::min(count, toInt(m_Item_base->m_Count)));
    SetCountText();
}

void StackPicker::SetCountText() {
    if (!m_Item_base) return;
    m_SaleCount->setText(formatText("{0} / {1}", m_Current_Sale_Count, m_Item_base->m_Count));
    m_Count->setText(toText(figure()));
}

int64_t InvenItemSale_popup::figure() const { return m_Item_base->m_Count; }

int64_t InvenItemSetPiece_popup::figure() const {
    // Widened before the multiplication, so a large stack can't overflow int. A value of 5 with 3
    // chosen shows 15.
    return int64_t{m_Item_base->item_set_disassemble_value} * m_Current_Sale_Count;
}

void InvenItemSetPiece_popup::SetText() { useLanguageFont({m_Dec, m_ItemName, m_SubName, m_Btn_Text}); }

void InvenItemSetPiece_popup::SetItem(const ItemPtr& item) {
    StackPicker::SetItem(item);
    m_Btn_Text->setText(uiText(1108, RepeatedRow::First));
    m_Dec->setText(itemDescription(*item, RepeatedRow::First));
    setText(m_Current_Count_Text, msgFormat(HeldMessage, RepeatedRow::First, item->m_Count));
}

void InvenItemSetPiece_popup::OnClick_Dissolution() {
    playMenuClick();
    Dissolution();
}

void InvenItemSetPiece_popup::Dissolution() {
    send(this, ApiRequest::equipPieceDisassemble({{"item_id", m_Item_base->m_ID}, {"count", m_Current_Sale_Count}}),
         &InvenItemSetPiece_popup::equipPieceDisassembleRes);
}

void InvenItemSetPiece_popup::equipPieceDisassembleRes(const ::equipPieceDisassembleRes& answer) {
    Debug::Log(loggableAnswer(answer.tree));
    applyHoldings(answer, Holdings::Info | Holdings::EquipPieces);
    Debug::Log(answer.data.add_devil_coin);
    m_InvenUI->Set_Filter();
    // Inven_Popup still shows the count from before the disassembly, so it closes along with the
    // picker.
    m_InvenUI->m_Inven_Popup->Close();
    Close();
}
