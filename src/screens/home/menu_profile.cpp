/*
 * Runs the profile page of the menu with its nickname and icon popups. The server's answers are
 * written into userData().m_Info first, and the page and popups then redraw from there, so that
 * order matters in each handler. The icon popup copies the icon list, and its list view asks
 * OnUpdate for one row at a time. A tapped cell calls back into the popup, which sends the request
 * to equip or to buy.
 */
#include "screens/home/menu_profile.h"

#include "app/art_registries.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master_reads.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "ui/item_icons.h"
#include "ui/ui_text_local.h"
#include "ui/word_list.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"character_level_up_exp", "character_level_up_ID character_level_up_exp"},
}};

}  // namespace

REGISTER_COMPONENT(UI_Menu_PlayerInfo, UI_Menu_Middle, nickName, Level, Exp, Vip, SelfInfo, OpenID, ExpFill, CharIcon,
                   On_Click_ChangeNickName, On_Click_ChangeSelfInfo, On_Click_ProfileIcon, On_Click_CopyCode);
REGISTER_COMPONENT(UI_Menu_NickNamePopup, UI_Menu_Popup, m_UI_Info, Info, Resources, m_input, On_OK_Btn);
REGISTER_COMPONENT(UI_Menu_ProfileIconPopup, UI_Menu_Popup, view, m_UI_Info);
REGISTER_COMPONENT(UI_Menu_Char_Icon_List, Component, List);
REGISTER_COMPONENT(UI_Menu_Char_Icon, Component, Money, ResourceIcon, Icon, moneyObject, On_Click_Icon_Btn);

namespace {

// Ids of the parameter rows that hold the prices. A column number then selects the currency and
// the amount within the row.
constexpr int IconPrices = 1600, NicknamePrice = 1602;
constexpr int Emeralds = 302;

// Ids from 20000 to 29999, both included, set the second argument: 19999 gives false, 20000 true.
// The result can be null, and callers check for that.
PlayerUnitPtr unitOfIcon(int id) { return dataManager().GetUnitInfo(id, id >= 20000 && id <= 29999); }

void showPortrait(const Ref<Image>& image, const Unit& unit) {
    showArt(image, Art::Game, "power_" + unit.m_character_model_name);
}

/// Which value of the price row holds for a rank; 0 when none does.
int priceColumn(std::string_view rank) {
    // The position in this list decides the column, so a new rank must go where its price stands
    // in the row. The comparison is case-sensitive.
    constexpr std::array<std::string_view, 4> pricedRanks{"r", "sr", "ssr", "ur"};
    const auto found = std::ranges::find(pricedRanks, rank);
    // "r" is at index 0 and gives 2, "sr" gives 4, "ssr" 6 and "ur" 8.
    return found == pricedRanks.end() ? 0 : 2 * int(found - pricedRanks.begin() + 1);
}

void takeProfile(const Response& answer) { applyHoldings(answer, Holdings::Info); }

}  // namespace

// SetText has to precede SetExp, because it loads the curExp and reqExp that the bar divides. The
// page is opened last, once its contents are filled in.
void UI_Menu_PlayerInfo::Open() {
    SetText();
    SetExp();
    UpdateIcon();
    UI_Menu_Middle::Open();
}

void UI_Menu_PlayerInfo::SetText() {
    const Info& info = userData().m_Info;
    resetStaticTexts(*this, RepeatedRow::Last);
    nickName->setText(info.nickname);
    if (m_Dic_Format.has(6127)) Vip->setText(m_Dic_Format.fill(6127, info.vip_level));
    OpenID->setText(info.open_id);
    // The level goes first: it sets reqExp, which showExperience prints.
    showLevel();
    showExperience();
}

void UI_Menu_PlayerInfo::showLevel() {
    level = userData().m_Info.user_level;
    const auto needed = masterDb().scalar<int>(
        "select character_level_up_exp from character_level_up_exp where character_level_up_ID = ?", level);
    // A level without a row in the table keeps the former requirement.
    reqExp = needed ? *needed : reqExp;
    if (m_Dic_Format.has(104)) Level->setText(m_Dic_Format.fill(104, level));
}

