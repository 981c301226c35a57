/*
 * Talks to the server around a battle: it asks for a league ticket or a boss start, reports the
 * result, and handles the answers. Requests go through `call`, which ties each to a member
 * function as its handler. An accepted boss start begins the turns, an accepted ticket begins the
 * league set-up, and the result handlers lead on to the next `BattleStart`. A missing answer, or a
 * refused one other than to a league result, ends in `retryLater`.
 */
#include "battle/battle_manager.h"
#include "battle/presentation.h"
#include "battle/rewards.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "net/api_request.h"

namespace {

/// Takes the profile of an accepted answer, and logs a refused one.
bool takeProfile(const Response& answer) {
    if (answer.accepted()) {
        applyHoldings(answer, Holdings::Info);
    } else {
        Debug::LogWarning(loggableAnswer(answer.tree));
    }
    return answer.accepted();
}

}  // namespace

// Whatever goes wrong, nothing is sent twice: the server may have acted on the first request.
void BattleManager::call(ApiRequest request, AnswerHandler handler) {
    // The answer may arrive after this component is gone, so `alive` is asked before any member is
    // used. A handler that fails inside `guard` leads to a new battle, not to a repeated request.
    const auto onAnswer = [this, handler](const std::string& text) {
        if (alive() && !guard("battle answer", [&] { (this->*handler)(text); })) retryLater();
    };
    const auto onError = [this, path = request.path()](HttpState, const std::string&) {
        Debug::LogWarning(path, ": no answer");
        if (alive()) retryLater();
    };
    request.keeping(this).Call(onAnswer, onError);
}

void BattleManager::requestLeagueTicket() {
    m_IsPvp = false;  // a match whose ticket is refused is dropped
    call(ApiRequest::fightleague_useticket(), &BattleManager::fightleague_useticketRes);
}

// A boss fight goes by m_Stage: m_Boss_Stage may already name the next one.
void BattleManager::requestBossStart() {
    call(ApiRequest::bossBattleStart({{"stage", m_Stage}}), &BattleManager::BossStartRes);
}

void BattleManager::requestResult() {
    // `m_match_id` goes only with a league result. It was taken over from the pending match at
    // set-up, so a newer pending match does not change what is reported.
    switch (m_BattleType) {
        case BattleType::NORMAL: return call(ApiRequest::Reward({{"win", m_Is_Win}}), &BattleManager::RewardRes);
        case BattleType::BOSS:
            return call(ApiRequest::BossReward({{"stage_num", m_Stage}, {"win", m_Is_Win}}),
                        &BattleManager::BossRewardRes);
        case BattleType::BATTLE:
            return call(ApiRequest::fightleague_reward({{"win", m_Is_Win}, {"match_id", m_match_id}}),
                        &BattleManager::fightleague_rewardRes);
    }
}

void BattleManager::BossStartRes(const std::string& Data) {
    const auto answer = parseAnswer<::fightleague_useticketRes>(Data);
    Debug::LogWarning("보스 스타투 : ", answer.code);
    if (!takeProfile(answer)) return retryLater();
    // The sides were set up before this request was sent, so the turns can begin at once; a league
    // match is set up only after its ticket.
    startRoutine(orRetry(BattleEvent()));
}

void BattleManager::fightleague_useticketRes(const std::string& Data) {
    if (!takeProfile(parseAnswer<::fightleague_useticketRes>(Data))) return retryLater();
    startRoutine(orRetry(fightleague_useticketStart()));
}

void BattleManager::RewardRes(const std::string& Data) {
    const auto answer = parseAnswer<::RewardRes>(Data);
    _JsonTree = answer.tree;
    Debug::LogWarning("리워드 결과: 코드 : ", answer.code);
    Debug::LogWarning("리워드 결과: 뭐니?: ", answer.message);
    if (!answer.accepted()) return retryLater();

    const auto began = std::chrono::steady_clock::now();
    const int levelBefore = Set_RewardData(answer);
    if (!answer.data.add_reward) return;
    LevelUp_Chk(answer, levelBefore);
    logGains(*answer.data.add_reward);
    if (m_Is_Win) Show_GetItem(_JsonTree);
    Set_TopInfo();
    // Dividing by one millisecond gives a plain count of whole milliseconds: on a nanosecond
    // clock, 2,500,000 becomes 2.
    Debug::LogWarning("배틀: 몇초 ? : ", (std::chrono::steady_clock::now() - began) / std::chrono::milliseconds(1));
    startRoutine(BattleStart());
}

void BattleManager::BossRewardRes(const std::string& Data) {
    const auto answer = parseAnswer<::BossRewardRes>(Data);
    Debug::LogWarning("배틀: ", answer.code);
    Debug::LogWarning("배틀: 뭐니?: ", answer.message);
    if (!answer.accepted()) return retryLater();

    const int levelBefore = Set_RewardData(answer);
    Debug::Log("배틀: 받은 스테이지 값 : ", userData().m_Info.active_stage);
    const auto& reward = answer.data.add_reward;
    if (!reward) return;
    LevelUp_Chk(answer, levelBefore);
    logGains(*reward);
    // A lost fight still shows its money and experience, with an empty item list.
    const auto items = m_Is_Win ? Get_RewardList(answer.tree) : std::vector<ItemPtr>();
    presentation().showBossResult(m_Is_Win, reward->game_money, reward->add_exp, items);
    if (m_Is_Win) Debug::Log("배틀: 오픈");
    Set_TopInfo();
    Debug::LogWarning("몇초 ? : ", answer.data.battleStart);
    startRoutine(BattleStart());
}

void BattleManager::fightleague_rewardRes(const std::string& Data) {
    const auto answer = parseAnswer<fightleagueRewardRes>(Data);
    if (takeProfile(answer)) {
        const auto& data = answer.data;
        Debug::LogWarning("이전 랭 : ", data.before_rank);
        Debug::LogWarning("현재 랭 : ", data.after_rank);
        if (m_Is_Win) {
            presentation().showLeagueWin(
                {data.before_rank, data.after_rank, data.add_reward.mage_fight_point, data.add_reward.fame_point});
        }
    }
    // Reached after a refusal too: the next battle then starts at once, without the wait of
    // `retryLater`.
    startRoutine(BattleStart());
}

void BattleManager::JsonTree(const std::string& Data) {
    mIs_Reward = true;
    Debug::Log("배틀: 1");
    _JsonTree = Json::parse(Data, "answer");
    // The tree is stored first so that the waiting action can read it; the action is not taken off
    // `wait_list` here.
    if (!wait_list.empty()) wait_list.front()();
}
