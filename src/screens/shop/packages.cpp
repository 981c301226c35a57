/*
 * Fills the package pages and their rows from the window's held answer and sends their claims.
 * `SetText` loads the labels and format strings that `SetData` and the countdowns use, so it has
 * to run first. The timed pages fetch the list anew, hand it to the window with `takeList` and
 * then draw their rows. Their countdowns lower `remain_time` inside that shared answer, which is
 * why they find an offer by index and keep no reference to it.
 */
#include "screens/shop/packages.h"

#include "app/sounds.h"
#include "engine/core/strings.h"
#include "engine/widgets/image.h"
#include "ui/texts.h"

REGISTER_COMPONENT(MonthlyPackage, PackagePage, m_menu_1_noti_text, m_menu_1_dec_text, m_menu_1_dec2_text,
                   m_menu_1_dec2, m_DayItem_1, m_DayItem_2, m_DayItem_1_name, m_DayItem_2_name, m_DayItem_1_Count,
                   m_DayItem_2_Count, m_menu_1_Btn, m_menu_1_Btn_text, OnClick_Get);
REGISTER_COMPONENT(weeklyPackage, PackageListPage);
REGISTER_COMPONENT(weeklyPackage_Content, PackageRow, m_weeklyPackage, OnClick_Get);
REGISTER_COMPONENT(TimedPackagePage, PackageListPage);
REGISTER_COMPONENT(TimedPackageRow, PackageRow, m_Dec2);
REGISTER_COMPONENT(SpecialPackage, TimedPackagePage);
REGISTER_COMPONENT(SpecialPackage_Content, TimedPackageRow, m_SpecialPackage);
REGISTER_COMPONENT(limitPackage, TimedPackagePage);
REGISTER_COMPONENT(limitPackage_Content, TimedPackageRow, m_limitPackage, OnClick_Get);

namespace {

/// Whole numbers stay whole: 1550 / 100 is 15.
std::string benefitValue(const Cell& value, int divisor) {
    // A cell that doesn't parse as a whole number, such as 12.5, is divided as a float and keeps
    // its fraction.
    const auto whole = tryParseInt(value.asString());
    return whole ? toText(*whole / divisor) : toText(value.asFloat() / float(divisor));
}

/// The package tabs read their texts as one row of sub-queries, so of a repeated id the first row counts.
std::string firstUiText(int id) { return masterText("string_ui", id, RepeatedRow::First); }

/// Nothing without the benefits' values: their format texts are not shown unfilled.
std::optional<std::string> monthlyBenefits() {
    const auto values = parameterRow(3001, RepeatedRow::First);
    if (!values) return std::nullopt;
    std::vector<std::string> lines;
    for (int line = 1; line <= 4; ++line) {
        // Line n pairs `parameter_value_n` with text 7002 + n, so the four lines use texts 7003 to
        // 7006. The first value alone is divided by 100: 1550 appears there as 15.
        const std::string value = benefitValue((*values)[concat("parameter_value_", line)], line == 1 ? 100 : 1);
        lines.push_back(concat(line, ". ", formatText(firstUiText(7002 + line), value)));
    }
    return join(lines, "\n");
}

using TimedList = std::optional<std::vector<TimedOffer>> payshoplis2tRes::List::*;

/// The count lives in the shop's held answer, so a newer answer takes over at once. It ends with the shop.
Routine countDownOffer(Ref<UI_Shop> shop, TimedList member, size_t index, std::function<void(int)> show) {
    // Looks the list up on each call, since the answer may be replaced during the wait and a
    // reference held across it would dangle. The parameters are taken by value because the
    // coroutine outlives the call that starts it.
    const auto list = [&]() -> auto& { return shop->payshoplis2tRes.data.iap_list.list.*member; };
    // Each test protects the next: the window, then the list, then the index, then the time.
    const auto running = [&] { return shop && list() && index < list()->size() && (*list())[index].remain_time > 0; };
    while (running()) {
        show((*list())[index].remain_time);
        co_await waitRealSeconds(1);
        // Tested again, as the offer may have gone during the second. A `remain_time` of 3 shows
        // 3, 2 and 1; the loop ends at 0 without showing it.
        if (running()) --(*list())[index].remain_time;
    }
}

}  // namespace

