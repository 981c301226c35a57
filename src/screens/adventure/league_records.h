/*
 * Declares the answers of the arena: opponents and ranking, a match's line-up, the battle history,
 * and the league shop with its purchases. Each answer wraps its payload in a Data record under
 * `data`. Most of them also carry an Info, which brings the player's points and counters up to
 * date along with the list.
 */
#pragma once

#include "net/records.h"

/// An opponent, or a row of the ranking.
struct Vs_list {
    std::string id;
    int rank = 0;
    /// A character id.
    std::optional<std::string> active_profile_icon;
    std::string nickname;
    int power = 0;
    // Uses the same record as the player's own characters, so code that shows those can show an
    // opponent's too.
    std::vector<Character> character;
    RECORD(Vs_list, id, rank, active_profile_icon, nickname, power, character)
};

/// The answer to the list of opponents and to the ranking.
struct fightleagueListRes : Response {
    struct Data {
        Info info;
        int my_rank = 0;
        int reward_remain_sec = 0;
        std::vector<Vs_list> vs_list;
        // One record serves two requests, so this is optional: test it before use. An absent list
        // is not the same as an empty ranking.
        std::optional<std::vector<Vs_list>> rank_list;
        RECORD(Data, info, my_rank, reward_remain_sec, vs_list, rank_list)
    };

    Data data;
    DERIVED_RECORD(fightleagueListRes, Response, data)
};

/// The line-up itself is in the tree: `match_info.team` maps slots to character ids.
struct matchinfoRes : Response {
    // Holds the characters' values without their places; the slots have to be looked up in the
    // tree and matched by character id.
    struct Match_info {
        std::vector<Character> character;
        RECORD(Match_info, character)
    };
    struct Data {
        Info info;
        Match_info match_info;
        RECORD(Data, info, match_info)
    };

    Data data;
    DERIVED_RECORD(matchinfoRes, Response, data)
};

struct History {
    bool win = false;
    std::string matchId;
    int64_t timestamp = 0;
    std::string nickname;
    // Plain text here, where Vs_list has an optional: a missing icon shows as an empty string.
    std::string icon;
    int value = 0;  // places gained
    std::string date;
    RECORD(History, win, matchId, timestamp, nickname, icon, value, date)
};

struct fightleague_historyRes : Response {
    struct Data {
        Info info;
        std::vector<History> history;
        RECORD(Data, info, history)
    };

    Data data;
    DERIVED_RECORD(fightleague_historyRes, Response, data)
};

struct fightleague_shopRes : Response {
    struct List {
        int item_id = 0;
        int item_give_value = 0;
        int price_type = 0;
        int price = 0;
        // The shop popup takes this as the count that its maximum button chooses.
        int buy_count = 0;
        RECORD(List, item_id, item_give_value, price_type, price, buy_count)
    };
    struct Data {
        std::vector<List> list;
        RECORD(Data, list)
    };

    Data data;
    DERIVED_RECORD(fightleague_shopRes, Response, data)
};

// The answer to a purchase. It shares its name with the request factory in ApiRequest, so qualify
// that one.
struct fightleaguePurchase : Response {
    struct Purchase_result {
        int item_id = 0;
        int give_value = 0;
        RECORD(Purchase_result, item_id, give_value)
    };
    struct Data {
        Info info;
        Purchase_result purchase_result;
        RECORD(Data, info, purchase_result)
    };

    Data data;
    DERIVED_RECORD(fightleaguePurchase, Response, data)
};