void UI_Menu_PlayerInfo::showExperience() {
    curExp = userData().m_Info.user_exp;
    if (m_Dic_Format.has(103)) Exp->setText(m_Dic_Format.fill(103, curExp, reqExp));
}

// Battles go on behind the menu; the bar follows the numbers printed on it.
void UI_Menu_PlayerInfo::onUpdate() {
    // The level is compared first, so the database is queried when it changes and not on each
    // update.
    if (level != userData().m_Info.user_level) showLevel();
    showExperience();
    SetExp();
}

// The casts keep the fraction: 150 of 600 fills 0.25, where a division of integers would give 0.
void UI_Menu_PlayerInfo::SetExp() const { ExpFill->setFillAmount(float(curExp) / float(reqExp)); }

// With id 0, or an id that matches no unit, the picture stays as it is.
void UI_Menu_PlayerInfo::UpdateIcon() const {
    const int id = userData().m_Info.active_profile_icon;
    if (id == 0) return;
    if (const PlayerUnitPtr unit = unitOfIcon(id)) showPortrait(CharIcon, *unit);
}

void UI_Menu_NickNamePopup::Open() {
    SetText();
    UI_Menu_Popup::Open();
}

void UI_Menu_NickNamePopup::SetText() {
    // Both reads use column 1 of the same row: the first gives the currency's id, the second the
    // amount shown in the text.
    ConstResourceValue = parameterConstId(NicknamePrice, 1, RepeatedRow::First);
    ResouceAmountValue = parameterInt(NicknamePrice, 1, RepeatedRow::First);
    if (m_Dic_Format.has(432)) setText(Resources, m_Dic_Format.fill(432, userData().m_Info.game_cash));
    if (m_Dic_Format.has(1402)) setText(Info, formatText(withLineBreaks(m_Dic_Format[1402]), ResouceAmountValue));
}

bool UI_Menu_NickNamePopup::NickChk(std::string_view nickname) {
    return checkNickname(nickname) == NicknameCheck::Accepted;
}

// A name that is not accepted ends here with a warning in the log: no request goes out and the
// popup stays open. The request carries the name without its spaces.
void UI_Menu_NickNamePopup::SendChangeNickName() {
    if (!NickChk(m_input->text())) return Debug::LogWarning("The nickname is not allowed");
    send(this, ApiRequest::changeNickName({{"nickname", withoutSpaces(m_input->text())}}),
         &UI_Menu_NickNamePopup::SendChangeNickName_res);
}

void UI_Menu_NickNamePopup::SendChangeNickName_res(const loginRes& answer) {
    // The answer must be stored before SetText, which reads the nickname from userData().
    takeProfile(answer);
    m_UI_Info->SetText();
    m_UI_Menu->ClosePopupUI(UI_Menu::PopupUIType::NICKNAME);
}

// The popup is not shown yet. sendIconList_Res activates it once the list has arrived, so it does
// not appear empty while the request runs.
void UI_Menu_ProfileIconPopup::Open() {
    resetStaticTexts(*this, RepeatedRow::Last);
    sendIconList();
}

// Without the popup the backdrop has no close button, so it must not stay.
void UI_Menu_ProfileIconPopup::sendIconList() {
    // The generic parameters let one lambda serve both callbacks, whatever arguments they pass. It
    // holds its own copy of m_UI_Menu and does not use the popup itself.
    const auto giveUp = [menu = m_UI_Menu](const auto&...) { menu->ClosePopupUI(UI_Menu::PopupUIType::PROFILE); };
    send(this, ApiRequest::GetUrl("/auth/iconlist"), &UI_Menu_ProfileIconPopup::sendIconList_Res,
         {.refused = giveUp, .failed = giveUp});
}

void UI_Menu_ProfileIconPopup::sendIconList_Res(const loginRes& answer) {
    applyHoldings(answer, Holdings::Info);
    UpdateList(userData().m_Info.profile_picture_icon_list);
    setActive(true);
}

