/*
 * Runs the promotion popup, where a character's four base stats are raised for an item or a
 * currency. A click on a type goes through Send_Promote_view, which checks the price and asks the
 * server for a preview; Promote_View_res shows the changes and the confirm zone.
 * Accept_Character_Develop then commits, and Character_Develop_res takes the new stats in and
 * picks the next zone. Holding a button repeats the preview and accepts each result without a
 * confirmation, until a stat would fall, the price cannot be met or the caps are reached. The
 * selected type, m_current and m_caps are shared by all these steps.
 */
#include "screens/growth/ui_promote_popup.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master_reads.h"
#include "data/query_log.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/team/team_ui.h"
#include "ui/buy_resource_popup.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"character_promote",
     "character_promote_lv n_grade_strength_max_value n_grade_hardness_max_value n_grade_vitality_max_value "
     "n_grade_agility_max_value r_grade_strength_max_value r_grade_hardness_max_value r_grade_vitality_max_value "
     "r_grade_agility_max_value sr_grade_strength_max_value sr_grade_hardness_max_value sr_grade_vitality_max_value "
     "sr_grade_agility_max_value ssr_grade_strength_max_value ssr_grade_hardness_max_value "
     "ssr_grade_vitality_max_value ssr_grade_agility_max_value ur_grade_strength_max_value "
     "ur_grade_hardness_max_value ur_grade_vitality_max_value ur_grade_agility_max_value "
     "lr_grade_strength_max_value lr_grade_hardness_max_value lr_grade_vitality_max_value "
     "lr_grade_agility_max_value"},
}};

}  // namespace

REGISTER_COMPONENT(UI_Promote_Popup, GrowthPopup, promotionButtonZone, promotionConfirmZone, promotionEndedZone,
                   char_level, now_value, max_value, expect_value, expect_value_delta, ar_CharNewValueDelta_ImageUI,
                   buttonType, price_Type, IconType, expectPlusBgSprite, expectMinusBgSprite, Gold, Cash, TestC, TestB,
                   TestA, TestS, DemoMode, close_Popup, resetButtonZone, pointerDown, pointerUp, onClick_PromoteType,
                   onClick_Promotion_Apply, onClick_Promotion_Cancel);

namespace {

/// Two column groups a type: its price, then the item that can pay in its place.
constexpr int PriceRow = 65;
constexpr int GoldId = 301, EmeraldId = 302;
// Indexed by the number of a PromotionType and sent to the server as the type. The labels, the
// icons and the sprite array in settingNeedItem follow the same order, so a change here has to be
// made there too.
constexpr std::array TypeCodes{"c", "b", "a", "s"};
// In the order of the entries of Stats; the names are also used to build the cap columns.
constexpr std::array StatNames{"strength", "hardness", "vitality", "agility"};

/// Read again at each use, as each use logs its query.
std::optional<Row> priceRow() { return lastLoggedRow("SELECT * FROM parameter WHERE parameter_id = ?", {PriceRow}); }

/// `<column>_<group>` of the price row; null without the row.
Cell groupCell(const std::optional<Row>& row, std::string_view column, int group) {
    return row ? (*row)[fmt::format("{}_{}", column, group)] : Cell();
}

/// Whether an item group's reference names the table of items, which may then pay in place of the price.
bool namesItems(const Cell& reference) {
    // A reference that is not found gives false, so the type is then paid by its price.
    const auto table = lastLoggedRow(IndexColumnQuery, {reference.asInt()});
    return table && (*table)[0].asString() == "item";
}

}  // namespace

void UI_Promote_Popup::onStart() {
    if (!teamUI && !DemoMode) {
        Debug::LogWarning("육성:TeamUI 스크립트 컴포넌트 필요 - 런타임코드에 잘 넣어뒀는지 확인필요.");
    }
}

// teamUI must be set by now, as readFormatStringFromDB reads the selection from it. The contents
// are filled in before the opening animation starts.
void UI_Promote_Popup::open_Popup() {
    resetStaticTexts(*this, RepeatedRow::Last);
    swapButtonZone(BottomButtonStatus::Promotion);
    readFormatStringFromDB();
    playOpening();
}

void UI_Promote_Popup::Open() {
    sounds().play_ShowPopup();
    UI_base::Open();
}

