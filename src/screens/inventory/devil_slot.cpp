/*
 * Runs the shop's three slots and the popup that confirms a paid refresh or the opening of a slot.
 * Lock state and counters are read from the player's info on demand, so an answer's holdings must
 * be applied before a slot is redrawn. A tap on a slot with a piece sends it to the page's detail;
 * a locked one may raise the popup. The popup keeps the slot it was raised for and, once accepted,
 * calls back into it to send the request.
 */
#include "app/art_registries.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master_reads.h"
#include "engine/core/strings.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/equipment/equipment_views.h"
#include "screens/inventory/devil_shop.h"
#include "screens/inventory/inven_prompts.h"
#include "screens/inventory/inven_ui.h"
#include "ui/item_icons.h"
#include "ui/texts.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"equipment_devil_shop",
     "equipment_devil_shop_ID refernce_devil_shop_slot_open_type_const_ID devil_shop_slot_open_value"},
}};

}  // namespace

REGISTER_COMPONENT(Refresh_Devil_Slot, Component, DevilItemUI, SlotNumber, LockButton, BorderImg, Res_Image, ImageLock,
                   RequireTextObj, emptyBorder, RefreshText, RefreshCountText, RequireResText, RequireCountText,
                   OnItemButtonClicked, OnRefreshButtonClicked);
REGISTER_COMPONENT(DevilRefreshPopup, Component, m_InvenUI, ManiText, SubCount, CountText, btnText, ReqItemImage,
                   OnAcceptBtn, OnCloseBtn);

namespace {

// The parameter row that holds the refresh prices, and the last of its columns that is used.
constexpr int RefreshPrices = 62, LastPriceColumn = 15;

struct SlotCounters {
    bool open;
    int free, paid;
};

// Slot 0 has no lock flag and counts as open; slots 1 and 2 take theirs from the player's info.
// Any other number makes `at` throw. The values are read anew on each call, so they follow the
// latest holdings.
SlotCounters countersOf(int slot) {
    const Info& info = userData().m_Info;
    return std::array<SlotCounters, 3>{
        {{true, info.devil_shop_open_a_free_count, info.devil_shop_open_a_purchase_count},
         {info.devil_shop_slot_b, info.devil_shop_open_b_free_count, info.devil_shop_open_b_purchase_count},
         {info.devil_shop_slot_c, info.devil_shop_open_c_free_count, info.devil_shop_open_c_purchase_count}}}
        .at(size_t(slot));
}

DevilRefreshPopup& raisePopup(InvenUI& screen) {
    screen.m_devilRefresh_popup->setActive(true);
    screen.m_devilRefresh_popup_Open();
    return *screen.m_devilRefresh_popup;
}

}  // namespace

int Refresh_Devil_Slot::paidRefreshes() const { return countersOf(SlotNumber).paid; }

Refresh_Devil_Slot::Opening Refresh_Devil_Slot::opening() const {
    const auto row =
        masterDb().first("SELECT * FROM equipment_devil_shop WHERE equipment_devil_shop_ID = ?", SlotNumber + 1);
    if (!row) return {};
    return {constText((*row)["refernce_devil_shop_slot_open_type_const_ID"], RepeatedRow::First),
            (*row)["devil_shop_slot_open_value"]};
}

// `SetLock` has to run first, since `SetFreeCount` chooses its texts by the `isLock` it sets.
void Refresh_Devil_Slot::SetInit() {
    SetLock();
    SetFreeCount();
    SetFormat();
}

void Refresh_Devil_Slot::SetLock() {
    isLock = !countersOf(SlotNumber).open;
    ImageLock->setActive(isLock);
    // Only an open slot with a piece is drawn as filled. A locked or empty one drops its piece, so
    // that `sendItemBaseDevilUI` has nothing to show, and gets the empty border and an invisible
    // image.
    if (!isLock && Itemdata.item_id != 0) return ChangeUpdateItem(Itemdata);
    ItemBasedata.reset();
    BorderImg->setSprite(emptyBorder);
    LockButton->setAlpha(0);
}

