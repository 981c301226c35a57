#pragma once

#include "data/fwd.h"
#include "net/records.h"

/// The answer to a league ticket or a boss start.
struct fightleague_useticketRes : Response {
    struct Data {
        Info info;
        RECORD(Data, info)
    };

    Data data;
    DERIVED_RECORD(fightleague_useticketRes, Response, data)
};

/// The answer to a story result. What was won is in the tree, as count maps under `add_reward`.
struct RewardRes : Response {
    struct Data {
        Info info;
        std::vector<Character> character;
        Battle_notice battle_notice;
        int64_t battleStart = 0;
        int64_t server_time_stamp = 0;
        std::vector<Item_server> jewel;
        std::vector<EquipItem_server> equipItem;
        std::optional<AddReward> add_reward;
        RECORD(Data, info, character, battle_notice, battleStart, server_time_stamp, jewel, equipItem, add_reward)
    };

    Data data;
    DERIVED_RECORD(RewardRes, Response, data)
};

/// The answer to a boss result or a sweep.
struct BossRewardRes : Response {
    struct Data : RewardRes::Data {
        struct FirstClear {
            int game_money = 0;
            int game_cash = 0;
            int item_cast_point = 0;
            int add_exp = 0;
            RECORD(FirstClear, game_money, game_cash, item_cast_point, add_exp)
        };

        FirstClear firstClear;
        DERIVED_RECORD(Data, RewardRes::Data, firstClear)
    };

    Data data;
    DERIVED_RECORD(BossRewardRes, Response, data)
};

struct fightleagueRewardRes : Response {
    struct Data {
        struct Add_reward {
            int mage_fight_point = 0;
            int fame_point = 0;
            RECORD(Add_reward, mage_fight_point, fame_point)
        };

        Info info;
        int before_rank = 0;
        int after_rank = 0;
        Add_reward add_reward;
        RECORD(Data, info, before_rank, after_rank, add_reward)
    };

    Data data;
    DERIVED_RECORD(fightleagueRewardRes, Response, data)
};

// The steps that apply a reward answer, in the order in which a handler takes them.

/// Takes the profile, the next battle's delay, the jewels and the new equipment. Returns the account level before.
int Set_RewardData(const Response& answer);
/// When the server reports a level-up, rebuilds the listed characters and shows the popup.
void LevelUp_Chk(const Response& answer, int levelBefore);
void logGains(const AddReward& reward, std::string_view prefix = "배틀: ");
/// One floating line for each equipment won.
void Show_GetItem(const engine::Json& tree);
/// A display record for each thing won, the first clear's included; the counts are not kept.
std::vector<ItemPtr> Get_RewardList(const engine::Json& tree);
/// The same things for a boss sweep, which lists every member name whatever its count holds, and logs none.
std::vector<ItemPtr> sweptItems(const engine::Json& tree);
void Set_TopInfo();