// The list is copied because OnUpdate reads it later, whenever the view asks for a row. The view
// is initialised once, with the first list that is not empty; an empty one leaves mIs_FirstActive
// set, so the next call tries again. After that just the row count is updated.
void UI_Menu_ProfileIconPopup::UpdateList(const std::vector<Profile_picture_icon>& icons) {
    m_Profile_picture_List = icons;
    listCount = int(icons.size());
    if (!mIs_FirstActive) {
        SetListItemTotalCount(listCount);
    } else if (listCount > 0) {
        view->init(ListView::rowsFor(listCount, UI_Menu_Char_Icon_List::Length), this,
                   &UI_Menu_ProfileIconPopup::OnUpdate);
        mIs_FirstActive = false;
    }
}

void UI_Menu_ProfileIconPopup::SetListItemTotalCount(int count) {
    listCount = std::max(count, 0);
    view->setItemCount(ListView::rowsFor(listCount, UI_Menu_Char_Icon_List::Length));
}

Ref<Node> UI_Menu_ProfileIconPopup::OnUpdate(ListView& list, int row) {
    if (row < 0) return {};
    const Ref<UI_Menu_Char_Icon_List> cells = list.newItem<UI_Menu_Char_Icon_List>("UI_Menu_Character_Icon_List");
    // Each row starts at a multiple of Length, so a row needs that many cells or icons would be
    // left out. With a Length of 4 and 10 icons, row 2 starts at slot 8, shows icons 8 and 9 and
    // hides its last two cells.
    int slot = row * UI_Menu_Char_Icon_List::Length;
    for (const Ref<UI_Menu_Char_Icon>& cell : cells->List) {
        cell->setActive(slot < listCount);
        if (slot >= listCount) continue;
        const Profile_picture_icon& icon = m_Profile_picture_List.at(size_t(slot++));
        // The cell reports its tap through this pointer, so it needs it before it can be used.
        cell->m_UI_Icon_Popup = this;
        cell->SetSlotIcon(icon.id, icon.open);
    }
    return cells->node();
}

void UI_Menu_ProfileIconPopup::SendChangeIcon(int characterId) {
    send(this, ApiRequest::MenuIconEquip({{"character_id", characterId}}),
         &UI_Menu_ProfileIconPopup::SendChangeIcon_res);
}

void UI_Menu_ProfileIconPopup::SendChangeIcon_res(const loginRes& answer) {
    takeProfile(answer);
    m_UI_Info->UpdateIcon();
    // Equipping leaves the copied list as it is, so a redraw of the rows is enough.
    view->refresh();
}

void UI_Menu_ProfileIconPopup::SendBuyIcon(int characterId) {
    send(this, ApiRequest::MenuIconOpen({{"character_id", characterId}}), &UI_Menu_ProfileIconPopup::SendBuyIcon_Res);
}

void UI_Menu_ProfileIconPopup::SendBuyIcon_Res(const loginRes& answer) {
    takeProfile(answer);
    // A purchase changes which icons are open, so the copied list has to be replaced, not just
    // redrawn.
    UpdateList(userData().m_Info.profile_picture_icon_list);
}

// The flag and the id are stored before the lookup, because On_Click_Icon_Btn needs nothing else
// from here.
void UI_Menu_Char_Icon::SetSlotIcon(int id, bool unlocked) {
    m_isBuy = unlocked;
    charID = id;
    const PlayerUnitPtr unit = unitOfIcon(id);
    if (!unit) return;

    const int column = priceColumn(unit->m_Rank);
    // Currency and amount come from the same column: for "ssr" both are read from column 6 of row
    // 1600. A rank without a price gives 0 for both.
    constMoneyID = column ? parameterConstId(IconPrices, column, RepeatedRow::First) : 0;
    money = column ? parameterInt(IconPrices, column, RepeatedRow::First) : 0;
    if (constMoneyID == Emeralds) showCurrencyIcon(ResourceIcon, Emeralds);
    Money->setText(toText(money));
    // The price is shown just for icons that are still locked.
    moneyObject->setActive(!unlocked);
    showPortrait(Icon, *unit);
}

void UI_Menu_Char_Icon::On_Click_Icon_Btn() const {
    // m_isBuy holds the unlocked flag: an unlocked icon is equipped, a locked one is bought.
    m_isBuy ? m_UI_Icon_Popup->SendChangeIcon(charID) : m_UI_Icon_Popup->SendBuyIcon(charID);
}
