#pragma once

#include "battle/rewards.h"
#include "ui/ui_base.h"

namespace engine {
class ListView;
}
class Adventure;
class StoryMode_Popup;

struct ActivestagechangeRes : Response {
    struct Data {
        Info info;
        RECORD(Data, info)
    };

    Data data;
    DERIVED_RECORD(ActivestagechangeRes, Response, data)
};

using bossSweepRes = BossRewardRes;

/// The story panel: the stages from the first to the first one not cleared.
class StoryMode : public UI_base {
public:
    Ref<StoryMode_Popup> m_StoryMode_Popup;
    Ref<Adventure> m_Adventure;
    /// Cleared stages offer the sweep rather than the fight.
    bool m_IsBossClear = true;
    Ref<ListView> listView;
    bool mIs_FirstActive = true;
    /// The stage that the confirmation asks about.
    int m_Current_Stage = 0;
    Ref<Text> m_Title_Text;
    Ref<Node> m_ChangeOn, m_ChangeOff;
    Ref<Text> m_Boss_Chance_Text, m_Boss_Chance, m_Boss_Clear_Text;

    void Create();
    void SetBoss_chance();
    void SetText();
    Ref<Node> OnUpdate(ListView& list, int index);

    void OnClick_SelectStage();
    void SelectStage();
    void ActivestagechangeRes(const ::ActivestagechangeRes& answer);

    void OnClick_Boss_Clear_Change();
    void Boss_Clear_Change();
    void CountAdd() {}
    void GetItemListView(int /*stage*/) {}

protected:
    void onCreate() override;
};

/// A cell of the stage list.
class SelectStage : public Component {
public:
    Ref<StoryMode> m_StoryMode;
    /// The mark of the active stage.
    Ref<Node> m_OnSelect;
    /// The sweep and the fight button.
    Ref<Node> m_Boss_clear, m_Boss;
    /// The open and the locked face.
    Ref<Node> m_Open, m_Close;
    int m_Stage = 0;
    Ref<Text> m_Title, m_Level, m_Boss_Text, m_Boss_Clear_Text, m_StageNumber;
    Ref<Image> m_Image;

    void SetStage(int stage);
    void SetText();

    void OnClick_StageMove();
    void StageMove();
    void OnClick_Boss();
    /// Only asks for the fight: the chance is spent when the next battle begins.
    void Boss();
    void OnClick_Boss_clear();
    void Boss_clear();
    void bossSweepRes(const ::bossSweepRes& answer);
};

/// The story panel's popup. Only its stage change is in use.
class StoryMode_Popup : public UI_base {
public:
    Ref<StoryMode> m_StoryMode;
    Ref<Node> m_StageChange, m_BossChangeFalse, m_BossChangeAdd, m_BossRewardView;
    Ref<Text> m_StageMove_text, m_StageMoveOk_Text;
    Ref<Text> m_BossChangeFalse_text, m_BossChangeFalseOk_text, m_BossChangeAdd_text, m_BossChangeAddOk_Text,
        m_Vip_Text, m_Play_Text;
    Ref<ListView> Content0_listView, Content1_listView, Content2_listView;
    bool mIs_FirstActive = true;

    void StageChangeCreate(int stage);
    void BossChangeFalseCreate();
    void BossChangeAddCreate();
    void BossRewardViewCreate() {}
    Ref<Node> OnUpdate_Content0(ListView& list, int index) { return rewardItem(list, index); }
    Ref<Node> OnUpdate_Content1(ListView& list, int index) { return rewardItem(list, index); }
    Ref<Node> OnUpdate_Content2(ListView& list, int index) { return rewardItem(list, index); }
    void Close() override;

private:
    static Ref<Node> rewardItem(ListView& list, int index);
};
