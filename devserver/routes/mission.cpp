/*
 * Counts events towards daily quests and hands out their rewards. countEvent raises a quest's
 * progress, and claiming a finished quest may pay points; those points open milestones, and one
 * milestone opens the next day of the campaign. Day holds what starts afresh each day, and
 * Campaign is kept apart because it runs over two weeks. Status is computed from these two when it
 * is needed and not stored, and claims check it before they give anything.
 */
#include "devserver/api.h"

#include <set>

// Daily quests, their point milestones, and the campaign behind one of those.
namespace devserver {
namespace {

// Sent to the client as numbers, so the values must not change.
enum Status { NotReached = 0, Ready = 1, Received = 2 };

constexpr int questPoints = 207;
constexpr int rewardsPerMission = 3;
constexpr int campaignKey = 3;
constexpr int64_t campaignLength = 14 * secondsPerDay;

struct Day {
    static constexpr auto key = "daily_quests";
    std::map<int, int64_t> progress;  // by quest
    std::set<int> receivedQuests, receivedMilestones;
    int64_t points = 0;
};
BOOST_DESCRIBE_STRUCT(Day, (), (progress, receivedQuests, receivedMilestones, points))

struct Campaign {
    static constexpr auto key = "campaign";
    int64_t endsAt = 0;
    int receivedDays = 0;
};
BOOST_DESCRIBE_STRUCT(Campaign, (), (endsAt, receivedDays))

Day& today(Call& call) { return call.account().state<Day>(); }

/// A new one begins with the day on which it is first needed.
Campaign& campaign(Call& call) {
    Campaign& running = call.account().state<Campaign>();
    // endsAt starts at 0, so the first call also lands here. The end is counted from the start of
    // the day: a campaign first needed at noon of day 100 ends as day 114 begins. receivedDays is
    // left out and so returns to 0.
    if (call.now >= running.endsAt) running = {dayOf(call.now) * secondsPerDay + campaignLength};
    return running;
}

std::vector<Row> quests(const Call& call) {
    return call.master.rows("select * from main_mission where mission_index_key = 0 order by mission_group_index");
}

// Received is tested first, so a claimed reward does not turn Ready again while its goal is still
// reached.
Status statusOf(bool received, bool reached) { return received ? Received : reached ? Ready : NotReached; }

Status questStatus(Call& call, const Row& quest) {
    int index = quest.id("mission_group_index");
    Day& day = today(call);
    // progress[index] adds an entry of 0 for a quest not yet counted, which is why day is not
    // const here.
    return statusOf(day.receivedQuests.contains(index), day.progress[index] >= quest["mission_reach_value"]);
}

Status milestoneStatus(Call& call, const Row& milestone) {
    const Day& day = today(call);
    return statusOf(day.receivedMilestones.contains(milestone.id("mission_index_key")),
                    day.points >= milestone["mission_reach_value"]);
}

// Slots are numbered from 1. The item column is used when it is set, otherwise the const column;
// when both are 0 the slot is empty and giveRewards skips it.
Good rewardOf(const Row& mission, int n) {
    int item = mission.id(fmt::format("mission_reward_id_{}", n));
    return {item > 0 ? item : mission.id(fmt::format("refernce_mission_reward_const_id_{}", n)),
            mission[fmt::format("mission_reward_value_{}", n)]};
}

json::object giveRewards(Call& call, const Row& mission) {
    for (int n = 1; n <= rewardsPerMission; ++n) {
        Good reward = rewardOf(mission, n);
        // Points are kept in the day and are not granted to the account, so they vanish at the
        // next reset.
        if (reward.id == questPoints) {
            today(call).points += reward.count;
        } else if (reward.id != 0) {
            grant(call, reward);
        }
    }
    return answer(call, with::Claim);
}

void countEvent(Call& call, std::string_view event, int64_t count) {
    // The spaces around both texts make whole words match: an event "win" finds "login win" but
    // not "winner".
    for (const Row& quest : call.master.rows(
             "select * from main_mission where instr(' ' || counted_events || ' ', ' ' || ? || ' ')", {event})) {
        int64_t& progress = today(call).progress[quest.id("mission_group_index")];
        // Progress stops at the goal: 4 of 5 plus a count of 3 gives 5.
        progress = std::min(progress + count, quest["mission_reach_value"]);
    }
}

json::object questRecord(Call& call, const Row& quest) {
    return {{"mission_group_ID", quest["mission_group_ID"]},
            {"mission_group_index", quest["mission_group_index"]},
            {"const_id_1", quest["refernce_mission_reward_const_id_1"]},
            {"value_1", quest["mission_reward_value_1"]},
            {"const_id_2", quest["refernce_mission_reward_const_id_2"]},
            {"value_2", quest["mission_reward_value_2"]},
            {"status", int(questStatus(call, quest))},
            {"state", today(call).progress[quest.id("mission_group_index")]}};
}

json::object dailyList(Call& call) {
    json::array list, boxes;
    const std::vector<Row> all = quests(call);
    // One pass per status puts claimable quests first and claimed ones last; within a status the
    // order of the query stays.
    for (Status status : {Ready, NotReached, Received}) {
        for (const Row& quest : all) {
            if (questStatus(call, quest) == status) list.push_back(questRecord(call, quest));
        }
    }
    for (const Row& milestone :
         call.master.rows("select * from main_mission where mission_index_key > 0 order by mission_index_key")) {
        boxes.push_back({{"mission_group_ID", milestone["mission_group_ID"]},
                         {"mission_index_key", milestone["mission_index_key"]},
                         {"status", int(milestoneStatus(call, milestone))}});
    }
    return {{"quest_list", list}, {"current_point", today(call).points}, {"box_list", boxes}};
}

json::object claimQuest(Call& call) {
    // The value is not used; the call only holds the key to 0, which marks quests, while
    // milestones have keys above 0.
    call.number("mission_index_key", 0, 0);
    int index = call.number("mission_group_index");
    Row quest = call.master.row(
        "select * from main_mission where mission_group_ID = ? and mission_group_index = ? and mission_index_key = 0",
        {call.number("mission_group_ID"), index});
    require(questStatus(call, quest) == Ready, "The quest has no reward to claim");
    today(call).receivedQuests.insert(index);
    return giveRewards(call, quest);
}

json::object claimMilestone(Call& call) {
    int key = call.number("mission_index_key");
    // The campaign's milestone pays through claimCampaignDay, which marks this same key as
    // received. Claiming it here too would use up the day's campaign reward.
    require(key > 0 && key != campaignKey, "Milestone {} cannot be claimed", key);
    Row milestone = call.master.row("select * from main_mission where mission_group_ID = ? and mission_index_key = ?",
                                    {call.number("mission_group_ID"), key});
    require(milestoneStatus(call, milestone) == Ready, "The milestone has no reward to claim");
    today(call).receivedMilestones.insert(key);
    return giveRewards(call, milestone);
}

/// Days are received in order, one on each day on which the campaign's milestone is reached.
Status campaignStatus(Call& call, int day) {
    Row milestone = call.master.row("select * from main_mission where mission_index_key = ?", {campaignKey});
    int received = campaign(call).receivedDays;
    // With 4 days received, days 1 to 4 are Received, day 5 is Ready once the milestone is, and
    // day 6 stays NotReached.
    return statusOf(day <= received, day == received + 1 && milestoneStatus(call, milestone) == Ready);
}

json::object campaignList(Call& call) {
    json::array days;
    for (const Row& row : call.master.rows("select * from campaign_reward order by day")) {
        bool isCurrency = call.master.kindOf(row.id("good")) == Kind::Currency;
        days.push_back({{"idx", row["day"]},
                        {"item_id", isCurrency ? 0 : row["good"]},
                        {"const_id", isCurrency ? row["good"] : 0},
                        {"value", row["count"]},
                        {"status", int(campaignStatus(call, row.id("day")))}});
    }
    return {{"reward_list", {{"remain_time", campaign(call).endsAt - call.now}, {"list", days}}}};
}

json::object claimCampaignDay(Call& call) {
    int day = campaign(call).receivedDays + 1;
    require(campaignStatus(call, day) == Ready, "No day of the campaign is due");
    Row row = call.master.row("select * from campaign_reward where day = ?", {day});
    grant(call, {row.id("good"), row["count"]});
    campaign(call).receivedDays = day;
    // Marking the milestone as received ends the claims for today: campaignStatus finds the next
    // day NotReached until the daily reset clears the mark.
    today(call).receivedMilestones.insert(campaignKey);
    return answer(call, with::Claim);
}

/// The help is the envelope's own message.
HttpResponse help(Call& call) {
    Row topic = call.master.row("select message from help_topic where topic = ?", {call.number("param")});
    return {200, "application/json;charset=utf-8",
            json::serialize(json::object{{"code", int(Code::Ok)}, {"message", topic.text("message")}})};
}

// The reset clears progress, points and both sets of claims in one step and leaves the campaign as
// it is.
const Routes routes{
    get("/mission/dailylist", {}, dailyList),
    post("/mission/dailyreward", {{"mission_group_ID", Int}, {"mission_group_index", Int}, {"mission_index_key", Int}},
         claimQuest),
    post("/mission/dailypointreward", {{"mission_group_ID", Int}, {"mission_index_key", Int}}, claimMilestone),
    get("/mission/campaignRewardList", {}, campaignList),
    post("/mission/campaignRewardReceive", {}, claimCampaignDay),
    jsonPage("/v1/api/resource/help", {{"param", Int}, {"server_num", Int, Optional}}, help),
    onNewDay([](Call& call) { today(call) = {}; }),
    onEvent(countEvent),
};

}  // namespace
}  // namespace devserver
