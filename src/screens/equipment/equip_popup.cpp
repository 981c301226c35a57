/*
 * Shows the details of a worn piece, opens the popups that work on it, takes it off and sells the
 * opening of its sockets. `SetItem` stores the piece in `m_Equipment`, which nearly everything
 * else here reads, so it has to run first. A tap on a socket leads through `JewelLockPopupOpen`,
 * which finds the price and stores the action, to `LockPopupOk`, which checks the funds and runs
 * it. The request goes out from there, and its answer updates the stored piece and redraws the
 * sockets. Taking a piece off is likewise applied locally only once the server has answered.
 */
#include "screens/equipment/equip_popup.h"

#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/query_log.h"
#include "engine/core/strings.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/equipment/alchemy_popup.h"
#include "screens/equipment/answers.h"
#include "screens/equipment/enhance_popup.h"
#include "screens/equipment/equip_change_popup.h"
#include "screens/equipment/equipment_views.h"
#include "screens/equipment/jewel_fusion_popup.h"
#include "screens/equipment/jewel_popup.h"
#include "screens/equipment/skill_fusion_popup.h"
#include "screens/team/team_ui.h"
#include "ui/buy_resource_popup.h"
#include "ui/item_icons.h"
#include "ui/popup.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(Equip_Popup, UI_base, m_Popup_Base, m_TeamUI, m_Icon, m_Line, m_Text_Title, m_Text_Rank, m_Text_Name,
                   m_Text_Level, m_Text_Power, m_Rank, m_Equip_Name, m_Level, m_Power, m_Tab_Upgrade_Text,
                   m_Tab_Alchemy_Text, m_Tab_Jewel_Text, m_Tab_fusion_Text, m_Tab_SetUpgrade_Text,
                   m_Equip_Base_stats_Obj, m_Equip_Base_Box_Obj, m_Equip_Add_stats_Obj, m_Equip_Add_Box_Obj,
                   m_Equip_Base_Text, m_Equip_Base_stats, m_Equip_Add_Text, m_Equip_Add_stats, m_Base_Text,
                   m_Base_Add_stats_Text, m_jewel_Obj, m_Equipjewel_Title_Text, m_UnMount, m_Mount, m_alchemyObj,
                   m_JewelLockPopup, m_JewelLockPopup_Text, m_Current_Gold, OnClick_ChangeItem_Open, OnClick_DisMount,
                   OnClick_Equip_Up_Popup_Open, OnClick_Equip_alchemy_Popup_Open, OnClick_Fusion2_Popup_Open,
                   OnClick_Jewelry_Popup_Open, OnClick_Jewel_Slot_open, LockPopupOk, JewelSlotPopupClose);

namespace {

// First key of the price lookup; the second is the socket number counted from 1.
constexpr int SocketPrices = 56;
constexpr int OpenInOrderNotice = 410;
/// The prompt's message, the gold and the emerald names, and the balance line.
constexpr std::array PromptTexts{310, 111, 110, 311};
// Only this request writes the last one without an underscore.
constexpr std::array SlotNames{"top",     "pants",    "shoes",  "belt", "potion",
                               "earring", "necklace", "bangle", "ring", "magicbook"};

}  // namespace

// Hides the base stat rows, so it belongs before `SetItem`, which hands those rows to the store to
// be filled. `showAgain` keeps that order.
void Equip_Popup::Init() {
    SetText();
    for (const auto& line : m_Equip_Base_stats_Obj) line->setActive(false);
}

void Equip_Popup::SetText() {
    setTexts("string_ui",
             {{853, m_Text_Rank},
              {978, m_Text_Name},
              {710, m_Text_Power},
              {124, m_Text_Title},
              {858, m_UnMount},
              {841, m_Mount},
              {901, m_Base_Text},
              {902, m_Base_Add_stats_Text},
              {972, m_Equipjewel_Title_Text},
              {872, m_Tab_Upgrade_Text},
              {950, m_Tab_Alchemy_Text},
              {905, m_Tab_Jewel_Text},
              {990, m_Tab_fusion_Text},
              {1006, m_Tab_SetUpgrade_Text}},
             RepeatedRow::First);
    // This label is a bare caption, as the number has a text of its own, so the placeholder is cut
    // out: a template "Lv.{0}" would show as "Lv.".
    setText(m_Text_Level, replaceAll(masterText("string_ui", 900, RepeatedRow::First), "{0}", ""));
}

