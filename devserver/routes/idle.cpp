/*
 * Works out rewards for battles that are not played out one by one. A stretch of time is turned
 * into wins and losses from the account's own battle record, and these into spoils that are
 * awarded at once. Absence is measured from the last battle result, at login and on reload; the
 * fast battle uses a fixed two hours and spends a chance, which can be bought when none is left.
 */
#include "devserver/api.h"
#include "devserver/battles.h"

// The battles that nobody watches: those fought while the player is away, and the fast battle.
namespace devserver {
namespace {

constexpr int64_t hour = 60 * 60;
constexpr int64_t shortestAbsence = 5 * 60, longestAbsence = 12 * hour;
constexpr int64_t fastBattleSeconds = 2 * hour;
constexpr int fastBattlePriceParameter = 125;
constexpr int usesBeforeFirstPrice = 2;

/// Plays on for this long at the account's own pace and rate of wins.
json::object awardIdleBattles(Call& call, int64_t seconds) {
    // Both results round down. With 60 seconds a battle and a win rate of 0.75, two hours give 120
    // battles, 90 of them won and 30 lost.
    const auto& record = call.account().state<BattleRecord>();
    int battles = int(seconds / record.averageSeconds());
    int wins = int(battles * record.winRate());
    Spoils spoils = storySpoils(call, wins, battles - wins);
    spoils.postponesLevelUp = call.path != "/auth/login";
    return award(call, spoils);
}

void addAbsenceReward(Call& call, json::object& data) {
    if (call.info().active_stage == 0) return;
    int64_t absence = call.now - call.account().state<BattleRecord>().lastResultAt;
    // Under 5 minutes nothing is added to the answer, and 20 hours away pay as 12.
    if (absence >= shortestAbsence) data["add_reward"] = awardIdleBattles(call, std::min(absence, longestAbsence));
}

json::object idleAnswer(Call& call, json::object data) {
    return answer(call, with::Info | with::Equipment | with::Jewels | with::CountMaps, std::move(data));
}

json::object reload(Call& call) {
    json::object data;
    addAbsenceReward(call, data);
    return idleAnswer(call, std::move(data));
}

json::object fastBattle(Call& call) {
    Info& info = call.info();
    require(info.active_stage > 0, "The story has not begun");
    require(info.fast_battle_chance > 0, "No fast battles are left today");
    --info.fast_battle_chance;
    ++info.fast_battle_use_count;
    return idleAnswer(call, {{"add_reward", awardIdleBattles(call, fastBattleSeconds)}});
}

json::object buyFastBattle(Call& call) {
    Info& info = call.info();
    require(info.fast_battle_chance == 0, "A fast battle is still left");
    // The price follows the uses so far: up to 3 uses read entry 1, 4 read entry 2 and 5 read
    // entry 3.
    charge(call,
           call.master.price(fastBattlePriceParameter, std::max(1, info.fast_battle_use_count - usesBeforeFirstPrice)));
    ++info.fast_battle_chance;
    ++info.fast_battle_purchase_count;
    return answer(call, with::Info);
}

const Routes routes{
    get("/battle/view", {}, [](Call& call) { return json::object{{"battle_notice", battleNotice(call)}}; }),
    post("/battle/reload", {}, reload),
    post("/battle/fastbattle", {}, fastBattle),
    post("/battle/purchaseFastBattleChance", {}, buyFastBattle),
    onLogin(addAbsenceReward),
};

}  // namespace
}  // namespace devserver
