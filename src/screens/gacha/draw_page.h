#pragma once

// What the draw pages share.

#include "app/prelude.h"
#include "net/response.h"
#include "ui/format_texts.h"

class GachaRewardInfoPopup;
class GachaUI;

namespace gacha {

constexpr int Emeralds = 302, GachaPoints = 306;
constexpr int DrawCoupon = 50, TradeToken = 53;
constexpr int MultiDraw = 10;
/// The `string_ui` formats of a draw button: with its price, and free.
constexpr int PricedDrawFormat = 5512, FreeDrawFormat = 5524;

/// Calls `tick` at once and then after each second of real time, for good, with the seconds since its last call.
Routine everySecond(std::function<void(int passed)> tick);
/// Opens the top-up prompt when the player holds fewer.
bool hasEmeralds(int price);
void showEmeralds(const Ref<Text>& label);
/// The piece item that a `reward` row features; 0 without a row.
int featuredPiece(int rewardId);

/// A format of the draw pages. They read their formats as one row of sub-queries, so of a repeated id the first row
/// counts.
inline std::string drawFormat(int id) { return masterText("string_ui", id, RepeatedRow::First); }

}  // namespace gacha

/// As a character or as a spirit card.
bool ownsCharacter(int id);
/// Whether this very rarity step is the best that the player owns of a character. Spirit cards do not count.
bool isBaseUnit(int id);
/// Adds those of these characters whose records the answer carries.
void addCreatedCharacters(const Response& answer, const std::vector<int>& ids);
/// Files the answer's boards that the player does not hold yet and gives the worn ones to their wearers.
void AddSpiritBoard(const Response& answer);

/// A `gacha_shop` row of a draw. A key is a currency, or the coupon's item id; a count is what the button says.
struct DrawPrices {
    int singleValueTypeKey = 0, singleValue = 0, singleCount = 0;
    int multiValueTypeKey = 0, multiValue = 0, multiCount = 0;
    /// The `reward` row of the featured character.
    int rewardId = 0;

    /// Of several rows the last counts; without one, all is 0.
    void readPrices(int group, std::optional<int> listNo = {});
    std::string singleCaption(FormatTexts& formats, bool isFree) const;
    std::string multiCaption(FormatTexts& formats) const;
};

/// A page with one pair of draw buttons and two countdowns. Its prices are checked in emeralds, whatever they name.
class GachaDrawPage : public Component, public DrawPrices {
public:
    Ref<GachaUI> m_gachaUI;
    Ref<GachaRewardInfoPopup> m_RewardInfoPopup;
    Ref<Text> singleBtn, MultiBtn, Timer, FreeTimer;
    Ref<Image> SingleResource, MultiResource;
    /// The page's formats, read together at its first showing and kept, so that a change of language leaves the page
    /// in one language.
    FormatTexts m_Dic_Format{RepeatedRow::First};

protected:
    /// The draw and free-draw formats with those that the page adds.
    void SetFormat(std::initializer_list<int> ownIds = {});
    void showPrices(bool isFree);
    /// The period's text stays once it has run out. The free draw's shows while it counts; once it has run out it is
    /// hidden and the single draw is captioned free.
    void showCountdowns(int periodSeconds, int freeSeconds);
    void openRates(int textId);
    void restartCountdown();
    virtual Routine TimeStart() = 0;

private:
    RoutineHandle m_timer;
    /// The single draw is captioned free; the free draw's seconds at the last pass.
    bool m_showsFree = false;
    int m_freeShown = 0;
};

/// A page of one banner, whose single draw is free as soon as its countdown has run out.
class GachaBannerPage : public GachaDrawPage {
public:
    int remainTime = 0, remainFreeGacha = 0;
    int remain_gacha_confirm_count = 0;

    void Settimer(int seconds);
    void SetFreeTimer(int seconds);
    void On_Signle_Btn_Click();
    void On_Multi_Btn_Click();

protected:
    virtual void draw(int count) = 0;

private:
    Routine TimeStart() override;
};
