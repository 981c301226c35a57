/*
 * Fills the character draw page from a view answer and carries out the draws made on it.
 * GachaCharUI hands each grade's numbers to the slot with that SlotRankType, and the slot works
 * out its price, captions, guarantee and featured character. A click goes from the slot back to
 * the page, which sends the request and remembers the grade. The answer updates the player's
 * holdings first, since the labels are redrawn from userData(). After that either the showcase
 * opens or a new view is requested.
 */
#include "screens/gacha/gacha_char_ui.h"

#include "app/art_registries.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/gacha/draw_results.h"
#include "screens/gacha/exchange.h"
#include "screens/gacha/gacha.h"
#include "ui/countdown.h"
#include "ui/item_icons.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(GachaOriginSlot, Component, m_gachaChar, m_RewardInfoPopup, count, TimerText, muntiTxt, SingleTxt,
                   BonusText, Character, SingleResource, MultiResource, SlotRankType, OnClickSingle, OnClickMulti,
                   OnClickRate);
REGISTER_COMPONENT(GachaCharUI, Component, m_gachaUI, m_excange_Popup, OriginPopup, GachaPointTxt, SRCouponTxt,
                   CouponTxt, CashTxt, Timer, OriginGachaList, m_Dic_Sprite, On_Click_Exchange_Btn);

namespace {

// What sets one grade apart: the price group given to readPrices, the parameter holding the length
// of its guarantee, and the text that shows it.
struct Grade {
    std::string_view name;
    int group, guaranteeParameter, guaranteeText;
    bool featuresCharacter;
};
// SetFormat reads the guarantee texts of these entries by position, so a further grade must be
// added there as well.
constexpr std::array Grades{Grade{"r", 3, 1503, 5514, false}, Grade{"sr", 4, 1502, 5511, true}};
// Added to a slot's group to find its rates text: 3 gives 1100 and 4 gives 1101.
constexpr int RatesTextOffset = 1097;
constexpr int FreeCountdownFormat = 5509, PiecesFormat = 5520, PointsFormat = 1604;

const Grade* findGrade(std::string_view name) {
    const auto found = std::ranges::find(Grades, name, &Grade::name);
    return found == Grades.end() ? nullptr : &*found;
}

int64_t heldConsumables(int itemId) { return heldCount(userData().m_Dic_consume_item, itemId); }

void showCostIcon(const Ref<Image>& icon, int key) {
    if (key == gacha::DrawCoupon) showArt(icon, Art::Item, dataManager().itemInfo(key)->m_Icon_Image);
    if (key == gacha::Emeralds) showCurrencyIcon(icon, key);
}

// Coupons need no check here, because preferCoupons picks them only when enough are held.
bool mayPay(int key, int price) { return key != gacha::Emeralds || gacha::hasEmeralds(price); }

}  // namespace

// For "1009:sprite_name" the key is "1009" and the rest is parsed as a sprite. Without a colon,
// npos + 1 wraps to 0, so the whole text serves as both.
void parseValue(std::string_view text, SpriceDic& entry) {
    const size_t colon = text.find(':');
    entry.Key = text.substr(0, colon);
    engine::parseValue(text.substr(colon + 1), entry.spr);
}

void GachaOriginSlot::SetFormat() {
    m_Dic_Format.read({FreeCountdownFormat, gacha::PricedDrawFormat, gacha::FreeDrawFormat, PiecesFormat,
                       Grades[0].guaranteeText, Grades[1].guaranteeText});
}

// Prices come first, then coupons may replace them, and the icons are drawn from the outcome.
// remainFreeTime must already be set, as it decides the caption of the single draw.
void GachaOriginSlot::SetText() {
    resetStaticTexts(*this, RepeatedRow::Last);
    SetFormat();
    const Grade* grade = findGrade(SlotRankType);
    if (!grade) return Debug::LogWarning("Invaild Rank Type");
    m_group_id = grade->group;
    readPrices(m_group_id);
    bonusValue = parameterInt(grade->guaranteeParameter, 4, RepeatedRow::First);
    preferCoupons();
    setText(SingleTxt, singleCaption(m_Dic_Format, remainFreeTime < 1));
    setText(muntiTxt, multiCaption(m_Dic_Format));
    SetCachaCount();
    showCostIcon(SingleResource, singleValueTypeKey);
    showCostIcon(MultiResource, multiValueTypeKey);
    count->setActive(grade->featuresCharacter);
    if (grade->featuresCharacter) showFeatured();
}