// Combines the master's data for the item with the record's own stats. The two skill ids are set
// separately, and the detail reads them from here. If the icon cannot be shown, the image is made
// transparent.
void Refresh_Devil_Slot::ChangeUpdateItem(const EquipItem_server& record) {
    ItemBasedata = dataManager().equipmentInfo(record.item_id);
    dataManager().Set_Equipment_Stats(ItemBasedata, record);
    ItemBasedata->devil_skill_id = record.devil_skill_id;
    ItemBasedata->heaven_skill_id = record.heaven_skill_id;
    LockButton->setAlpha(showArt(LockButton, Art::Item, ItemBasedata->m_Icon_Image) ? 1 : 0);
    showItemFrame(BorderImg, *ItemBasedata);
}

void Refresh_Devil_Slot::OnItemButtonClicked() { isLock ? OpenRefreshSlot() : sendItemBaseDevilUI(); }

void Refresh_Devil_Slot::sendItemBaseDevilUI() {
    // An empty slot changes neither the detail nor the chosen slot number, so the two still belong
    // together for a purchase.
    if (!ItemBasedata) return;
    DevilItemUI->SendItemInfo(ItemBasedata);
    DevilItemUI->setSlotNumber(SlotNumber);
}

void Refresh_Devil_Slot::SetFormat() { setText(RefreshText, uiFormat(8005, RepeatedRow::First)); }

void Refresh_Devil_Slot::SetFreeCount() {
    // Both labels return to the unlocked layout first, because a slot that was opened for emeralds
    // had them swapped.
    RequireTextObj->setActive(false);
    RefreshCountText->setActive(true);
    if (isLock) return setOpenFormat();
    freeCount = countersOf(SlotNumber).free;
    setText(RefreshCountText, uiFormat(1420, RepeatedRow::First, freeCount));
}

// The "open_vip" type writes its level into the ordinary count label. The "open_cash" type hides
// that label and shows the price with the emerald icon instead.
void Refresh_Devil_Slot::setOpenFormat() {
    const auto [type, value] = opening();
    if (type == "open_vip") setText(RefreshCountText, uiFormat(1423, RepeatedRow::First, value));
    if (type != "open_cash") return;
    RequireTextObj->setActive(true);
    RefreshCountText->setActive(false);
    // Both texts come from one query; of a repeated id its first row counts.
    setText(RequireResText, masterText("string_ui", 1421, RepeatedRow::First));
    setText(RequireCountText, formatText(masterText("string_ui", 1422, RepeatedRow::First), value));
    showCurrencyIcon(Res_Image, EmeraldConst);
}

void Refresh_Devil_Slot::OnRefreshButtonClicked() {
    if (isLock) return OpenRefreshSlot();
    // A free refresh is sent at once, without confirmation; with none left, the popup asks for
    // payment.
    freeCount < 1 ? Openpurchase_PopUp() : SendRefreshMessage();
}

void Refresh_Devil_Slot::OpenRefreshSlot() {
    // Only a slot that opens for emeralds raises the popup; for "open_vip" the tap has no effect.
    if (opening().type == "open_cash") raisePopup(*DevilItemUI->GetInvenUI()).SetOpenedSlot(this);
}

void Refresh_Devil_Slot::Openpurchase_PopUp() { raisePopup(*DevilItemUI->GetInvenUI()).SetSelectedSlot(this); }

void Refresh_Devil_Slot::SendRefreshMessage() {
    send(this, ApiRequest::DevilEquipRefresh({{"slot_type", letter()}}), &Refresh_Devil_Slot::SendRefreshMessage_Res);
}

void Refresh_Devil_Slot::SendRefreshMessage_Res(const DevilEquipRefreshRes& answer) {
    // The holdings carry the new counters, which `SetInit` reads, so they are applied before it.
    applyHoldings(answer, Holdings::Info);
    Itemdata = answer.data.devilShopList.at(SlotNumber).value_or(EquipItem_server{});
    SetInit();
    sendItemBaseDevilUI();
}

