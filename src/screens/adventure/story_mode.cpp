/*
 * Shows the list of stages and carries out what a stage offers: moving there, fighting its boss or
 * sweeping it. Each cell works out its state from the held `Info` and the list's sweep switch. A
 * move is first put to the player in the popup and then sent to the server, a boss fight sets up
 * the battle manager and leaves for battle, and a sweep gets its reward from the server without a
 * battle. Answers update the held `Info` before anything is shown from it.
 */
#include "screens/adventure/story_mode.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "battle/battle_manager.h"
#include "battle/presentation.h"
#include "battle/view/battle_ui.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/query_log.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "screens/adventure/adventure.h"
#include "ui/buy_resource_popup.h"
#include "ui/texts.h"

REGISTER_COMPONENT(StoryMode, UI_base, m_StoryMode_Popup, m_Adventure, listView, m_Title_Text, m_ChangeOn, m_ChangeOff,
                   m_Boss_Chance_Text, m_Boss_Chance, m_Boss_Clear_Text, OnClick_SelectStage,
                   OnClick_Boss_Clear_Change);
REGISTER_COMPONENT(SelectStage, Component, m_OnSelect, m_Boss_clear, m_Boss, m_Open, m_Close, m_Title, m_Level,
                   m_Boss_Text, m_Boss_Clear_Text, m_StageNumber, m_Image, OnClick_StageMove, OnClick_Boss,
                   OnClick_Boss_clear);
OPTIONAL_FIELDS(SelectStage, m_Level);
REGISTER_COMPONENT(StoryMode_Popup, UI_base, m_StoryMode, m_StageChange, m_BossChangeFalse, m_BossChangeAdd,
                   m_BossRewardView, m_StageMove_text, m_StageMoveOk_Text, m_BossChangeFalse_text,
                   m_BossChangeFalseOk_text, m_BossChangeAdd_text, m_BossChangeAddOk_Text, m_Vip_Text, m_Play_Text,
                   Content0_listView, Content1_listView, Content2_listView);

namespace {

constexpr int OkMessage = 100, NoBossChanceMessage = 250, StageChangeQuestion = 301;
constexpr std::string_view StageQuery = "SELECT * FROM stage WHERE stage_id = ?";

// A refusal is only written to the log, so the held data and the open windows stay as they were.
void logRefusal(const Response& answer) {
    Debug::LogWarning("오류코드 : ", answer.code);
    Debug::LogWarning("내용 : ", answer.message);
}

// The popup's parts read their texts as one row of sub-queries, so a repeated id gives its first row.
std::string firstMsgText(int id) { return masterText("string_msg", id, RepeatedRow::First); }

// Takes two steps: the stage's row gives the id of its title, and that id gives the text. An
// unknown stage has an empty title.
std::string stageTitle(int stage) {
    logQuery(LogLevel::Info, StageQuery, toText(stage));
    const auto row = masterDb().first(StageQuery, stage);
    return row ? masterText("string_ui", (*row)["stage_title_string"], RepeatedRow::First) : "";
}

/// Tells the player when none is left.
bool checkBossChance() {
    const bool left = userData().m_Info.boss_chance >= 1;
    if (!left) Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(NoBossChanceMessage);
    return left;
}

}  // namespace

void StoryMode::onCreate() { m_StoryMode_Popup->Close(); }

// Serves both the first opening and later refreshes. The list is initialised once, and after that
// only its item count is set. The count goes one past `max_stage`: with 7 there are 8 cells, for
// stages 1 to 8.
void StoryMode::Create() {
    const int stages = userData().m_Info.max_stage + 1;
    if (std::exchange(mIs_FirstActive, false)) {
        listView->init(stages, this, &StoryMode::OnUpdate);
    } else {
        listView->setItemCount(stages);
    }
    m_ChangeOn->setActive(m_IsBossClear);
    m_ChangeOff->setActive(!m_IsBossClear);
    SetBoss_chance();
    SetText();
}

