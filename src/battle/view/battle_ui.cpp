/*
 * Runs the battle HUD: it shows and hides the canvases, fills the texts, makes the fighters' cards
 * and keeps one skill-type bar for each side. A bar is a map from type to icon, and the icon
 * itself holds the charge count and its place in the row. SetSkillType() adds or charges an icon,
 * DestroySkillType() spends it and closes the gap, and SkillType_Init() empties both bars. The
 * limits come from the Charge row of the stage parameters.
 */
#include "battle/view/battle_ui.h"

#include "battle/view/battle_scene.h"
#include "battle/view/result_ui.h"
#include "battle/view/staging.h"
#include "data/data_manager.h"
#include "data/master_reads.h"
#include "engine/animation/animator.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "screens/home/game_main_ui.h"
#include "ui/busy_displays.h"
#include "ui/resolution.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"stage", "stage_title_string"},
}};

}  // namespace

REGISTER_COMPONENT(BattleUI, Component, m_BattleScene, inGameCam, uiCam, uiRoot, m_UI_Top, m_UI_Middle, m_UI_Bottom,
                   m_UI_SpiritStillCut, m_UI_Result, m_ResultUI, m_Waiting, m_Stage_Title_text, m_Bottom_0_Text,
                   m_Bottom_1_Text, m_Bottom_2_Text, m_Boss_active, m_Player_Panel, m_Enemy_Panel,
                   m_PF_PlayerBattleUnitInfo, m_PF_EnemyBattleUnitInfo, m_PlayerPos, m_EnemyPos, m_PF_SkillTypeObj,
                   m_Player_SkillType, m_Enemy_SkillType, m_Player_SkillType_Pos, m_Enemy_SkillType_Pos,
                   m_Info_Stage_Text, m_Info_winPercent_Text, m_Info_AddExp_Text, m_Info_EquipPercent_Text,
                   m_Info_BattleCount_text, m_Info_BattleTime_Text, m_Info_LevelUpTime_Text, m_Info_Stage,
                   m_Info_winPercent, m_Info_AddExp, m_Info_Exp, m_Info_Gold, m_Info_EquipPercent, m_Info_BattleCount,
                   m_Info_BattleTime, m_Info_LevelUpTime, m_BattleVIewAni, OnClick_BossStart, OnClick_Adventure,
                   OnClick_Fastbattle, OnClick_BattleView_Open);

void BattleUI::onCreate() {
    uiCam->setActive(false);
    inGameCam->setActive(false);
    for (const auto& canvas : {m_UI_Top, m_UI_Middle, m_UI_Bottom, m_UI_SpiritStillCut, m_UI_Result})
        useUiCamera(canvas);
    // Set on the templates so that the cards made from them carry the link; addCard() does not set
    // it, and a card needs it to reach the icon template.
    m_PF_PlayerBattleUnitInfo->m_BattleUI = m_PF_EnemyBattleUnitInfo->m_BattleUI = this;
}

void BattleUI::showCanvases(bool shown) {
    for (const auto& canvas : {m_UI_Top, m_UI_Middle, m_UI_Bottom}) canvas->setActive(shown);
    uiRoot->setActive(shown);
}

void BattleUI::BattleUI_Open() {
    showCanvases(true);
    SetInfoText();
    SetText();
    homeUI().TutoOpen("battle");
}

void BattleUI::BattleUI_Close() { showCanvases(false); }

void BattleUI::SetText() {
    setTexts("string_ui", {{112, m_Bottom_0_Text}, {210, m_Bottom_1_Text}, {211, m_Bottom_2_Text}}, RepeatedRow::First);
    resetStaticTexts(*this, RepeatedRow::Last);
    showStageTitle();
}

// When the active stage has no row, the title that was shown before stays.
void BattleUI::showStageTitle() {
    const auto stage =
        masterDb().first("SELECT stage_title_string FROM stage WHERE stage_id = ?", userData().m_Info.active_stage);
    if (stage) setTexts("string_ui", {{(*stage)["stage_title_string"], m_Stage_Title_text}}, RepeatedRow::First);
}