// Each draw is decided separately: one coupon switches the single draw, while the multi draw keeps
// its listed price until MultiDraw coupons are held.
void GachaOriginSlot::preferCoupons() {
    const int64_t coupons = heldConsumables(gacha::DrawCoupon);
    if (coupons >= 1) {
        singleValueTypeKey = gacha::DrawCoupon;
        singleValue = 1;
    }
    if (coupons >= gacha::MultiDraw) {
        multiValueTypeKey = gacha::DrawCoupon;
        multiValue = gacha::MultiDraw;
    }
}

// The reward leads to a piece item, whose link value is the character and whose first sub value is
// how many pieces make it.
void GachaOriginSlot::showFeatured() {
    mainItemId = gacha::featuredPiece(rewardId);
    const ItemPtr piece = dataManager().itemInfo(mainItemId);
    maxCount = piece->m_Item_type_sub_value_1;
    mainCharID = piece->item_link_value;
    // The art list is keyed by the id as text, such as "1009"; an id without art leaves the former
    // image in place.
    if (const SpritePtr art = m_gachaChar->GetSlotSprite(concat(mainCharID))) Character->setSprite(art);
}

void GachaOriginSlot::SetItemCount() {
    // An owned character reads as complete, even when its piece has no count to reach.
    if (isBaseUnit(mainCharID)) {
        setText(count, m_Dic_Format.fill(PiecesFormat, maxCount, maxCount));
    } else if (maxCount > 0) {
        setText(count,
                m_Dic_Format.fill(PiecesFormat, heldCount(userData().m_Dic_character_piece, mainItemId), maxCount));
    }
}

void GachaOriginSlot::SetCachaCount() {
    if (const Grade* grade = findGrade(SlotRankType)) {
        setText(BonusText, m_Dic_Format.fill(grade->guaranteeText, GachaCount, bonusValue));
    }
}

void GachaOriginSlot::SetFreetimer(int seconds) {
    remainFreeTime = seconds;
    TimerText->setActive(seconds > 0);
    Settimer();
}

// The former countdown is stopped first, or two would write to TimerText in turn.
void GachaOriginSlot::Settimer() {
    m_timer.stop();
    m_timer = startRoutine(TimeStart());
}

Routine GachaOriginSlot::TimeStart() {
    co_await countDownLogged(remainFreeTime, [this](int64_t left) {
        setText(TimerText, timeOfDayText(m_Dic_Format[FreeCountdownFormat], left));
    });
    // The free draw has come due: the slot says so, as a view answer with it due would.
    TimerText->setActive(false);
    setText(SingleTxt, singleCaption(m_Dic_Format, true));
}

// A free draw that is due skips the payment check, so it works without emeralds.
void GachaOriginSlot::OnClickSingle() {
    if (remainFreeTime < 1 || mayPay(singleValueTypeKey, singleValue)) {
        m_gachaChar->SendCharGachaProcessMsg(1, SlotRankType);
    }
}

void GachaOriginSlot::OnClickMulti() {
    if (mayPay(multiValueTypeKey, multiValue)) m_gachaChar->SendCharGachaProcessMsg(gacha::MultiDraw, SlotRankType);
}

void GachaOriginSlot::OnClickRate() {
    m_RewardInfoPopup->popup_open();
    m_RewardInfoPopup->SetString(m_group_id + RatesTextOffset);
}

void GachaCharUI::activeUI(const gacha_Charview_res& answer) {
    m_Dic_Format.read({PointsFormat});
    const auto& view = answer.data.character_gacha;
    // First, since a countdown does not start on a hidden page.
    m_gachaUI->SetActiveMidMenu(GachaUI::CHAR_GACHA);
    fillSlot("r", view.r_grade_remain_gacha_confirm_count, view.r_grade_remain_time, view.r_grade_today_free_gacha);
    fillSlot("sr", view.sr_grade_remain_gacha_confirm_count, view.sr_grade_remain_time, view.sr_grade_today_free_gacha);
    // Each filled slot overwrites remainTime, so the page counts down the period of the sr slot,
    // which is filled last.
    Settimer(remainTime);
    setresources();
    SetText();
}