void MonthlyPackage::SetText() {
    if (!m_UI_Shop->payshoplis2tRes.accepted()) return Close();
    // The texts are read as one row of sub-queries: of a repeated id the first row counts.
    constexpr auto First = RepeatedRow::First;
    setTexts("string_ui", {{7001, m_menu_1_dec_text}, {7002, m_menu_1_dec2_text}}, First);
    // The text for `OfferLocked` is absent here because `SetData` puts the product's price in it.
    setTextsInLayoutFont("string_ui",
                         {{7015, m_menu_1_Btn_text.at(OfferReady)}, {7016, m_menu_1_Btn_text.at(OfferClaimed)}}, First);
    setTexts("string_msg", {{110, m_DayItem_1_name}, {111, m_DayItem_2_name}}, First);
    useLanguageFont({m_DayItem_1_Count, m_menu_1_dec2});
    if (const auto benefits = monthlyBenefits()) m_menu_1_dec2->setText(*benefits);
}

void MonthlyPackage::SetData() {
    // The page opens at the end of this method, so an empty list leaves it as it was. Of several
    // packages the first one counts, here and in `OnClick_Get`.
    if (offers().monthlyPackage.empty()) return;
    const auto& package = offers().monthlyPackage.front();
    m_menu_1_Btn_text.at(OfferLocked)->setText(productPrice(package.aos_product_id));
    m_DayItem_1_Count->setText(concat("x", package.emerald_amount));
    m_DayItem_2_Count->setText(concat("x", package.gold_amount));
    showOnly(m_menu_1_Btn, package.give_reward);
    Open();
}

void MonthlyPackage::OnClick_Get() {
    playMenuClick();
    if (offers().monthlyPackage.empty()) return;
    claim(ApiRequest::receiveMonthlyPackage({{"shop_list_no", offers().monthlyPackage.front().shop_list_no}}));
}

void weeklyPackage_Content::SetText() {
    setButtonTexts({6219, 6218}, OfferReady, {6218, 6219});
    // One row of sub-queries: of a repeated id the first row counts.
    SaleDay_string = firstUiText(7012);
    Day_String = firstUiText(7013);
    remain_day_string = firstUiText(7014);
}

void weeklyPackage_Content::SetData(int Index) {
    // `value()` and `at` throw without the list or the element; `PackageListPage::OnUpdate` checks
    // the index against the current count before it calls this.
    const auto& package = m_weeklyPackage->offers().weeklyPackage.value().at(size_t(Index));
    showOffer(package, package.reward);
    Btn_Text.at(OfferLocked)->setText(productPrice(package.aos_product_id));
    showOnly(Btn, package.give_reward);
    if (package.give_reward == OfferLocked) {
        // The two texts are joined before they are formatted, so the number's place may be in
        // either. A locked offer shows the time left on sale, a ready or claimed one the days that
        // remain of the package.
        m_Dec->setText(formatText(SaleDay_string + Day_String, package.remain_sale_time));
    } else if (package.give_reward == OfferReady || package.give_reward == OfferClaimed) {
        m_Dec->setText(formatText(remain_day_string, package.remain_day));
    }
}

void weeklyPackage_Content::OnClick_Get() {
    playMenuClick();
    Get();
}

void weeklyPackage_Content::Get() { m_weeklyPackage->claim(ApiRequest::receiveWeeklyPackage(claimKeys())); }

void TimedPackagePage::Payshoplist2() {
    // The hold on `claims` keeps a row's button from sending a claim while the list is being
    // fetched.
    sendForAnyCode(this, ApiRequest::GetUrl("/shop/payshoplist2"), &TimedPackagePage::Payshoplist2Res,
                   m_UI_Shop->claims.hold());
}

