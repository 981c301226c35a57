/*
 * Runs a league in which the player's opponents come from a table. The ladder, the match history
 * and two flags live in the account's state, and leagueOf fills the ladder on first use. A match
 * takes two requests in order: useTicket spends a ticket and sets a flag, and matchResult clears
 * that flag, moves the places, records the match and pays. The new-day handler mails a reward for
 * the rank if a result came in since the last one. League points earned here are spent in the
 * shop.
 */
#include <set>

#include "devserver/api.h"
#include "devserver/text.h"

// Every account climbs a ladder of its own, among the computer opponents of the table `league_rival`.
namespace devserver {
namespace {

constexpr int ticketPrices = 252, powerWeights = 52, leagueRules = 2050;
// The values are places in the rules parameter and start at 1, so a new rule must take the place
// its value has there.
enum Rule { WinPoints = 1, LossPoints, WinFame, TicketsOnSale };
constexpr int rewardMail = 20;
constexpr size_t offeredOpponents = 5, rankingLength = 20, historyLength = 20;
/// Stands for the player on the ladder.
constexpr int self = 0;

struct Match {
    int rival = 0;
    bool won = false;
    int placesGained = 0;
    int64_t time = 0;
};
BOOST_DESCRIBE_STRUCT(Match, (), (rival, won, placesGained, time))

struct League {
    static constexpr auto key = "league";

    // Ranks count from 1, one more than the index in the ladder. A rival that is not on the ladder
    // would get the length plus 1.
    int rankOf(int rival) const { return int(std::ranges::find(ladder, rival) - ladder.begin()) + 1; }

