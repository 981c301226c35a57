/*
 * Holds what the draw pages share: reading prices from the master, captions, countdowns and the
 * upkeep of characters and boards after a draw. A page loads its formats with SetFormat before
 * showing prices or countdowns, since both fill texts from m_Dic_Format. The banner page keeps its
 * remaining seconds in members, which a routine lowers and hands to showCountdowns. When the free
 * wait runs out there, the single draw changes to its free caption, and the click handler lets it
 * through without a price check.
 */
#include "screens/gacha/draw_page.h"

#include "app/sounds.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master_reads.h"
#include "engine/widgets/image.h"
#include "screens/gacha/draw_results.h"
#include "screens/gacha/gacha.h"
#include "ui/buy_resource_popup.h"
#include "ui/countdown.h"
#include "ui/item_icons.h"
#include "ui/texts.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"gacha_shop",
     "shop_group_ID shop_list_no refernce_item_buy_const_id_1 item_buy_value_1 item_id_1 "
     "refernce_item_buy_button_value_id_1 refernce_item_buy_const_id_2 item_buy_value_2 "
     "refernce_item_buy_button_value_id_2"},
    {"reward", "reward_id refernce_reward_single_id_1"},
}};

}  // namespace

REGISTER_COMPONENT(GachaDrawPage, Component, m_gachaUI, m_RewardInfoPopup, singleBtn, MultiBtn, Timer, FreeTimer,
                   SingleResource, MultiResource);
REGISTER_COMPONENT(GachaBannerPage, GachaDrawPage, On_Signle_Btn_Click, On_Multi_Btn_Click);

// Turns a countdown into elapsed time: it counts from a huge number and passes on the difference
// to the previous value. A step from Forever to Forever - 3 calls tick with 3, so a caller that
// subtracts the argument stays right when a step covers several seconds.
Routine gacha::everySecond(std::function<void(int)> tick) {
    constexpr int64_t Forever = std::numeric_limits<int>::max();
    return countDown(Forever, [tick = std::move(tick), last = Forever](int64_t left) mutable {
        tick(int(std::exchange(last, left) - left));
    });
}

bool gacha::hasEmeralds(int price) { return Buy_Resource_Popup::Check_Const_ResourcePopup(Emeralds, price); }

void gacha::showEmeralds(const Ref<Text>& label) { label->setText(concat(userData().m_Info.game_cash)); }

// Gives 0 when the reward has no row.
int gacha::featuredPiece(int rewardId) {
    constexpr std::string_view Query = "SELECT refernce_reward_single_id_1 FROM reward WHERE reward_id = ?";
    return keptValue<int>(RepeatedRow::Last, Query, rewardId).value_or(0);
}

// A character counts as owned in either form, as a unit or as a spirit.
bool ownsCharacter(int id) { return dataManager().FindUnitID(id) || dataManager().FindSpiritID(id); }

bool isBaseUnit(int id) {
    return std::ranges::any_of(userData().m_List_BaseUnit,
                               [id](const auto& unit) { return unit->m_character_ID == id; });
}

// Adds the record of each id in the list. An id without a record is logged and skipped, and the
// rest still go in: with ids 5 and 9 and a record for 5 alone, 5 is added.
void addCreatedCharacters(const Response& answer, const std::vector<int>& ids) {
    const auto records = fromJson<std::vector<Character>>(answer.tree["data"]["character"]);
    for (const int id : ids) {
        const auto record = std::ranges::find(records, id, &Character::character_id);
        if (record == records.end()) {
            Debug::LogWarning("The answer lacks the new character ", id);
        } else {
            dataManager().AddCharData(id, *record);
        }
    }
}

// Compares only the number of boards, so the holdings change when the answer lists more than the
// player has, such as 3 against 2.
void AddSpiritBoard(const Response& answer) {
    if (answer.tree["data"]["spiritBoard"].size() > userData().m_List_TotalSpiritBoard.size()) {
        applyHoldings(answer, Holdings::NewBoards);
    }
}

// Clears the old prices first, so a group without a matching row leaves the defaults and not the
// prices of the group before.
void DrawPrices::readPrices(int group, std::optional<int> listNo) {
    *this = {};
    const std::string_view query =
        "SELECT shop_list_no, refernce_item_buy_const_id_1, item_buy_value_1, refernce_item_buy_button_value_id_1, "
        "refernce_item_buy_const_id_2, item_buy_value_2, refernce_item_buy_button_value_id_2, item_id_1 FROM "
        "gacha_shop "
        "WHERE shop_group_ID = ?";
    for (const Row& row : masterDb().query(query, group)) {
        // Without a list number all rows of the group pass, and since each overwrites the fields,
        // the last one read stands.
        if (listNo && int(row["shop_list_no"]) != *listNo) continue;
        singleValueTypeKey = row["refernce_item_buy_const_id_1"];
        singleValue = row["item_buy_value_1"];
        singleCount = row["refernce_item_buy_button_value_id_1"];
        multiValueTypeKey = row["refernce_item_buy_const_id_2"];
        multiValue = row["item_buy_value_2"];
        multiCount = row["refernce_item_buy_button_value_id_2"];
        rewardId = row["item_id_1"];
    }
}