Ref<BattleUnitInfo> BattleUI::addCard(Team team, int slot, const Unit& unit) {
    const bool player = team == Team::PLAYER;
    const Ref<BattleUnitInfo> card = instantiate(player ? m_PF_PlayerBattleUnitInfo : m_PF_EnemyBattleUnitInfo,
                                                 player ? m_Player_Panel : m_Enemy_Panel);
    // Team and slot have to be set before Init(), which uses them to find the fighter's view and
    // read its health and gauge. A slot without a place in the position list throws at the end.
    card->m_Team = team;
    card->m_Index = slot;
    card->Init();
    card->SetData(unit);
    card->node()->setLocalPosition((player ? m_PlayerPos : m_EnemyPos).at(size_t(slot))->localPosition());
    return card;
}

void BattleUI::SkillType_Init() {
    // The exchange empties the map first and the loop then runs over the old contents, so the bar
    // no longer refers to an icon by the time its node is destroyed. Numbering starts again from 0
    // afterwards.
    for (const Team team : {Team::PLAYER, Team::ENEMY})
        for (const auto& [type, icon] : std::exchange(iconsOf(team), {}))
            if (icon) icon->node()->destroy();
}

// The first use of a type adds an icon that already counts one step; later uses add a step while
// the count is below the limit. With a step of 1 and a limit of 3 the count goes 1, 2, 3 and then
// stays.
void BattleUI::SetSkillType(Team team, const std::string& Type) {
    SkillTypeIcons& icons = iconsOf(team);
    const int step = toInt(parameterValue(StageRow::Charge, 1, RepeatedRow::Last));
    if (icons.contains(Type)) {
        int& count = icons[Type]->m_Cnt;
        if (count < toInt(parameterValue(StageRow::Charge, 3, RepeatedRow::Last))) count += step;
    } else {
        const auto icon = instantiate(m_PF_SkillTypeObj, team == Team::PLAYER ? m_Player_SkillType : m_Enemy_SkillType);
        icon->m_Type = Type;
        // Taken before the icon enters the map, so the first icon gets 0 and each new one stands
        // at the end of the row.
        icon->m_Index = toInt(icons.size());
        icon->m_Cnt = step;
        icon->SetData();
        // Must come before the sorting and the fill below, as both look the icon up by type and
        // throw if it is missing.
        icons[Type] = icon;
        SkillTypeSorting(team, Type, icon->m_Index);
    }
    SetSkillTypeCnt(team, Type);
}

void BattleUI::SetSkillTypeCnt(Team team, const std::string& Type) {
    const Ref<SkillTypeObj> icon = iconsOf(team).at(Type);
    // A count of 1 against a limit of 4 fills a quarter of the icon.
    icon->m_Icon->setFillAmount(float(icon->m_Cnt) / parameterValue(StageRow::Charge, 3, RepeatedRow::Last));
}

// Taking the icon out of the map first keeps it out of the loop. With icons at 0, 1 and 2,
// spending the one at 1 moves the last from 2 to 1, so the indices stay without gaps. An icon that
// was hidden for want of a place can appear this way. A type that is not on the bar is ignored.
void BattleUI::DestroySkillType(Team team, const std::string& Type) {
    const auto spent = iconsOf(team).extract(Type);
    if (!spent) return;
    for (const auto& [type, icon] : iconsOf(team))
        if (icon->m_Index > spent.mapped()->m_Index) SkillTypeSorting(team, type, --icon->m_Index);
    spent.mapped()->node()->destroy();
}

void BattleUI::SkillTypeSorting(Team team, const std::string& Type, int Index) {
    iconsOf(team).at(Type)->moveTo(team == Team::PLAYER ? m_Player_SkillType_Pos : m_Enemy_SkillType_Pos, Index);
}
