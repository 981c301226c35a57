#pragma once

#include "screens/gacha/draw_page.h"
#include "screens/gacha/gacha_records.h"

class GachaCharUI;
class GachaExchangePopup;
class GachaWeponPopup;

/// The slot art of a character; a layout writes it "1009:sprite_name".
struct SpriceDic {
    std::string Key;
    SpritePtr spr;
};
void parseValue(std::string_view text, SpriceDic& entry);

/// One grade of the character draw.
class GachaOriginSlot : public Component, public DrawPrices {
public:
    Ref<GachaCharUI> m_gachaChar;
    Ref<GachaRewardInfoPopup> m_RewardInfoPopup;
    Ref<Text> count, TimerText, muntiTxt, SingleTxt, BonusText;
    Ref<Image> Character, SingleResource, MultiResource;
    /// "r" or "sr".
    std::string SlotRankType;

    int m_group_id = 0;
    int remainFreeTime = 0;
    /// Draws left until the guaranteed result, and of how many.
    int GachaCount = 0, bonusValue = 0;
    /// The featured character, its piece and how many make it; 0 for "r".
    int mainCharID = 0, mainItemId = 0, maxCount = 0;
    /// The slot's formats, its countdown's too, read together at its first filling and kept.
    FormatTexts m_Dic_Format{RepeatedRow::First};

    void SetFormat();
    void SetText();
    void SetItemCount();
    void SetCountData(int draws) { GachaCount = draws; }
    void SetCachaCount();
    void SetFreetimer(int seconds);
    void Settimer();

    void OnClickSingle();
    void OnClickMulti();
    void OnClickRate();

private:
    void preferCoupons();
    void showFeatured();
    Routine TimeStart();

    RoutineHandle m_timer;
};

/// The character draw page.
class GachaCharUI : public Component {
public:
    Ref<GachaUI> m_gachaUI;
    Ref<GachaExchangePopup> m_excange_Popup;
    Ref<GachaWeponPopup> OriginPopup;
    /// `SRCouponTxt` counts the coupons that pay for both grades; `CouponTxt` counts trade tokens.
    Ref<Text> GachaPointTxt, SRCouponTxt, CouponTxt, CashTxt, Timer;
    std::vector<Ref<GachaOriginSlot>> OriginGachaList;
    std::vector<SpriceDic> m_Dic_Sprite;

    int remainTime = 0;
    /// The grade of the last draw.
    std::string selectSlotKey;
    /// The gacha-point format, read at the first showing and kept.
    FormatTexts m_Dic_Format{RepeatedRow::First};

    void activeUI(const gacha_Charview_res& answer);
    Ref<GachaOriginSlot> FindSlot(std::string_view grade) const;
    SpritePtr GetSlotSprite(std::string_view key) const;
    void Settimer(int seconds);
    void setresources();
    void SetText();

    /// The request names no payment: the server takes the free draw, then coupons, then the listed price.
    void SendCharGachaProcessMsg(int count, const std::string& grade);
    void On_Click_Exchange_Btn() { SendExchangeMsg(); }
    void SendExchangeMsg();

private:
    void fillSlot(std::string_view grade, int drawsLeft, int period, int freeSeconds);
    void SendCharGachaProcessMsg_res(const gacha_charProcess_res& answer);
    void SendExchangeMsg_Res(const gacha_exchangeList_res& answer);
    Routine TimeStart();

    RoutineHandle m_timer;
};