// The free format takes the count alone, the priced one the count and then the price.
std::string DrawPrices::singleCaption(FormatTexts& formats, bool isFree) const {
    return isFree ? formats.fill(gacha::FreeDrawFormat, singleCount)
                  : formats.fill(gacha::PricedDrawFormat, singleCount, singleValue);
}

std::string DrawPrices::multiCaption(FormatTexts& formats) const {
    return formats.fill(gacha::PricedDrawFormat, multiCount, multiValue);
}

namespace {

constexpr int FreeCountdownFormat = 5544;

}  // namespace

// The shared formats are read for each page; ownIds adds those that only the calling page uses.
void GachaDrawPage::SetFormat(std::initializer_list<int> ownIds) {
    m_Dic_Format.read({gacha::PricedDrawFormat, FreeCountdownFormat, gacha::FreeDrawFormat});
    m_Dic_Format.read(ownIds);
}

void GachaDrawPage::showPrices(bool isFree) {
    // Remembered for showCountdowns, which switches to the free caption only if it is not up
    // already.
    m_showsFree = isFree;
    setText(singleBtn, singleCaption(m_Dic_Format, isFree));
    setText(MultiBtn, multiCaption(m_Dic_Format));
    // A price in another currency leaves the icon as it is.
    if (singleValueTypeKey == gacha::Emeralds) showCurrencyIcon(SingleResource, gacha::Emeralds);
    if (multiValueTypeKey == gacha::Emeralds) showCurrencyIcon(MultiResource, gacha::Emeralds);
}

// Works on the seconds left after a pass. A period that is over leaves the last Timer text
// standing, while FreeTimer is hidden at zero.
void GachaDrawPage::showCountdowns(int periodSeconds, int freeSeconds) {
    if (periodSeconds > 0) setText(Timer, m_gachaUI->remainingText(periodSeconds));
    FreeTimer->setActive(freeSeconds > 0);
    if (freeSeconds > 0) setText(FreeTimer, timeOfDayText(m_Dic_Format[FreeCountdownFormat], freeSeconds));
    // Run out since the last pass: the single draw is free from now on, and says so. A pass that only shows again
    // what was shown, as a restart does before the new seconds are set, changes nothing.
    if (freeSeconds < 1 && m_freeShown > 0 && !m_showsFree) showPrices(true);
    // Stored after the test, which needs the value of the previous pass. Going from 1 to 0
    // switches the caption once; the next pass finds 0 here and does nothing.
    m_freeShown = freeSeconds;
}

void GachaDrawPage::openRates(int textId) {
    playMenuClick();
    m_RewardInfoPopup->SetString(textId);
    m_RewardInfoPopup->popup_open();
}

void GachaDrawPage::restartCountdown() {
    // The old routine has to stop first, or two would subtract from the same members and time
    // would run at double speed.
    m_timer.stop();
    m_timer = startRoutine(TimeStart());
}

void GachaBannerPage::Settimer(int seconds) {
    remainTime = seconds;
    restartCountdown();
}

void GachaBannerPage::SetFreeTimer(int seconds) {
    remainFreeGacha = seconds;
    // Shown or hidden at once, without waiting for the first tick. The period in remainTime
    // carries on, because the restart does not touch it.
    FreeTimer->setActive(seconds > 0);
    restartCountdown();
}

// The routine does not stop at zero, so both members can go negative; the code that reads them
// tests for less than 1 or more than 0, not for equality.
Routine GachaBannerPage::TimeStart() {
    return gacha::everySecond([this](int passed) {
        remainTime -= passed;
        remainFreeGacha -= passed;
        showCountdowns(remainTime, remainFreeGacha);
    });
}

void GachaBannerPage::On_Signle_Btn_Click() {
    // A free draw skips the price check because the first condition already decides. With 1 second
    // or more left, the emeralds must cover the price.
    if (remainFreeGacha < 1 || gacha::hasEmeralds(singleValue)) draw(1);
}

void GachaBannerPage::On_Multi_Btn_Click() {
    // A multiple draw has no free case, so its price is checked each time.
    if (gacha::hasEmeralds(multiValue)) draw(gacha::MultiDraw);
}
