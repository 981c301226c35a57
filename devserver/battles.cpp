/*
 * Turns battle outcomes into gold, experience and drops, and builds the answer that reports them.
 * Spoils are collected first from a stage's reward row, and award() then puts them on the account;
 * goods for a first clear are granted separately, before that. rewardAnswer() awards before it
 * builds the notice, so the notice already reflects the new experience and stage. BattleRecord
 * supplies the win rate and average length behind the hourly figures, and the only field of it
 * written here is lastResultAt.
 */
#include "devserver/battles.h"

#include "devserver/goods.h"
#include "devserver/records.h"

namespace devserver {
namespace {

constexpr int nextBattleDelay = 2;
constexpr int secondsPerHour = 60 * 60;
constexpr int64_t guessedSeconds = 30;
constexpr int lossDivisor = 5;  // a loss pays a fifth of a win
constexpr int bossFactor = 5;   // and a boss as much as five story battles

Row rewardOf(const Call& call, int stage) {
    return call.master.row("select * from stage_reward where stage_id = ?", {stage});
}

// An account whose active_stage is still 0 is paid by stage 1.
Row activeReward(Call& call) { return rewardOf(call, std::max(1, call.info().active_stage)); }

// The division comes first, so the pay for one loss is rounded down before it is multiplied: at
// 103 a win, 3 wins and 2 losses pay 309 + 20 * 2 = 349.
int64_t payFor(int64_t perWin, int wins, int losses) { return perWin * wins + perWin / lossDivisor * losses; }

/// A good's count is its weight in the draw.
int drawEquipment(Call& call, const Goods& drops) {
    int64_t total = 0;
    for (Good drop : drops) total += drop.count;
    // With weights 5, 3 and 2 the draw lies in 1 to 10. A 7 becomes 2 after the first good and -1
    // after the second, which is the one drawn. Starting at 1 keeps a good of weight 0 from being
    // drawn.
    int64_t draw = call.roll(1, total);
    for (Good drop : drops) {
        draw -= drop.count;
        if (draw <= 0) return drop.id;
    }
    return drops.back().id;
}

void addDrops(Call& call, const Row& reward, int count, Spoils& spoils) {
    // An overfull bag has negative room, which counts as none. Of 5 drops with room for 3, three
    // are drawn and the rest are lost.
    int room = std::max(0, call.account().bagRoom());
    spoils.bagWasFull = count > room;
    Goods drops = parseGoods(reward.text("equipment"));
    for (int i = 0; i < std::min(count, room); ++i) spoils.goods.push_back({drawEquipment(call, drops)});
}

/// The last stage stays the next one to clear, because the client always offers the stage after `max_stage`.
json::object clearForTheFirstTime(Call& call, int stage, const Row& reward) {
    Info& info = call.info();
    info.boss_clear.push_back(stage);
    if (call.master.find("select stage_id from stage where stage_id = ?", {stage + 1})) {
        info.max_stage = std::max(info.max_stage, stage);
        info.active_stage = stage + 1;
    }
    Goods goods = parseGoods(reward.text("first_clear"));
    grantAll(call, goods);
    return rewardRecord(call.master, goods);
}

int64_t secondsToNextLevel(Call& call, int64_t experiencePerHour) {
    Row level = call.master.row("select * from character_level_up_exp where character_level_up_ID = ?",
                                {call.info().user_level});
    int64_t missing = std::max<int64_t>(0, level["character_level_up_exp"] - call.info().user_exp);
    // Multiplying first keeps the precision: 500 missing at 2000 an hour gives 900 seconds. The
    // floor of 1 prevents a division by zero where a stage pays no experience.
    return missing * secondsPerHour / std::max<int64_t>(1, experiencePerHour);
}

}  // namespace

// The guess is a single won battle: the rate is 1.0 before any battle, and 4 / 5 after 3 wins and
// 1 loss.
double BattleRecord::winRate() const { return double(wins + 1) / double(wins + losses + 1); }

// With the guessed battle included, 4 battles of 100 seconds in total average 130 / 5 = 26. The
// result is at least 1 because battleNotice() divides by it.
int64_t BattleRecord::averageSeconds() const {
    return std::max<int64_t>(1, (seconds + guessedSeconds) / (wins + losses + 1));
}

Spoils storySpoils(Call& call, int wins, int losses) {
    Row reward = activeReward(call);
    Spoils spoils{.goods = {{currency::Gold, payFor(reward["gold"], wins, losses)}},
                  .experience = payFor(reward["experience"], wins, losses),
                  .wins = wins,
                  .losses = losses};
    int drops = 0;
    for (int i = 0; i < wins; ++i) drops += call.chance(reward.real("drop_percent"));
    addDrops(call, reward, drops, spoils);
    return spoils;
}

json::object award(Call& call, const Spoils& spoils) {
    grantAll(call, spoils.goods);
    auto& record = call.account().state<BattleRecord>();
    record.lastResultAt = call.now;
    json::object reward = rewardRecord(call.master, spoils.goods);
    // Experience is added even when the level-up is postponed. A later award that does not
    // postpone passes 0 to gainExperience(), since the total is already in place.
    call.info().user_exp += spoils.experience;
    reward["isLevelup"] = !spoils.postponesLevelUp && gainExperience(call, 0);
    reward["isFullBag"] = spoils.bagWasFull;
    reward["add_exp"] = spoils.experience;
    reward["win"] = spoils.wins;
    reward["lose"] = spoils.losses;
    reward["avg_play_time"] = record.averageSeconds();
    reward["dropCount"] =
        std::ranges::count(spoils.goods, Kind::Equipment, [&](Good good) { return call.master.kindOf(good.id); });
    return reward;
}

json::object battleNotice(Call& call) {
    const auto& record = call.account().state<BattleRecord>();
    Row reward = activeReward(call);
    // At 26 seconds a battle, an hour holds 138 battles; a win rate of 0.8 makes 110 of them wins
    // and 28 losses.
    int battles = int(secondsPerHour / record.averageSeconds());
    int wins = int(battles * record.winRate());
    int64_t experiencePerHour = payFor(reward["experience"], wins, battles - wins);
    return {{"next_start_sec", nextBattleDelay},
            {"rate", std::lround(100 * record.winRate())},
            {"add_exp", reward["experience"]},
            {"hour_to_exp", experiencePerHour},
            {"hour_to_money", payFor(reward["gold"], wins, battles - wins)},
            {"next_levelup_time", secondsToNextLevel(call, experiencePerHour)},
            {"equip_rate", reward["drop_percent"]},
            {"battle_count", record.wins + record.losses},
            {"avg_play_time", record.averageSeconds()}};
}

void spendBossChance(Call& call, int stage) {
    Info& info = call.info();
    // With max_stage at 7, stages 1 to 8 are accepted. Both checks come before the counters
    // change.
    require(stage >= 1 && stage <= info.max_stage + 1, "Stage {} is not open", stage);
    require(info.boss_chance > 0, "No boss fights are left today");
    --info.boss_chance;
    ++info.boss_use_count;
}

json::object bossResult(Call& call, int stage, bool won) {
    Row reward = rewardOf(call, stage);
    // The factor is applied before the loss share is taken: at 100 gold a stage, a win pays 500
    // and a loss 100.
    Spoils spoils{.goods = {{currency::Gold, payFor(bossFactor * reward["gold"], won, !won)}},
                  .experience = payFor(bossFactor * reward["experience"], won, !won),
                  .wins = won,
                  .losses = !won};
    // A loss or a repeated win still sends firstClear, as the record of no goods.
    json::object firstClear = rewardRecord(call.master, {});
    if (won) {
        // A won boss fight brings one piece without a drop_percent roll, if the bag has room. The
        // boss goods that follow are not held back by a full bag.
        addDrops(call, reward, 1, spoils);
        std::ranges::copy(parseGoods(reward.text("boss_goods")), std::back_inserter(spoils.goods));
        if (!std::ranges::count(call.info().boss_clear, stage)) firstClear = clearForTheFirstTime(call, stage, reward);
    }
    return rewardAnswer(call, spoils, {{"firstClear", firstClear}});
}

json::object rewardAnswer(Call& call, const Spoils& spoils, json::object data) {
    json::object reward = award(call, spoils);
    unsigned characters = reward["isLevelup"].as_bool() ? unsigned(with::Characters) : 0;
    data["add_reward"] = reward;
    data["battle_notice"] = battleNotice(call);
    data["battleStart"] = call.now + nextBattleDelay;
    data["server_time_stamp"] = call.now;
    return answer(call, with::Info | with::Equipment | with::Jewels | characters, std::move(data));
}

}  // namespace devserver