void Refresh_Devil_Slot::sendOpenSlot() {
    send(this, ApiRequest::DevilSlotOpen({{"slot_type", letter()}}), &Refresh_Devil_Slot::sendOpenSlot_Res);
}

void Refresh_Devil_Slot::sendOpenSlot_Res(const DevilSlotOpenRes& answer) {
    const DevilShopList& opened = answer.data.openSlot;
    // The answer names the opened slot by the member it fills: `b` means slot 1, otherwise slot 2
    // is expected. An answer that does not fit this slot is ignored.
    if (SlotNumber != (opened.b ? 1 : 2) || !opened.at(SlotNumber)) return;
    Itemdata = *opened.at(SlotNumber);
    applyHoldings(answer, Holdings::Info);
    SetInit();
}

void DevilRefreshPopup::SetSelectedSlot(const Ref<Refresh_Devil_Slot>& slot) {
    SelectedSlot = slot;
    setRefreshPopupData();
}

void DevilRefreshPopup::SetOpenedSlot(const Ref<Refresh_Devil_Slot>& slot) {
    SelectedSlot = slot;
    setRefreshPopupData_Open();
}

void DevilRefreshPopup::setRefreshPopupData() {
    // Each paid refresh moves one column on until the last: after 0 paid refreshes the price is in
    // column 1, after 14 in column 15, and after 20 still in column 15.
    const int column = std::min(SelectedSlot->paidRefreshes() + 1, LastPriceColumn);
    reqValue = parameterInt(RefreshPrices, column, RepeatedRow::First);
    constValue = constText(parameterConstId(RefreshPrices, column, RepeatedRow::First), RepeatedRow::First);
    show(510, 432);
}

void DevilRefreshPopup::setRefreshPopupData_Open() {
    const Refresh_Devil_Slot::Opening opening = SelectedSlot->opening();
    // Holds the opening's type here, not a currency. As it is not "game_money", `paidInGold` is
    // false, and icon, name and balance are those of emeralds.
    constValue = opening.type;
    reqValue = opening.value;
    show(310, 311);
}

std::string DevilRefreshPopup::GetMsgData(int id) { return msgText(id, RepeatedRow::First); }

int64_t DevilRefreshPopup::balance() const { return heldCurrency(paidInGold() ? GoldConst : EmeraldConst); }

void DevilRefreshPopup::show(int mainMessage, int balanceMessage) {
    MainFormatData = GetMsgData(mainMessage);
    SubFormatData = GetMsgData(balanceMessage);
    setText(btnText, GetMsgData(100));
    showCurrencyIcon(ReqItemImage, paidInGold() ? GoldConst : EmeraldConst);
    // The balance text is cut at its colon to fill two labels: "Gold:250" would give "Gold :" and
    // "250". Without a colon the second label is emptied.
    const std::vector<std::string> sides = split(formatText(SubFormatData, balance()), ':');
    setText(SubCount, sides[0] + " :");
    CountText->setText(sides.size() > 1 ? sides[1] : "");
    setText(ManiText, withLineBreaks(formatText(MainFormatData, currencyName(paidInGold()), reqValue)));
}

void DevilRefreshPopup::OnAcceptBtn() {
    using Short = InvenFail_popup::ResourceType;
    if (!SelectedSlot) return;
    // One button serves both uses, and the slot's lock decides which request is sent. A refresh
    // goes out only for the two known currencies and when the balance covers the price; a balance
    // equal to the price is enough. If it falls short, the notice for that currency opens instead.
    if (SelectedSlot->isLock) {
        SelectedSlot->sendOpenSlot();
    } else if (paidInGold() || constValue == "game_cash") {
        balance() < reqValue ? m_InvenUI->m_InvenFail_popup->Popup_open(paidInGold() ? Short::MONEY : Short::CASH)
                             : SelectedSlot->SendRefreshMessage();
    }
    ClosePopup();
}

void DevilRefreshPopup::ClosePopup() {
    // The canvas is switched off along with the popup, as the counterpart to raising it.
    m_InvenUI->m_Popup_Canvas->setActive(false);
    setActive(false);
}
