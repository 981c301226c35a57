#pragma once

// The two equipment draws. Both give only pieces and consumables, never whole equipment.

#include "screens/gacha/draw_page.h"
#include "screens/gacha/gacha_records.h"

class GachaWeponPopup;

class GachaWeponUI : public GachaBannerPage {
public:
    Ref<GachaWeponPopup> m_Weapon_Reward_popup;
    Ref<Text> CashTxt, BonusText, BonusTextUnder;

    void ActiveUI(const gacha_Weponview_res& answer);
    void SetText();
    void sendWeaponGacha(int count);
    void OnClick_reawrd_btn();

private:
    void draw(int count) override { sendWeaponGacha(count); }
    void sendWeaponGachaMsg_Res(const gacha_WeponProcess_res& answer);
};

/// The set draw, in three levels.
class GachaSetEquipUI : public GachaDrawPage {
public:
    /// Seconds until a level's period ends, and until its free draw.
    struct Countdowns {
        int period = 0, freeDraw = 0;
    };

    Ref<GachaWeponPopup> GachaRewardSetEquip;
    SpritePtr OnBtn, OffBtn;
    std::vector<Ref<Image>> LVbtn;
    Ref<Text> CashTxt;

    std::array<Countdowns, 3> levels;
    /// From 1; 0 before the first view.
    int equiplevel = 0;
    /// The chosen level's free-draw seconds, as the countdown keeps them; below 1 a single draw is free. 1 until a
    /// level is chosen.
    int FreeGachaTime = 1;

    void activeUI(const gacha_setEquipView_res& Result);
    void SetText();
    void SetResourceText();
    void Settimer();
    void SetFreeTimer();
    void SendSetEquipProcess(int count);

    void OnClickSelectLevel(int level);
    void OnClickSingle();
    void OnClickMulti();
    void OnClick_reawrd_btn();

private:
    Countdowns chosen() const { return equiplevel > 0 ? levels.at(size_t(equiplevel - 1)) : Countdowns(); }
    Routine TimeStart() override;
    void SendSetEquipProcess_Res(const gacha_setEquipProcess_res& answer);
};
