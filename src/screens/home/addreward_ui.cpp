/*
 * Shows the rewards of offline or fast battles and tells the rest of the game when its first
 * screen may come up. AddRewardRes takes an answer's raw text and applies its holdings itself,
 * while AddRewardRes_Login gets a login answer already parsed and applies none. Both hand a
 * present reward to showReward, which fills the labels and opens the popup. Closing the popup
 * announces the first screen; a login without a reward announces it after a short delay instead.
 */
#include "screens/home/addreward_ui.h"

#include "app/app_tools.h"
#include "app/game_flow.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "net/api_request.h"
#include "screens/home/game_main_ui.h"
#include "screens/shop/ui_charge.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(AddrewardUI, UI_base, m_Title_Text, m_Stage_Text, m_Win_Text, m_BattleSec_Text, m_Reward_Title_Text,
                   m_Reward_SubTitle_Text, m_Reward_SubTitle2_Text, m_Stage, m_Win, m_BattleSec, m_Exp, m_Gold,
                   m_S_count, m_A_count, m_B_count, m_C_count, m_D_count);

namespace {

constexpr float FirstScreenDelaySeconds = 0.4f, VoiceDelaySeconds = 0.2f;
constexpr std::string_view FirstScreenFailure = "gameFlow[오류]: notify_Active_FirstScreen:";

void announceFirstScreen() { raiseLogged(gameFlow().notify_Active_FirstScreen, LogLevel::Info, FirstScreenFailure); }

/// From counts by equipment id to counts by grade.
std::map<std::string, int> countGrades(const Json& drops) {
    std::map<std::string, int> counts;
    for (const auto& [id, count] : drops.members()) {
        // Different ids can share a grade, so their counts add up: 3 of one and 2 of another give
        // 5.
        const std::string grade = gradeSuffix(dataManager().Get_ItemInfo(id, false, true)->m_Icon_Grade_Path);
        if (!counts.contains(grade)) Debug::LogWarning(grade);
        counts[grade] += count.asInt();
    }
    return counts;
}

}  // namespace

void AddrewardUI::SetText() {
    resetStaticTexts(*this, RepeatedRow::Last);
    setTexts("string_ui",
             {{280, m_Title_Text},
              {281, m_Stage_Text},
              {282, m_Win_Text},
              {284, m_BattleSec_Text},
              {286, m_Reward_Title_Text}},
             RepeatedRow::First);
    setTexts("string_ui", {{287, m_Reward_SubTitle_Text}, {288, m_Reward_SubTitle2_Text}}, RepeatedRow::Last);
}

// A refused answer is logged and changes nothing. The account info is taken even without a reward,
// the other holdings only with one.
void AddrewardUI::AddRewardRes(const std::string& answerText) {
    const auto answer = parseAnswer<loginRes>(answerText);
    if (!answer.accepted()) return Debug::LogWarning(loggableAnswer(answer.tree));
    applyHoldings(answer, Holdings::Info);
    Debug::LogWarning("이용회수 : ", userData().m_Info.fast_battle_use_count);
    if (!answer.data.add_reward) return;
    applyHoldings(answer, Holdings::Consumables | Holdings::EquipPieces | Holdings::CharacterPieces | Holdings::Jewels |
                              Holdings::NewEquipment);
    showReward(answer, answer.tree);
}

void AddrewardUI::AddRewardRes_Login(const loginRes& answer, const Json& tree) {
    sounds().stopMusic();
    // With no popup to close, nothing else on this path would announce the first screen.
    if (!answer.data.add_reward) {
        try {
            AppTools::WaitThenCallback(sounds(), FirstScreenDelaySeconds, announceFirstScreen);
        } catch (const std::exception& error) {
            Debug::Log(FirstScreenFailure, error.what());
        }
        return;
    }
    showReward(answer, tree);
    startRoutine(CRT_playOfflineBattleVoice());
}

// The reward must be present, as it is dereferenced unchecked; both callers return early without
// one.
void AddrewardUI::showReward(const loginRes& answer, const Json& tree) {
    std::map<std::string, int> counts = countGrades(tree["data"]["add_reward"]["equip_item"]);
    for (const auto& [grade, label] :
         {std::pair{"s", m_S_count}, {"a", m_A_count}, {"b", m_B_count}, {"c", m_C_count}, {"d", m_D_count}}) {
        // A grade that did not drop is created here with 0, and a negative count also shows as 0.
        label->setText(toText(std::max(counts[grade], 0)));
    }
    const AddReward& reward = *answer.data.add_reward;
    m_Exp->setText(toText(reward.add_exp));
    m_Gold->setText(toText(reward.game_money));
    m_Win->setText(concat(reward.win, " / ", reward.lose));
    m_BattleSec->setText(concat(reward.avg_play_time, "(sec)"));
    m_Stage->setText(toText(answer.data.info.active_stage));
    Open();
}

// Stays shut while the top-up screen is open; a missing top-up screen counts as closed.
void AddrewardUI::Open() {
    const Ref<UI_Charge>& topUp = homeUI().m_UI_Charge;
    if (!topUp || !topUp->isOpen) UI_base::Open();
}

// Also cuts off the offline battle voice if it is still playing.
void AddrewardUI::Close() {
    sounds().stopVoice();
    UI_base::Close();
    announceFirstScreen();
}

Routine AddrewardUI::CRT_playOfflineBattleVoice() {
    co_await waitSeconds(VoiceDelaySeconds);
    sounds().playSystemVoice(SITU::zorvek_system_offline_battle);
}