void UI_Promote_Popup::Close() {
    sounds().play_ShowPopup();
    UI_base::Close();
}

// Changes nothing on screen; it logs when the team screen or the selected character is missing.
void UI_Promote_Popup::showCurrentData() const {
    if (DemoMode) return;
    if (!teamUI) {
        Debug::LogError("TeamUI 스크립트 컴포넌트 필요!");
    } else if (!dataManager().FindUnitID(teamUI->m_Current_UnitID)) {
        Debug::LogWarning(fmt::format("육성:teamUI.m_Current_UnitID({}): not exist", teamUI->m_Current_UnitID));
    }
}

void UI_Promote_Popup::readFormatStringFromDB() {
    if (!qel::DataManager::available() || !dataManager().DataBase) {
        Debug::LogError("육성: DataManager.inst, DataManager.inst.DataBase 는 null이면 안되");
        return;
    }
    // Has to come before showStats, which picks the row of caps by this level.
    account_level = userData().m_Info.user_level;
    // An id of 0 means that nothing is selected; the header, stats and prices then keep their
    // contents.
    if (teamUI->m_Current_UnitID == 0) return;
    if (const auto unit = shownUnit()) {
        showStats(*unit);
        showPortrait(unit->m_Rank, unit->m_character_model_name);
        showNameAndPower(unit->m_character_name, unit->m_character_Nickname, unit->m_Power);
        char_level->setText("Lv. " + toText(account_level));
    }
    // Called for the icons and labels, so the results are ignored. Each call also overwrites
    // resourceType, which afterwards belongs to the last type until Send_Promote_view checks the
    // chosen one.
    for (int type = 0; type < std::ssize(TypeCodes); ++type) settingNeedItem(PromotionType(type));
}

void UI_Promote_Popup::showStats(const CharacterRecord& unit) {
    m_current = {int(unit.m_character_base_strength), int(unit.m_character_base_hardness),
                 int(unit.m_character_base_vitality), int(unit.m_character_base_agility)};
    // The caps depend on the account's level and the character's grade, not on a level of the
    // character.
    const auto caps = lastLoggedRow("SELECT * FROM character_promote WHERE character_promote_lv = ?", {account_level});
    // Without a row the caps and the stat texts stay as they were, though m_current already holds
    // the new stats.
    if (!caps) return;
    for (int row = 0; row < StatCount; ++row) {
        // Grade sr and row 0 read sr_grade_strength_max_value.
        m_caps[row] = (*caps)[fmt::format("{}_grade_{}_max_value", unit.m_Rank, StatNames[row])].asInt();
        // No preview exists yet, so the expected value shows 0 and the change +0.
        update_Char_StatusUI(CharStatusType(row), m_current[row], m_caps[row], 0, 0);
    }
}

void UI_Promote_Popup::update_Char_StatusUI(CharStatusType row, int current, int cap, int expected, int change) {
    const auto index = size_t(row);
    now_value.at(index)->setText(toText(current));
    max_value.at(index)->setText(formatText("({0})", cap));
    expect_value.at(index)->setText(toText(expected));
    // The colour follows the expected total, while the background sprite below follows the sign of
    // the change.
    expect_value.at(index)->setColor(expected > 0 ? expectTextPlusColor : expectTextMinusColor);
    // The sign is always written: 5 gives +5, and 0 gives +0 on the plus background.
    expect_value_delta.at(index)->setText(fmt::format("{:+}", change));
    ar_CharNewValueDelta_ImageUI.at(index)->setSprite(change < 0 ? expectMinusBgSprite : expectPlusBgSprite);
}

void UI_Promote_Popup::update_Char_BaseStat_UI(const Stats& stats, int64_t power) {
    m_current = stats;
    for (int row = 0; row < StatCount; ++row) now_value.at(row)->setText(toText(stats[row]));
    char_attack->setText(toText(power));
    // All four stats must equal their caps exactly; one that differs keeps the popup out of the
    // Max zone.
    if (stats == m_caps) swapButtonZone(BottomButtonStatus::Max);
}

