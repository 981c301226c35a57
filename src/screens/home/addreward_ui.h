#pragma once

#include "ui/ui_base.h"

struct loginRes;
namespace engine {
class Json;
}

/// What the battles earned that ran while the player was away, or that a fast battle stood for.
class AddrewardUI : public UI_base {
public:
    Ref<Text> m_Title_Text, m_Stage_Text, m_Win_Text, m_BattleSec_Text, m_Reward_Title_Text, m_Reward_SubTitle_Text,
        m_Reward_SubTitle2_Text;
    Ref<Text> m_Stage, m_Win, m_BattleSec, m_Exp, m_Gold;
    Ref<Text> m_S_count, m_A_count, m_B_count, m_C_count, m_D_count;

    void SetText();
    /// Applies the answer of a fast battle or of a reload, and shows its reward if it has one.
    void AddRewardRes(const std::string& answerText);
    /// Only shows: the login has applied its answer already.
    void AddRewardRes_Login(const loginRes& answer, const Json& tree);

    /// Stays hidden while the top-up screen is open.
    void Open() override;
    /// Also raises the first-screen event.
    void Close() override;

private:
    void showReward(const loginRes& answer, const Json& tree);
    Routine CRT_playOfflineBattleVoice();
};