void TimedPackagePage::Payshoplist2Res(const payshoplis2tRes& answer) {
    if (!m_UI_Shop->takeList(answer)) return;
    // Counted after `takeList`, because `rowCount` reads the window's held answer and not
    // `answer`.
    if (const auto count = rowCount()) showRows(*count);
}

void TimedPackageRow::SetText() {
    PackageRow::SetText();
    limit_string = firstUiText(7032) + firstUiText(7033);
}

void TimedPackageRow::showTimedOffer(const TimedOffer& offer) {
    showOffer(offer, offer.reward);
    setText(m_Dec2, formatText(limit_string, offer.remain_purchase_count));
    // Three purchases left show button 0, and none left show button 2. A negative count also gives
    // button 0.
    showOnly(Btn, offer.remain_purchase_count != 0 ? 0 : 2);
}

void SpecialPackage::showRows(int count) {
    Debug::LogWarning("특전 패키지 :", count);
    showList();
}

void SpecialPackage_Content::SetText() {
    TimedPackageRow::SetText();
    m_period = PeriodFormats::load();
    BuyEndTime_string = firstUiText(7031);
}

void SpecialPackage_Content::SetData(int Index) {
    const TimedOffer& offer = m_SpecialPackage->offers().specialPackage.value().at(size_t(Index));
    showTimedOffer(offer);
    Btn_Text.at(0)->setText(productPrice(offer.aos_product_id));
    // The row's former countdown must end first: two on the same offer would each take off a
    // second, and both would write to `m_Dec`.
    co_timeStart.stop();
    co_timeStart = startRoutine(TimeEvent(Index));
}

Routine SpecialPackage_Content::TimeEvent(int Index) {
    return countDownOffer(m_SpecialPackage->m_UI_Shop, &payshoplis2tRes::List::specialPackage, size_t(Index),
                          [this](int left) { m_Dec->setText(concat(BuyEndTime_string, " ", m_period.text(left))); });
}

void limitPackage::SetText() {
    // This note stays in place until the countdown writes the remaining time over it, which
    // doesn't happen when the first offer has no time left.
    setTexts("string_ui", {{7011, m_Dec_Text}}, RepeatedRow::First);
    m_period = PeriodFormats::load();
    BuyEndTime_string = firstUiText(6212);
}

void limitPackage::showRows(int count) {
    Debug::LogWarning(count);
    showList();
    // The page keeps one countdown, and each fetch of the list replaces it.
    co_timeStart.stop();
    co_timeStart = startRoutine(TimeEvent());
}

Routine limitPackage::TimeEvent() {
    // With an empty list, index 0 fails the first test in `countDownOffer`, and the routine ends
    // at once.
    return countDownOffer(m_UI_Shop, &payshoplis2tRes::List::limitPackage, 0, [this](int left) {
        m_Dec_Text->setText(concat(BuyEndTime_string, " ", m_period.text(left)));
    });
}

void limitPackage_Content::SetData(int Index) {
    // The price on the button is `item_buy_value` from the row that `chargeShopRow` finds, where
    // the other packages ask `productPrice`. Without that row the label keeps its text.
    const TimedOffer& offer = m_limitPackage->offers().limitPackage.value().at(size_t(Index));
    showTimedOffer(offer);
    // One query, whose row read is the first of repeated rows.
    if (const auto terms = chargeShopRow(offer, RepeatedRow::First))
        Btn_Text.at(0)->setText((*terms)["item_buy_value"].asString());
}

void limitPackage_Content::OnClick_Get() {
    playMenuClick();
    Get();
}

// `claimKeys` sends the `shop_list_no` that `showOffer` stored, so the row must have been through
// `SetData` before.
void limitPackage_Content::Get() { m_limitPackage->claim(ApiRequest::buyLimitPackage(claimKeys())); }