// Refreshes a type's icon and label, and tells whether a preview may be requested. False comes for
// None, and when the items have run out and the game_money or game_cash held is below the price.
// It also leaves the price's currency in resourceType, by which Send_Promote_view chooses the
// purchase popup.
bool UI_Promote_Popup::settingNeedItem(PromotionType type) {
    if (type == PromotionType::None) return false;
    // Type 0 uses groups 1 and 2, type 3 uses groups 7 and 8.
    const int index = int(type), priceGroup = 2 * index + 1, itemGroup = priceGroup + 1;
    const Ref<Image>& icon = IconType.at(index);
    const Ref<Text>& label = price_Type.at(index);
    const auto items = priceRow();
    const int item = groupCell(items, "parameter_value", itemGroup);
    const bool byItems = namesItems(groupCell(items, "refernce_parameter_column_id", itemGroup));
    const auto prices = priceRow();
    const float price = groupCell(prices, "parameter_value", priceGroup);
    resourceType = groupCell(prices, "refernce_parameter_const_id", priceGroup);
    const std::string currency = currencyText(resourceType);

    if (!byItems) {
        const auto again = priceRow();
        if (int(groupCell(again, "refernce_parameter_const_id", priceGroup)) == EmeraldId) icon->setSprite(Cash);
        label->setText(grouped(int(groupCell(again, "parameter_value", priceGroup))));
        return true;
    }
    // While items are held they pay first, and the label shows how many are left instead of a
    // price.
    if (const int held = heldConsumables(item); held > 0) {
        icon->setSprite(std::array{TestC, TestB, TestA, TestS}[index]);
        label->setText(toText(held));
        return true;
    }
    label->setText(grouped(int(price)));
    const bool inGold = currency == "game_money";
    // A currency that is neither of the two has no balance to compare here, so the type passes
    // with its icon unchanged.
    if (!inGold && currency != "game_cash") return true;
    icon->setSprite(inGold ? Gold : Cash);
    return price <= (inGold ? float(userData().m_Info.game_money) : float(userData().m_Info.game_cash));
}

void UI_Promote_Popup::updatePriceText(int priceC, int priceB, int priceA, int priceS) {
    const std::array prices{priceC, priceB, priceA, priceS};
    for (size_t type = 0; type < prices.size(); ++type) {
        // A negative price leaves that label as it is; 0 is written.
        if (prices[type] >= 0) price_Type.at(type)->setText(toText(prices[type]));
    }
}

void UI_Promote_Popup::swapButtonZone(BottomButtonStatus status) {
    currnet_button_state = status;
    if (status == BottomButtonStatus::Confirm) return switchZone(promotionConfirmZone);
    if (status == BottomButtonStatus::Max) {
        // Reaching the caps in the middle of a hold counts as letting go, since the button is
        // about to be hidden.
        pointerUp();
        return switchZone(promotionEndedZone);
    }
    updateVIPButtonStatus();
    switchZone(promotionButtonZone);
}

void UI_Promote_Popup::resetButtonZone(bool showingMotion_) {
    promotionConfirmZone->setActive(false);
    promotionEndedZone->setActive(false);
    promotionButtonZone->setActive(true);
    // The zones are set directly here, without switchZone, so the active one must be recorded by
    // hand or the next switch would hide the wrong zone.
    nowActiveZone = promotionButtonZone;
    updateVIPButtonStatus();
    // Starts at 0 for the tween below to grow it to 1; without the motion it takes full size at
    // once.
    promotionButtonZone->setLocalScale(showingMotion_ ? 0 : 1);
    if (showingMotion_) tweenScale(promotionButtonZone, {1, 1, 1}, 0.2f).ease(Ease::OutBack);
}

void UI_Promote_Popup::updateVIPButtonStatus() {
    for (const Ref<Node>& button : buttonType) button->setActive(true);
}

void UI_Promote_Popup::pointerDown(PromotionType type) {
    is_Push_Confirm_Promote = true;
    // A hold that ended on a hidden button got no click to clear this.
    isContinuous = false;
    m_Selected_PromotionType = type;
}

void UI_Promote_Popup::onClick_PromoteType(PromotionType type) {
    // The click that follows a hold with repeats is swallowed, as the repeats have done its work.
    // A short press has left the flag false and goes on to the preview.
    if (std::exchange(isContinuous, false)) return;
    m_Selected_PromotionType = type;
    Send_Promote_view();
}