void Equip_Popup::SetItem(const EquipmentPtr& equipment) {
    DataManager& store = dataManager();
    // Stored before anything is drawn, because `SetJewelSlot` below takes the piece from here and
    // not from the argument.
    m_Equipment = equipment;
    m_alchemyObj->setActive(equipment->m_alchemyType);
    showName(m_Equip_Name, *equipment, RepeatedRow::Last);
    m_Rank->setText(gradeLetter(*equipment));
    m_Level->setText(equipment->equipment_level);
    m_Power->setText(grouped(store.Get_Equip_Power(equipment)));
    store.Equip_Base_Stats(equipment, m_Equip_Base_Text, m_Equip_Base_stats, m_Equip_Base_stats_Obj,
                           m_Equip_Base_Box_Obj);
    store.Equip_Add_Stats(equipment, m_Equip_Add_Text, m_Equip_Add_stats, m_Equip_Add_stats_Obj, m_Equip_Add_Box_Obj);
    showIconAndFrame(m_Icon, m_Line, *equipment);
    SetJewelSlot();
    refreshWearer(*m_TeamUI);
}

void Equip_Popup::showAgain(const EquipmentPtr& equipment) {
    Init();
    SetItem(equipment);
}

void Equip_Popup::SetJewelSlot() {
    // The piece needs a socket entry for every socket view, open or not, as the two are paired by
    // index.
    for (size_t i = 0; i < m_jewel_Obj.size(); ++i) m_jewel_Obj[i]->showFramedSocket(m_Equipment->m_Jewel_Slot.at(i));
}

// A prompt that leads to a shop closes the screen, and with it this popup, while others still lie over it.
void Equip_Popup::Close() {
    m_TeamUI->m_Equip_Up_Popup->Close();
    m_TeamUI->m_Equip_jewelry_Popup->Close();
    m_TeamUI->m_Equip_jewelry_Fusion_Popup->setActive(false);
    // The popups above are dismissed in any case, but this one is closed only if its node is still
    // switched on.
    if (node()->activeSelf()) m_Popup_Base->Set_Close();
}

void Equip_Popup::OnClick_Open() { m_Popup_Base->Set_Open(); }

void Equip_Popup::ChangeItem_Open() {
    m_TeamUI->m_Equip_Change_Popup->openForSlot(m_Equipment->m_Item_type_id, m_Equipment);
}

// The popup is filled completely before it opens. `SetNextStats(0)` previews a single level and
// reads the stat lines that `SetItem` has just written, so those two cannot change places.
void Equip_Popup::Equip_Up_Popup_Open() {
    Equip_Up_Popup& popup = *m_TeamUI->m_Equip_Up_Popup;
    popup.Init();
    popup.SetItem(m_Equipment);
    popup.SetNextStats(0);
    popup.SetPreViewMaterial();
    popup.Open();
}

void Equip_Popup::Equip_alchemy_Popup_Open() {
    Equip_alchemy_Popup& popup = *m_TeamUI->m_Equip_alchemy_Popup;
    popup.SetText();
    popup.Create();
    popup.SetItem(m_Equipment);
    popup.Open();
}

void Equip_Popup::Fusion2_Popup_Open() {
    // A piece from another package has no such fusion, and the tap then does nothing.
    if (m_Equipment->m_Item_type_package_id != DevilEquipmentPackage) return;
    Equip_Devil_Heaven_Fusion_popup& popup = *m_TeamUI->m_Equip_Devil_Heaven_Fusion_Popup;
    popup.SetItemInfo(m_Equipment);
    popup.Open();
}

void Equip_Popup::Jewelry_Popup_Open() {
    Equip_jewelry_Popup& popup = *m_TeamUI->m_Equip_jewelry_Popup;
    popup.Create();
    popup.SetItem(m_Equipment);
    popup.SetText();
    popup.Open();
}

void Equip_Popup::DisMount() {
    JsonObject keys{{"character_id", m_TeamUI->m_Current_UnitID}, {"equip_server_id", m_Equipment->server_id}};
    // The slot's index picks its name, so the order of `SlotNames` must follow that of the slots:
    // index 4 sends "potion". For a type without a slot the key is left out of the request.
    if (const auto slot = equipmentSlotOf(m_Equipment->m_Item_type_id)) keys["equip_type"] = SlotNames.at(*slot);
    send(this, ApiRequest::character_unlockItem(keys), &Equip_Popup::unlockItemRes);
}

