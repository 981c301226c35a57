#pragma once

#include "devserver/call.h"

// What battles earn, for every route that pays for one. The client fights them; its word on the outcome is taken.
namespace devserver {

/// The account's story battles so far.
struct BattleRecord {
    static constexpr auto key = "battles";

    /// Both start from a guess, which the battles fought soon outweigh.
    double winRate() const;
    int64_t averageSeconds() const;

    int64_t wins = 0;
    int64_t losses = 0;
    int64_t seconds = 0;
    int64_t lastResultAt = 0;  // of any battle that was paid for; 0 before the first start
    int openBoss = 0;          // the stage of the boss fight that was started and has no result yet
};
BOOST_DESCRIBE_STRUCT(BattleRecord, (), (wins, losses, seconds, lastResultAt, openBoss))

struct Spoils {
    Goods goods;
    int64_t experience = 0;
    int wins = 0;
    int losses = 0;
    bool bagWasFull = false;
    /// The client rebuilds its characters only on a login or a result, so other answers leave a level-up to the next.
    bool postponesLevelUp = false;
};

/// Draws what these battles at the active stage bring. No more equipment drops than the bag holds.
Spoils storySpoils(Call& call, int wins, int losses);
/// Gives the spoils to the account, and returns the answer's `add_reward`.
json::object award(Call& call, const Spoils& spoils);
/// The answer's `battle_notice`: the rates of the active stage, and the delay before the next battle.
json::object battleNotice(Call& call);

/// Awards the spoils and adds what a result answer carries to `data`; after a level-up that is every character too.
json::object rewardAnswer(Call& call, const Spoils& spoils, json::object data = {});

/// Refuses a boss beyond the next uncleared one, or when the day's fights are used up.
void spendBossChance(Call& call, int stage);
/// Pays for a boss fight or sweep and gives the answer's whole `data`. A first win opens the next stage.
json::object bossResult(Call& call, int stage, bool won);

}  // namespace devserver