void UI_Promote_Popup::onClick_Promotion_Cancel() {
    m_Selected_PromotionType = PromotionType::None;
    swapButtonZone(BottomButtonStatus::Promotion);
}

void UI_Promote_Popup::onUpdate() {
    // Each repeat asks for a preview, and Promote_View_res accepts it while the button is still
    // held.
    if (is_Push_Confirm_Promote) stepHold(time, isContinuous, [this] { Send_Promote_view(); });
}

JsonObject UI_Promote_Popup::requestKeys() const {
    const int unit = teamUI->m_Current_UnitID;
    // Without a selected type the key is still sent, with null as its value; None must not reach
    // the lookup in TypeCodes.
    if (m_Selected_PromotionType == PromotionType::None) return {{"character_id", unit}, {"type", nullptr}};
    return {{"character_id", unit}, {"type", TypeCodes.at(size_t(m_Selected_PromotionType))}};
}

void UI_Promote_Popup::Send_Promote_view() {
    // One preview at a time: repeats that fire while an answer is awaited are dropped.
    if (PromoteFlag) return;
    if (!settingNeedItem(m_Selected_PromotionType)) {
        // The confirm zone would offer a promotion that can no longer be paid, so the type buttons
        // come back first.
        if (currnet_button_state == BottomButtonStatus::Confirm) swapButtonZone(BottomButtonStatus::Promotion);
        using enum Buy_Resource_Popup::MsgType;
        Buy_Resource_Popup::Open_Buy_Resource_Popup(resourceType == GoldId ? buy_gold : buy_emerald);
        is_Push_Confirm_Promote = isContinuous = false;
        return;
    }
    // Set after the price check, as the early return above sends nothing and so has no finished
    // callback to clear it.
    PromoteFlag = true;
    send(this, ApiRequest::character_develop_view(requestKeys()), &UI_Promote_Popup::Promote_View_res,
         {.finished = [this] { PromoteFlag = false; }});
    Debug::LogWarning("PromoteDevelp");
}

void UI_Promote_Popup::Promote_View_res(const PromotePreviewRes& answer) {
    // The new holdings go in first, so that settingNeedItem below shows the amounts that are left.
    applyHoldings(answer, Holdings::Consumables | Holdings::Info);
    const PromotePreviewRes::AddStat& added = answer.data.addStat;
    const Stats changes{added.strength, added.hardness, added.vitality, added.agility};
    for (int row = 0; row < StatCount; ++row) {
        const int current = m_current[row];
        // A strength of 40 with a change of -2 shows 38 as expected and -2 beside it.
        update_Char_StatusUI(CharStatusType(row), current, m_caps[row], current + changes[row], changes[row]);
    }
    // A loss in any one stat ends the hold, so that the player has to confirm it. This must come
    // before the next line, which accepts at once while the hold lasts.
    if (std::ranges::min(changes) < 0) is_Push_Confirm_Promote = false;
    if (is_Push_Confirm_Promote) Accept_Character_Develop();
    settingNeedItem(m_Selected_PromotionType);
    swapButtonZone(BottomButtonStatus::Confirm);
}

void UI_Promote_Popup::Accept_Character_Develop() {
    Debug::LogWarning("AcceptDevelp");
    // requestKeys reads the selection again, so m_Selected_PromotionType has to keep the previewed
    // type until this point.
    send(this, ApiRequest::character_develop(requestKeys()), &UI_Promote_Popup::Character_Develop_res);
}

void UI_Promote_Popup::Character_Develop_res(const PromoteRes& answer) {
    const Character& record = answer.data.changeCharacter;
    applyHoldings(answer, Holdings::Consumables);
    // Must run before shownUnit is read below, as it recomputes the power that the header then
    // shows.
    applyGrowth(record);
    const auto unit = shownUnit();
    update_Char_BaseStat_UI({record.character_base_strength, record.character_base_hardness,
                             record.character_base_vitality, record.character_base_agility},
                            unit ? unit->m_Power : 0);
    redrawMiddlePanel();
    // At the caps update_Char_BaseStat_UI has already switched to the Max zone, and going back to
    // the type buttons would undo that.
    if (m_current != m_caps) swapButtonZone(BottomButtonStatus::Promotion);
}