void StoryMode::SetBoss_chance() { m_Boss_Chance->setText(grouped(userData().m_Info.boss_chance)); }

void StoryMode::SetText() {
    setTexts("string_ui", {{613, m_Boss_Chance_Text}, {612, m_Boss_Clear_Text}, {610, m_Title_Text}},
             RepeatedRow::First);
}

// Index 0 is stage 1. The cell needs `m_StoryMode` before `SetStage`, which reads the sweep switch
// through it, and `SetText` comes last because the title depends on the stage just set.
Ref<Node> StoryMode::OnUpdate(ListView& list, int index) {
    if (index < 0) return {};
    const auto cell = list.newItem<::SelectStage>("SelectStage");
    cell->m_StoryMode = this;
    cell->SetStage(index + 1);
    cell->SetText();
    return cell->node();
}

void StoryMode::OnClick_SelectStage() {
    playMenuClick();
    SelectStage();
}

// Sends the stage that `SelectStage::StageMove` stored before it opened the popup, so this must
// not be reached without that step.
void StoryMode::SelectStage() {
    send(this, ApiRequest::battle_activestagechange({{"stage_num", m_Current_Stage}}), &StoryMode::ActivestagechangeRes,
         {.refused = logRefusal});
}

// The new `Info` is applied before leaving, so that whatever reads the active stage from then on
// finds the new one.
void StoryMode::ActivestagechangeRes(const ::ActivestagechangeRes& answer) {
    applyHoldings(answer, Holdings::Info);
    m_StoryMode_Popup->Close();
    m_Adventure->leaveForBattle();
}

void StoryMode::OnClick_Boss_Clear_Change() {
    playMenuClick();
    Boss_Clear_Change();
}

// Going through `Create` brings the on and off marks into line with the flag. The cells read the
// flag themselves in `SetStage`.
void StoryMode::Boss_Clear_Change() {
    m_IsBossClear = !m_IsBossClear;
    Create();
}

void SelectStage::SetStage(int stage) {
    const Info& info = userData().m_Info;
    m_Stage = stage;
    m_StageNumber->setText(toText(stage));
    m_OnSelect->setActive(stage == info.active_stage);
    for (const Row& row : masterDb().query(StageQuery, stage)) showArt(m_Image, Art::Game, row["stage_select_image"]);
    Debug::Log(info.max_stage, " : ", stage);

    // With `max_stage` at 7, stage 8 is still open and stage 9 is closed. A closed cell returns
    // early, and its two boss buttons keep their earlier state.
    const bool open = stage <= info.max_stage + 1;
    m_Open->setActive(open);
    m_Close->setActive(!open);
    if (!open) return;
    // Sweeping needs the switch on and a stage no higher than `max_stage`. With 7, stages 1 to 7
    // offer the sweep, while stage 8 still offers the fight.
    const bool sweeps = stage <= info.max_stage && m_StoryMode->m_IsBossClear;
    m_Boss_clear->setActive(sweeps);
    m_Boss->setActive(!sweeps);
}

void SelectStage::SetText() {
    setTexts("string_ui", {{611, m_Boss_Text}, {612, m_Boss_Clear_Text}}, RepeatedRow::First);
    setText(m_Title, stageTitle(m_Stage));
}

void SelectStage::OnClick_StageMove() {
    playMenuClick();
    StageMove();
}

// Does nothing for the stage that is already active. Otherwise the choice is stored for
// `StoryMode::SelectStage`, and the popup's page is filled before it opens.
void SelectStage::StageMove() {
    if (m_Stage == userData().m_Info.active_stage) return;
    m_StoryMode->m_Current_Stage = m_Stage;
    m_StoryMode->m_StoryMode_Popup->StageChangeCreate(m_Stage);
    m_StoryMode->m_StoryMode_Popup->Open();
}

void SelectStage::OnClick_Boss() {
    playMenuClick();
    Boss();
}