void Equip_Popup::unlockItemRes(const loginRes& answer) {
    Debug::LogWarning(loggableAnswer(answer.tree));
    m_Equipment->m_IsMount = false;
    const auto wearer = selectedWearer(*m_TeamUI);
    const auto slot = equipmentSlotOf(m_Equipment->m_Item_type_id);
    // `EquipmentSlots` holds pointers to members, so this empties the wearer's field for that
    // slot. It has to happen before `refreshWearer`, or the wearer would be recomputed with the
    // piece still on.
    if (wearer && slot) (*wearer).*EquipmentSlots.at(*slot) = nullptr;
    m_TeamUI->Init_Equipment_Array();
    refreshWearer(*m_TeamUI);
    Close();
}

void Equip_Popup::OnClick_Jewel_Slot_open(int index) {
    // Sockets open in order: index 0 has no condition, while index 2 needs the socket at index 1
    // to be open. Otherwise a notice appears and no prompt.
    if (index > 0 && !m_Equipment->m_Jewel_Slot.at(index - 1).mIs_Open) {
        return Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(OpenInOrderNotice);
    }
    // Set before the prompt opens, since the price lookup and later the request both depend on it.
    m_Select_Slot = index;
    JewelLockPopupOpen([this] { Jewel_Slot_open(); });
}

// Prepares the purchase and shows the prompt; nothing is sent until `LockPopupOk` runs `ok`. For
// the socket at index 2 the price is looked up under number 3.
void Equip_Popup::JewelLockPopupOpen(Action ok) {
    m_LockOkEvent = std::move(ok);
    writeLog(LogLevel::Warning, textsRowQuery("string_msg", PromptTexts));
    const bool inGold = parameterConstId(SocketPrices, m_Select_Slot + 1, RepeatedRow::Last) == GoldConst;
    const float price = parameterValue(SocketPrices, m_Select_Slot + 1, RepeatedRow::Last);
    // A currency other than gold counts as emerald. Only the matching price field is written; the
    // other keeps its former value, which is why `LockPopupOk` chooses the field by `buyType`.
    buyType = inGold ? GoldConst : EmeraldConst;
    (inGold ? goldValue : cashValue) = toInt(price);

    // The prompt's fixed texts are reset first, so that the message and the balance written below
    // are not overwritten.
    m_JewelLockPopup->get<UITextLocal>()->reset_StaticText(RepeatedRow::Last);
    // The four texts are one row of sub-queries: of a repeated id the first row counts.
    using enum RepeatedRow;
    setText(m_JewelLockPopup_Text, msgFormat(310, First, msgText(inGold ? 111 : 110, First), price));
    setText(m_Current_Gold, msgFormat(311, First, heldCurrency(buyType)));
    m_JewelLockPopup->setActive(true);
}

// If the check of the funds fails, both the prompt and this popup close. Otherwise the stored
// action runs and the prompt stays up, to be closed by the server's answer. Without a stored
// action it simply closes.
void Equip_Popup::LockPopupOk() {
    if (!Buy_Resource_Popup::Check_Const_ResourcePopup(buyType, buyType == GoldConst ? goldValue : cashValue)) {
        JewelSlotPopupClose();
        m_Popup_Base->Set_Close();
    } else if (m_LockOkEvent) {
        m_LockOkEvent();
    } else {
        JewelSlotPopupClose();
    }
}

void Equip_Popup::JewelSlotPopupClose() { m_JewelLockPopup->setActive(false); }

void Equip_Popup::Jewel_Slot_open() {
    // The server numbers sockets from 1, so index 2 goes out as 3. A refusal is logged and closes
    // the prompt, leaving the sockets as they were.
    send(this,
         ApiRequest::equip_jewelSlotOpen(
             {{"equip_server_id", m_Equipment->server_id}, {"slotNumber", m_Select_Slot + 1}}),
         &Equip_Popup::jewelSlotOpenRes, {.refused = [this](const Response& answer) {
             Debug::Log(loggableAnswer(answer.tree));
             JewelSlotPopupClose();
         }});
}

void Equip_Popup::jewelSlotOpenRes(const ::jewelSlotOpenRes& answer) {
    Debug::Log(loggableAnswer(answer.tree));
    applyHoldings(answer, Holdings::Info);
    // The store takes in the opened socket before `SetJewelSlot` draws, since the drawing reads
    // the sockets of the stored piece.
    dataManager().Set_Equipment({withSockets(answer, "openJewelSlotItem")});
    SetJewelSlot();
    // The jewel popup shows sockets too, so it is redrawn as well if it is on screen.
    if (const auto& jewels = m_TeamUI->m_Equip_jewelry_Popup; jewels->activeInHierarchy()) jewels->SetJewelSlot();
    JewelSlotPopupClose();
}
