/*
 * Begins the story, books its results and runs the fights with bosses. An active_stage of 0 means
 * that the story has not begun: start() accepts only that, storyReward() and changeStage() only
 * more. A boss fight takes two requests, startBoss() and then bossReward(), tied together by
 * openBoss in the account's BattleRecord; sweepBoss() settles a beaten boss in one.
 */
#include "devserver/api.h"
#include "devserver/battles.h"

namespace devserver {
namespace {

/// The time between two results counts as the battle's, within reason: the player may have been away.
constexpr int64_t shortestBattle = 10, longestBattle = 120;

json::object start(Call& call) {
    Info& info = call.info();
    require(info.active_stage == 0, "The story has already begun");
    // Both bounds are 1, so the story can begin only at the first stage.
    info.active_stage = call.number("stage_num", 1, 1);
    call.account().state<BattleRecord>().lastResultAt = call.now;
    return answer(call, with::Info | with::Characters | with::Equipment | with::Jewels | with::Consumables,
                  {{"battle_notice", battleNotice(call)}, {"battleStart", call.now}, {"server_time_stamp", call.now}});
}

json::object storyReward(Call& call) {
    require(call.info().active_stage > 0, "The story has not begun");
    bool won = call.flag("win");
    auto& record = call.account().state<BattleRecord>();
    ++(won ? record.wins : record.losses);
    record.seconds += std::clamp(call.now - record.lastResultAt, shortestBattle, longestBattle);
    return rewardAnswer(call, storySpoils(call, won, !won));
}

json::object startBoss(Call& call) {
    // The chance is spent at the start, so a fight that is lost or never finished costs one too.
    spendBossChance(call, call.number("stage"));
    call.account().state<BattleRecord>().openBoss = call.number("stage");
    return answer(call, with::Info);
}

json::object bossReward(Call& call) {
    // Taking the stage out clears it, so one start pays one reward. A repeated request finds 0,
    // which the first test refuses even if the client sends stage 0.
    int stage = std::exchange(call.account().state<BattleRecord>().openBoss, 0);
    require(stage != 0 && stage == call.number("stage_num"), "No fight with that boss was started");
    return bossResult(call, stage, call.flag("win"));
}

json::object changeStage(Call& call) {
    require(call.info().active_stage > 0, "The story has not begun");
    // The stage after the highest beaten one is open as well: with a max_stage of 7, stages 1 to 8
    // can be chosen.
    call.info().active_stage = call.number("stage_num", 1, call.info().max_stage + 1);
    return answer(call, with::Info);
}

json::object sweepBoss(Call& call) {
    int stage = call.number("stage_num");
    require(stage <= call.info().max_stage, "The boss of stage {} has not been beaten", stage);
    spendBossChance(call, stage);
    return bossResult(call, stage, true);
}

const Routes routes{
    post("/battle/start", {{"stage_num", Int}}, start),
    post("/battle/reward", {{"win", Flag}}, storyReward),
    post("/battle/bossBattleStart", {{"stage", Int}}, startBoss),
    post("/battle/bossreward", {{"stage_num", Int}, {"win", Flag}}, bossReward),
    post("/battle/activeStageChange", {{"stage_num", Int}}, changeStage),
    post("/battle/bossSweep", {{"stage_num", Int}}, sweepBoss),
};

}  // namespace
}  // namespace devserver