    std::vector<int> ladder;     // from the top
    std::vector<Match> history;  // newest first
    bool ticketUsed = false;     // and its match has no result yet
    bool rewardDue = false;
};
BOOST_DESCRIBE_STRUCT(League, (), (ladder, history, ticketUsed, rewardDue))

League& leagueOf(Call& call) {
    auto& league = call.account().state<League>();
    // The player starts last, below the rivals in order of their id: with 30 rivals the first rank
    // is 31. The table is read only while the ladder is empty, so a ladder already filled keeps
    // its members when the table changes.
    if (league.ladder.empty()) {
        for (const Row& row : call.master.rows("select rival_id from league_rival order by rival_id"))
            league.ladder.push_back(row.id("rival_id"));
        league.ladder.push_back(self);
    }
    return league;
}

int rule(const Call& call, Rule which) { return int(call.master.parameter(leagueRules, which)); }

/// Not the account id, which must stay a secret.
std::string matchIdOf(int rival) { return fmt::format("ladder-{}", rival); }

int namedRival(Call& call) {
    const auto& ladder = leagueOf(call).ladder;
    // The projection turns each ladder entry into its match id, so the text sent is compared and
    // never parsed, and only members of this ladder can be named.
    auto found = std::ranges::find(ladder, call.text("match_id"), matchIdOf);
    if (found == ladder.end()) refuse(Code::NotFound, "There is no such opponent");
    return *found;
}

/// As the client sums it for characters that wear nothing.
int64_t teamPower(const Master& master, const Account& account) {
    // By their place among the weights.
    constexpr std::pair<int, const char*> weighed[]{
        {1, "character_base_strength"},   {2, "character_base_hardness"},
        {3, "character_base_vitality"},   {4, "character_critical_probablility"},
        {5, "character_critical_attack"}, {6, "character_critical_probablility_resistance"},
        {9, "character_guard_piercing"},  {10, "character_guard_defence"}};
    Row weights = master.row("select * from parameter where parameter_id = ?", {powerWeights});
    int64_t power = 0;
    for (const Character& character : account.characters) {
        json::object record = characterRecord(master, account, character);
        for (auto [place, stat] : weighed) {
            // The weights are percentages, and each product is cut to a whole number before it is
            // added: 333 at a weight of 150 gives 499.5 and adds 499. Summing first and cutting
            // once could give another total.
            float weight = float(weights.real(fmt::format("parameter_value_{}", place))) / 100;
            power += int64_t(record[stat].to_number<float>() * weight);
        }
    }
    return power;
}

/// As much of an account as the league shows.
Account playerOf(Call& call, int rival) {
    // Going through the serialized form gives a separate account, so work on the result does not
    // touch the live one.
    if (rival == self) return Account::parse(call.account().serialize());
    Row row = call.master.row("select * from league_rival where rival_id = ?", {rival});
    Account account;
    account.info.nickname = row.text("nickname");
    account.info.user_level = row.id("level");
    for (Good hero : parseGoods(row.text("team"))) {
        account.characters.push_back({.id = hero.id});
        account.pvpTeam.push_back(hero.id);
    }
    account.info.active_profile_icon = account.pvpTeam.at(0);
    // Summed over the characters added above, so it has to come after the loop.
    account.pvpPower = teamPower(call.master, account);
    return account;
}

json::object rankRecord(Call& call, int rank) {
    int rival = leagueOf(call).ladder.at(size_t(rank - 1));
    Account player = playerOf(call, rival);
    return {{"id", matchIdOf(rival)},
            {"rank", rank},
            {"nickname", player.info.nickname},
            {"active_profile_icon", std::to_string(player.info.active_profile_icon)},
            {"power", player.pvpPower}};
}

// The set puts the records in order of rank, whatever order the callers insert them in. The
// remaining time runs to the next day, when the rank reward is sent.
json::object listAnswer(Call& call, const char* member, const std::set<int>& ranks) {
    json::array records;
    for (int rank : ranks) records.push_back(rankRecord(call, rank));
    return answer(
        call, with::Info,
        {{"my_rank", leagueOf(call).rankOf(self)}, {"reward_remain_sec", call.secondsToNextDay()}, {member, records}});
}

/// A few places above the player; near the top, those just below make up the number.
json::object opponents(Call& call) {
    const League& league = leagueOf(call);
    std::set<int> ranks;
    // Tried in this order until five ranks fit. Rank 50 gets 40, 43, 46, 48 and 49. At rank 3 just
    // 1 and 2 lie above, so 4, 5 and 6 fill up. No distance is 0, so the player is never offered.
    for (int distance : {-1, -2, -4, -7, -10, -3, 1, 2, 3, 4, 5}) {
        int rank = league.rankOf(self) + distance;
        if (ranks.size() < offeredOpponents && rank >= 1 && rank <= std::ssize(league.ladder)) ranks.insert(rank);
    }
    return listAnswer(call, "vs_list", ranks);
}

json::object ranking(Call& call) {
    std::set<int> ranks;
    for (size_t rank = 1; rank <= std::min(rankingLength, leagueOf(call).ladder.size()); ++rank)
        ranks.insert(int(rank));
    return listAnswer(call, "rank_list", ranks);
}

json::object history(Call& call) {
    json::array records;
    for (const Match& match : leagueOf(call).history) {
        Info opponent = playerOf(call, match.rival).info;
        records.push_back(json::object{{"win", match.won},
                                       {"matchId", matchIdOf(match.rival)},
                                       {"timestamp", match.time},
                                       {"nickname", opponent.nickname},
                                       {"icon", std::to_string(opponent.active_profile_icon)},
                                       {"value", match.placesGained},
                                       {"date", dateText(match.time)}});
    }
    return answer(call, with::Info, {{"history", records}});
}

json::object matchInfo(Call& call) {
    // The player's own match id is accepted too, and shows a copy of the account's own team.
    Account player = playerOf(call, namedRival(call));
    json::array characters;
    for (int id : player.pvpTeam) characters.push_back(characterRecord(call.master, player, player.character(id)));
    json::object match{{"character", characters}, {"team", teamRecord(player.pvpTeam)}};
    return answer(call, with::Info, {{"match_info", match}});
}

json::object useTicket(Call& call) {
    require(call.info().fight_league_chance > 0, "No league tickets are left");
    --call.info().fight_league_chance;
    leagueOf(call).ticketUsed = true;
    return answer(call, with::Info);
}

json::object buyTicket(Call& call) {
    int bought = ++call.info().fight_league_use_count;
    require(bought <= rule(call, TicketsOnSale), "No more tickets are sold today");
    charge(call, call.master.price(ticketPrices, bought));
    ++call.info().fight_league_chance;
    return answer(call, with::Info);
}

/// Beating a better-placed opponent swaps the two places; nothing else moves them.
json::object matchResult(Call& call) {
    League& league = leagueOf(call);
    // Taking the flag back along with the check lets a used ticket pay for a single result.
    require(std::exchange(league.ticketUsed, false), "No ticket was used for this match");
    int rival = namedRival(call);
    bool won = call.flag("win");
    int before = league.rankOf(self);
    // The smaller rank is the better one. From rank 8, beating rank 5 gives 5 and the rival drops
    // to 8, a gain of 3. Beating rank 9 or losing leaves 8, and the swap below exchanges the place
    // with itself.
    int after = won ? std::min(before, league.rankOf(rival)) : before;
    std::swap(league.ladder[size_t(before - 1)], league.ladder[size_t(after - 1)]);
    league.history.insert(league.history.begin(), {rival, won, before - after, call.now});
    // New matches go in at the front, so the cut drops the oldest; min keeps resize from adding
    // empty ones.
    league.history.resize(std::min(league.history.size(), historyLength));
    league.rewardDue = true;

    int points = rule(call, won ? WinPoints : LossPoints), fame = won ? rule(call, WinFame) : 0;
    grantAll(call, {{currency::LeaguePoints, points}, {currency::Fame, fame}});
    json::object reward{{"mage_fight_point", points}, {"fame_point", fame}};
    return answer(call, with::Info, {{"before_rank", before}, {"after_rank", after}, {"add_reward", reward}});
}

/// A day on which the player fought ends with the reward of the rank reached.
void sendRankReward(Call& call) {
    // The state is read without filling the ladder. That is enough, because rewardDue is set only
    // in matchResult, which fills it through leagueOf.
    auto& league = call.account().state<League>();
    if (!std::exchange(league.rewardDue, false)) return;
    int rank = league.rankOf(self);
    // Each row covers ranks down to its lowest_rank. With rows for 1, 10 and 50, rank 7 gets the
    // row for 10; a rank past the last row gets no mail.
    auto tier = call.master.find("select goods from league_reward where lowest_rank >= ? order by lowest_rank", {rank});
    if (tier) sendMail(call, rewardMail, parseGoods(tier->text("goods")), rank);
}

json::object shop(Call& call) {
    json::array offers;
    for (const Row& offer : call.master.rows("select * from league_shop order by list_no")) {
        // buy_count is how many the player can afford, rounded down: 250 points at a price of 100
        // give 2.
        offers.push_back(json::object{{"item_id", offer["item_id"]},
                                      {"item_give_value", 1},
                                      {"price_type", currency::LeaguePoints},
                                      {"price", offer["price"]},
                                      {"buy_count", call.info().mage_fight_point / offer["price"]}});
    }
    return {{"list", offers}};
}

json::object purchase(Call& call) {
    int item = call.number("item_id");
    charge(call,
           {currency::LeaguePoints, call.master.row("select * from league_shop where item_id = ?", {item})["price"]});
    grant(call, {item});
    return answer(call, with::Info | with::Consumables | with::EquipPieces | with::SpiritPieces,
                  {{"purchase_result", json::object{{"item_id", item}, {"give_value", 1}}}});
}

const Routes routes{
    get("/fightleague/list", {}, opponents),
    get("/fightleague/ranking", {}, ranking),
    get("/fightleague/history", {}, history),
    get("/fightleague/matchinfo", {{"match_id", Text}}, matchInfo),
    get("/fightleague/shop", {}, shop),
    post("/fightleague/useticket", {}, useTicket),
    post("/fightleague/purchaseFightLeagueChance", {}, buyTicket),
    post("/fightleague/reward", {{"win", Flag}, {"match_id", Text}}, matchResult),
    post("/fightleague/purchase", {{"item_id", Int}}, purchase),
    onNewDay(sendRankReward),
};

}  // namespace
}  // namespace devserver
