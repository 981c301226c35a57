#pragma once

#include "app/prelude.h"
#include "screens/gacha/gacha_records.h"

class GachaUI;

/// What a claim of the tree has brought.
class TreeRewardPopup : public Component {
public:
    Ref<Text> Count, GetMessage;
    Ref<Image> Resource;

    int64_t m_value = 0;
    /// The message's format, read at the first claim and kept.
    std::string rewardformat;

    void SetResource(int id, int64_t value);
    void SetText();
    void Popup_Open();
    void Popup_Close() { setActive(false); }
    void On_CloseBtn() { Popup_Close(); }
};

/// A notice of too few emeralds. The tree uses the shared prompt instead, so nothing opens it.
class GachaChargePopup : public Component {
public:
    Ref<Text> message, okLabel, cancelLabel;

    void Popup_open();
    void Close_popUp() { setActive(false); }
    void On_Btn_Ok() {}
    void On_Btn_Cancle() { Close_popUp(); }
};

/// The richness tree: the player pays emeralds and gets an amount back, both as the server says.
class TreeReward : public Component {
public:
    Ref<GachaUI> m_gachaUI;
    Ref<Text> timer, Cur_Cash, Req_Cash;
    Ref<Image> Resources;
    Ref<TreeRewardPopup> Reward_Popup;

    int remainTime = 0;
    /// The price of the next claim, from the last view.
    int need_money = 0;

    void activeUI(const gacha_richnessview_res& answer);
    void setResourceImg(int id);
    void Settimer(int Time);
    void On_Click_Reward();
    void sendRichNessMessage();

private:
    void show(const Richness& tree);
    void sendRichNessMessage_Res(const gacha_rechnessProcess_res& answer);
    Routine TimeStart();

    RoutineHandle m_timer;
};
