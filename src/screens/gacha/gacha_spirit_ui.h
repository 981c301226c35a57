#pragma once

#include "screens/gacha/draw_page.h"
#include "screens/gacha/gacha_records.h"

class GachaSpiritInfoPopup;
class GachaWeponPopup;

/// The spirit draw page: one banner at a time, each with its featured character in the hub's illustration holders.
class GachaSpiritUI : public GachaBannerPage {
public:
    Ref<GachaWeponPopup> m_Spirit_Reward_popup;
    Ref<GachaSpiritInfoPopup> m_Spirit_info_popup;
    /// The guarantee counter, the piece counter and the emeralds.
    Ref<Text> Stack, SpiritName, ResourceCount;
    Ref<Image> m_Character_Image;

    int currentGachaIndex = 0, GachaLength = 0;
    int m_event_id = 0, shop_list_no = 0;
    int confirmGachaCount = 0;
    /// The featured character, its piece, how many make it and how many the player holds.
    int SpitieID = 0, mainItemID = 0, requireValue = 0, currentValue = 0;
    std::string m_spiritName;
    /// A draw is under way; others are dropped meanwhile.
    bool spiritViewFlag = false;

    /// The answer has at least one banner.
    void activeUI(const gacha_spiritview_res& answer, int index);
    void sendSpiritGachaMsg(int count);
    void OpenSpiritInfoPopup();

    void OnClick_Left_Btn() { turnBanner(-1); }
    void OnClick_Btn_Right() { turnBanner(1); }
    void On_Btn_Info_Click() { OpenSpiritInfoPopup(); }
    void OnClick_reawrd_btn();

private:
    void draw(int count) override { sendSpiritGachaMsg(count); }
    void turnBanner(int step);
    void SetspiritData();
    void SetSpiritCharacter();
    void showCounters();
    void updateHaveCount();
    bool holdsPieces() const;
    void sendSpiritGachaMsg_Res(const gacha_spirit_process_res& answer);
};
