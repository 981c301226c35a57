#pragma once

// The exchange of gacha points, a popup of the character draw page.

#include "screens/gacha/gacha_records.h"
#include "screens/gacha/offers.h"

namespace engine {
class ListView;
}
class GachaCharUI;
class GachaExchangePopup;

class GachaBuyItemInfoPopup : public GachaOfferPopup {
public:
    Ref<GachaExchangePopup> m_GachaExchangePopup;

    /// A limit of -1 keeps that of the last offer.
    void setdata(int id, int group, int listNo, int limit);
    void OnClickPurcase_Btn();

private:
    void SetTextListNum() override;
    std::string totalText(int64_t total) const override;

    /// The gacha-point format, read at the first opening and kept.
    mutable FormatTexts m_Dic_PointFormat{RepeatedRow::First};
};

class GachaExchangeSlot : public GachaOfferRow {
public:
    Ref<Text> HasCnt, restCount, BuyText;
    Ref<GachaBuyItemInfoPopup> BuyPopup;

    /// Purchases left.
    int m_count = 0;
    int m_List_id = 0;
    /// The character that the piece makes; 0 for other items.
    int charID = 0;

    void SetItemSlot(int id, int count, int listNo);
    void On_Click_Buy_Btn();

private:
    void SetTextListNum();
    void UpdateCount();
};

class GachaExchangePopup : public Component {
public:
    /// Trade tokens, gacha points and the countdown.
    Ref<Text> Money, Point, Timer;
    Ref<GachaBuyItemInfoPopup> InfoPopup;
    Ref<GachaCharUI> m_CharUI;
    Ref<ListView> listView;

    gacha_exchangeList_res shopData;
    int remainTime = 0;
    /// The countdown's and the gacha points' formats, read in one query at the first list and kept; of a repeated id
    /// the first row counts.
    FormatTexts m_Dic_Format{RepeatedRow::First};
    /// The character whose pieces are being bought; 0 for other items.
    int targetCharID = 0;

    void SetData(const gacha_exchangeList_res& answer);
    void OpenPopup();
    void SetResource();
    void Settimer(int seconds);
    /// Without filling it anew.
    void Open_popup() { setActive(true); }
    void close_popup() { setActive(false); }
    void OnClickCloseBtn() { close_popup(); }

    void SendGachaExchangeMessage(int itemId, int count);
    /// Without a count. Its answer redraws nothing.
    void sendExchangeMessage(int itemId);

private:
    Ref<Node> OnUpdate(ListView& list, int index);
    void SendGachaExchangeMessage_res(const gacha_exchange_process_res& answer);
    void sendExchangeMessage_res(const gacha_exchange_process_res& answer);

    RoutineHandle m_timer;
};
