#pragma once

#include "battle/view/battle_unit_info.h"
#include "net/response.h"

class BattleScene;
class ResultUI;
class Waiting;
namespace engine {
class Animator;
}

/// The answer to /battle/view: how the idle battles are going.
struct BattleViewRes : Response {
    struct Notice {
        int rate = 0;  // percent
        int add_exp = 0;
        double hour_to_exp = 0;
        int hour_to_money = 0;
        int next_levelup_time = 0;  // seconds
        int equip_rate = 0;         // percent
        int battle_count = 0;
        int avg_play_time = 0;  // seconds
        RECORD(Notice, rate, add_exp, hour_to_exp, hour_to_money, next_levelup_time, equip_rate, battle_count,
               avg_play_time)
    };
    struct Data {
        Notice battle_notice;
        RECORD(Data, battle_notice)
    };

    Data data;
    DERIVED_RECORD(BattleViewRes, Response, data)
};

/// The battle's HUD. It shows and asks; the battles go on while it is hidden.
class BattleUI : public Component {
public:
    using Team = Unit::Team;
    /// Which animation of the information panel is running.
    enum class BattleViewSTATE { IDLE, OPEN, CLOSE };

    Ref<BattleScene> m_BattleScene;
    Ref<Camera> inGameCam, uiCam;
    Ref<Node> uiRoot;
    Ref<Canvas> m_UI_Top, m_UI_Middle, m_UI_Bottom, m_UI_SpiritStillCut, m_UI_Result;
    Ref<ResultUI> m_ResultUI;
    Ref<Waiting> m_Waiting;
    Ref<Text> m_Stage_Title_text, m_Bottom_0_Text, m_Bottom_1_Text, m_Bottom_2_Text;
    /// Shown while a boss fight is pending.
    Ref<Image> m_Boss_active;
    /// The pending boss is that of the first stage not cleared, rather than one chosen from the list.
    bool m_is_Quick = false;

    // The fighters' cards: each side's parent, template, and places by slot.
    Ref<Node> m_Player_Panel, m_Enemy_Panel;
    Ref<BattleUnitInfo> m_PF_PlayerBattleUnitInfo, m_PF_EnemyBattleUnitInfo;
    std::vector<Ref<Node>> m_PlayerPos, m_EnemyPos;

    // The skill-type bars. Their icons are the battle's only record of the charge counts.
    Ref<SkillTypeObj> m_PF_SkillTypeObj;
    Ref<Node> m_Player_SkillType, m_Enemy_SkillType;
    std::vector<Ref<Node>> m_Player_SkillType_Pos, m_Enemy_SkillType_Pos;
    SkillTypeIcons m_Dic_Player_SkillType, m_Dic_Enemy_SkillType;

    // The information panel.
    Ref<Text> m_Info_Stage_Text, m_Info_winPercent_Text, m_Info_AddExp_Text, m_Info_EquipPercent_Text,
        m_Info_BattleCount_text, m_Info_BattleTime_Text, m_Info_LevelUpTime_Text;
    Ref<Text> m_Info_Stage, m_Info_winPercent, m_Info_AddExp, m_Info_Exp, m_Info_Gold, m_Info_EquipPercent,
        m_Info_BattleCount, m_Info_BattleTime, m_Info_LevelUpTime;
    std::string ExpFomat, LevelUpTimeFomat, SecFomat;
    Ref<Animator> m_BattleVIewAni;
    BattleViewSTATE m_BattleViewSTATE = BattleViewSTATE::IDLE;

    void BattleUI_Open();
    void BattleUI_Close();
    void SetText();
    void showStageTitle();
    /// For the fighter that has just taken this slot.
    Ref<BattleUnitInfo> addCard(Team team, int slot, const Unit& unit);

    void SkillType_Init();
    /// Counts one use of the type.
    void SetSkillType(Team team, const std::string& Type);
    void SetSkillTypeCnt(Team team, const std::string& Type);
    void DestroySkillType(Team team, const std::string& Type);
    void SkillTypeSorting(Team team, const std::string& Type, int Index);
    SkillTypeIcons& iconsOf(Team team) { return team == Team::PLAYER ? m_Dic_Player_SkillType : m_Dic_Enemy_SkillType; }

    // The buttons at the bottom (battle_actions.cpp).
    void OnClick_BossStart();
    void BossStart();
    void OnClick_Adventure() { Adventure(); }
    void Adventure();
    void OnClick_Fastbattle();
    void Fastbattle();
    void PurchaseFastBattleChance();
    void PurchaseFastBattleChanceRes(const std::string& Data);
    /// Asks for what was won while the application was paused.
    void battleReload();
    void fastBattleRes(const std::string& Data);

    // The information panel (battle_info_panel.cpp).
    void OnClick_BattleView_Open();
    void BattleView_Open();
    void SetInfoText();
    /// Asks for the figures and opens the panel on the answer.
    void SetBattle_Info();
    /// Only refreshes them.
    void SetBattle_Info_2();
    void battleViewRes(const std::string& Data);
    void battleViewRes_2(const std::string& Data) { showFigures(Data); }

protected:
    void onCreate() override;

private:
    void showCanvases(bool shown);
    void offerFastBattle();
    /// False for a refusal.
    bool showFigures(const std::string& answerText);
    void animatePanel(std::string_view trigger, BattleViewSTATE state);
};