// The order matters: SetText prints the free time stored just before it, and SetItemCount needs
// the character and maxCount that SetText looks up.
void GachaCharUI::fillSlot(std::string_view grade, int drawsLeft, int period, int freeSeconds) {
    const Ref<GachaOriginSlot> slot = FindSlot(grade);
    if (!slot) return;
    slot->SetFormat();
    remainTime = period;
    slot->SetCountData(drawsLeft);
    slot->SetFreetimer(freeSeconds);
    slot->SetText();
    slot->SetItemCount();
}

Ref<GachaOriginSlot> GachaCharUI::FindSlot(std::string_view grade) const {
    for (const auto& slot : OriginGachaList) {
        if (slot->SlotRankType == grade) return slot;
    }
    return {};
}

SpritePtr GachaCharUI::GetSlotSprite(std::string_view key) const {
    const auto found = std::ranges::find(m_Dic_Sprite, key, &SpriceDic::Key);
    return found == m_Dic_Sprite.end() ? nullptr : found->spr;
}

void GachaCharUI::Settimer(int seconds) {
    remainTime = seconds;
    m_timer.stop();
    m_timer = startRoutine(TimeStart());
}

// `passed` is taken off the time left: 90 left and 2 passed gives 88. Once nothing is left, the
// last text stays on screen.
Routine GachaCharUI::TimeStart() {
    return gacha::everySecond([this](int passed) {
        remainTime -= passed;
        if (passed > 0) Debug::Log(remainTime);
        if (remainTime > 0) setText(Timer, m_gachaUI->remainingText(remainTime));
    });
}

void GachaCharUI::setresources() {
    setText(GachaPointTxt, m_Dic_Format.fill(PointsFormat, userData().m_Info.gacha_point));
    CouponTxt->setText(concat(heldConsumables(gacha::TradeToken)));
    SRCouponTxt->setText(concat(heldConsumables(gacha::DrawCoupon)));
}

void GachaCharUI::SetText() {
    resetStaticTexts(*this, RepeatedRow::Last);
    gacha::showEmeralds(CashTxt);
}

void GachaCharUI::SendCharGachaProcessMsg(int count, const std::string& grade) {
    send(this, ApiRequest::Gacha_Character_Process({{"count", count}, {"gacha_grade", grade}}),
         &GachaCharUI::SendCharGachaProcessMsg_res);
    // The answer does not name its grade, so it is kept here to find the slot again.
    selectSlotKey = grade;
}

void GachaCharUI::SendCharGachaProcessMsg_res(const gacha_charProcess_res& answer) {
    Debug::LogWarning(loggableAnswer(answer.tree));
    // Must precede the redraws below, which read the counts from userData().
    applyHoldings(answer, Holdings::Info | Holdings::Consumables | Holdings::CharacterPieces);
    const auto& result = answer.data.character_gacha;
    const std::vector<int> created = result.make_character ? result.make_character_list : std::vector<int>();
    if (!created.empty()) {
        // presentCharacter opens just for a character the player owns, so new ones are added
        // before it is called.
        addCreatedCharacters(answer, created);
        AddSpiritBoard(answer);
    }

    const Ref<GachaOriginSlot> slot = FindSlot(selectSlotKey);
    slot->SetCountData(result.remain_gacha_confirm_count);
    slot->SetCachaCount();
    slot->SetItemCount();
    OriginPopup->setDataOrigin(answer);
    OriginPopup->open_popup();
    SetText();
    setresources();

    // The showcase asks for the page itself when it closes.
    const bool presented = !created.empty() && slot->mainCharID != 0 && m_gachaUI->presentCharacter(created.front());
    // For r, mainCharID is 0, so its draws go straight to a new view. For sr, the showcase gets
    // just the first character created.
    if (!presented) m_gachaUI->sendCharacterViewMsg();
}

void GachaCharUI::SendExchangeMsg() {
    send(this, ApiRequest::GetUrl("/gacha/exchangelist").showingSpinner(), &GachaCharUI::SendExchangeMsg_Res);
}

void GachaCharUI::SendExchangeMsg_Res(const gacha_exchangeList_res& answer) {
    m_excange_Popup->SetData(answer);
    m_excange_Popup->OpenPopup();
}