// The chance is only checked here, not taken off. The stage and the boss flags have to be set
// before `leaveForBattle`, as the battle manager is how they reach the battle.
void SelectStage::Boss() {
    if (!checkBossChance()) return;
    BattleManager& battle = battleManager();
    battle.m_Boss_Stage = m_Stage;
    battle.m_IsBoss = true;
    battle.m_BattleUI->m_is_Quick = false;
    battle.m_BattleUI->m_Boss_active->setActive(true);
    m_StoryMode->m_Adventure->leaveForBattle();
}

void SelectStage::OnClick_Boss_clear() {
    playMenuClick();
    Boss_clear();
}

// The held count is checked before asking the server, and it changes only when the answer is
// applied.
void SelectStage::Boss_clear() {
    if (!checkBossChance()) return;
    Debug::Log(m_Stage);
    send(this, ApiRequest::battle_bossSweep({{"stage_num", m_Stage}}), &SelectStage::bossSweepRes,
         {.refused = logRefusal});
}

// Unlike a fight's result, a sweep leaves the delay before the next battle alone.
void SelectStage::bossSweepRes(const ::bossSweepRes& answer) {
    Debug::LogWarning("소탕완료");
    // `info` refers to the held data and is not a copy. The old level must therefore be saved
    // before `applyHoldings`, and the boss chances read after it are the new ones.
    const Info& info = userData().m_Info;
    const int levelBefore = info.user_level;
    applyHoldings(answer, Holdings::Info | Holdings::Jewels | Holdings::NewEquipment);
    m_StoryMode->m_Boss_Chance->setText(toText(info.boss_chance));
    Debug::Log("받은 스테이지 값 : ", info.active_stage);

    const auto& reward = answer.data.add_reward;
    // Without a reward the new count is still shown, but there is no level check and no result
    // window.
    if (!reward) return;
    LevelUp_Chk(answer, levelBefore);
    logGains(*reward, "");
    battleManager().presentation().showBossResult(true, reward->game_money, reward->add_exp, sweptItems(answer.tree));
}

void StoryMode_Popup::StageChangeCreate(int stage) {
    Debug::Log("나옴");
    m_StageChange->setActive(true);
    // The question, its button and the stage title are read as one row of sub-queries.
    const std::string question = formatText(firstMsgText(StageChangeQuestion), stageTitle(stage));
    Debug::Log("나옴 : ", question);
    // Line breaks are converted after the title has been put in, so the conversion covers the
    // title too.
    setText(m_StageMove_text, withLineBreaks(question));
    setTexts("string_msg", {{OkMessage, m_StageMoveOk_Text}}, RepeatedRow::First);
}

// Uses the same message id that `checkBossChance` hands to the resource popup.
void StoryMode_Popup::BossChangeFalseCreate() {
    m_BossChangeFalse->setActive(true);
    m_BossChangeFalse_text->setText(withLineBreaks(firstMsgText(NoBossChanceMessage)));
    m_BossChangeFalseOk_text->setText(firstMsgText(OkMessage));
}

void StoryMode_Popup::BossChangeAddCreate() {
    m_BossChangeAdd->setActive(true);
    m_BossChangeAdd_text->setText(withLineBreaks(firstMsgText(617)));
    m_Vip_Text->setText(firstMsgText(211));
    m_Play_Text->setText(firstMsgText(210));
    m_BossChangeAddOk_Text->setText(firstMsgText(OkMessage));
}

// Gives one item for each unit the player holds, and an empty reference for an index outside that
// range.
Ref<Node> StoryMode_Popup::rewardItem(ListView& list, int index) {
    if (index < 0 || index >= std::ssize(userData().m_List_TotalUnit)) return {};
    return list.newItem("RewardView_item");
}

// `StoryMode::onCreate` calls this before any page has been prepared, so the page nodes must be
// assigned by then.
void StoryMode_Popup::Close() {
    m_StageChange->setActive(false);
    m_BossChangeFalse->setActive(false);
    UI_base::Close();
}
