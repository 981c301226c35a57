/*
 * Applies a battle's reward answer to the account and turns its prize maps into log lines,
 * floating pickups and display records. Set_RewardData has to run first, because the level it
 * returns is the one LevelUp_Chk hands to the presentation. The two prize lists share one walk
 * over the raw JSON tree and differ only in how they read the ids of a map and whether they log
 * them.
 */
#include "battle/rewards.h"

#include "battle/battle_manager.h"
#include "battle/presentation.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master.h"
#include "data/query_log.h"

namespace {

constexpr std::string_view EquipmentMap = "equip_item";
constexpr std::string_view RewardMaps[]{EquipmentMap,   "jewels",      "consume_item", "character_piece",
                                        "spirit_piece", "equip_piece", "magic_stone"};

constexpr const char* RewardParts[]{"add_reward", "firstClear"};

/// A count as the reward maps give it: a number in single precision (2, 2.5), a flag as "True" or "False".
std::optional<std::string> countText(const Json& count) {
    // Text passes through unchanged, even when it is not numeric. Single precision is exact for
    // whole numbers up to 16777216; a larger count may come out rounded.
    if (count.isString()) return count.asString();
    if (count.isBool()) return count.asBool() ? "True" : "False";
    if (count.isNumber()) return fmt::format("{}", count.asFloat());
    return std::nullopt;
}

/// Item ids with their counts, in the answer's order. A missing map is an empty one; an object, a list or null as a
/// count drops its member.
std::vector<std::pair<std::string, std::string>> counts(const Json& map) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [id, count] : map.members()) {
        if (const auto text = countText(count)) entries.emplace_back(id, *text);
    }
    return entries;
}

// Under `add_reward`, only the equipment and consume_item lines carry the id; the other maps log
// just their name. A first-clear prize is logged only when it is equipment, and without its id.
void logPrize(std::string_view reward, std::string_view map, const std::string& id) {
    if (reward == "firstClear") {
        if (map == EquipmentMap) Debug::Log("얘도 실행되나?");
    } else if (map == EquipmentMap) {
        Debug::LogWarning(map, id);
    } else if (map == "consume_item") {
        Debug::Log("consume_item : ", id);
    } else {
        Debug::Log(map);
    }
}

/// A display record for each id that `ids` reads from the fourteen maps, in their order.
template <class Ids>
std::vector<ItemPtr> prizes(const Json& tree, Ids ids) {
    std::vector<ItemPtr> items;
    // Nothing is merged: an id found under both reward parts yields two records, the `add_reward`
    // one first.
    for (const char* reward : RewardParts) {
        for (const auto map : RewardMaps) {
            for (const std::string& id : ids(reward, map, tree["data"][reward][map]))
                items.push_back(dataManager().Get_ItemInfo(id, false, map == EquipmentMap));
        }
    }
    return items;
}

}  // namespace

int Set_RewardData(const Response& answer) {
    // Read before the profile is applied, which would replace it with the new level.
    const int levelBefore = userData().m_Info.user_level;
    applyHoldings(answer, Holdings::Info | Holdings::NextBattle | Holdings::Jewels | Holdings::NewEquipment);
    return levelBefore;
}

void LevelUp_Chk(const Response& answer, int levelBefore) {
    if (!answer.tree["data"]["add_reward"]["isLevelup"].asBool()) return;
    // The two popup steps bracket the rebuild: the first runs while the characters are still as
    // before, the second once they are updated.
    battleManager().presentation().beginLevelUp(levelBefore);
    applyHoldings(answer, Holdings::Characters);
    Debug::Log("배틀: 레벨업");
    battleManager().presentation().endLevelUp();
}

void logGains(const AddReward& reward, std::string_view prefix) {
    if (reward.game_money != 0) Debug::Log(prefix, "획득 머니 : ", reward.game_money);
    if (reward.game_cash != 0) Debug::Log(prefix, "획득 캐시 : ", reward.game_cash);
    if (reward.add_exp != 0) Debug::Log(prefix, "획득 경험치 : ", reward.add_exp);
}

// Each equipment is named by its plain text, one pickup for each row that names it.
void Show_GetItem(const Json& tree) {
    const std::string query = textQuery("string_text");
    for (const auto& [id, count] : counts(tree["data"]["add_reward"][EquipmentMap])) {
        const std::string nameId = dataManager().Get_ItemInfo(id, false, true)->m_Name;
        if (nameId.empty()) continue;
        Debug::Log("배틀: ", filledQuery(query, nameId));
        // With a count of 2 and two rows for the text id, two pickups appear, each ending in " X
        // 2"; without a row there is none.
        for (const auto& name : masterDb().column<std::string>(query, nameId))
            battleManager().presentation().showPickup(concat(name, " X ", count));
    }
}

std::vector<ItemPtr> Get_RewardList(const Json& tree) {
    const auto items = prizes(tree, [](std::string_view reward, std::string_view map, const Json& counted) {
        std::vector<std::string> ids;
        for (auto& [id, count] : counts(counted)) {
            logPrize(reward, map, id);
            ids.push_back(std::move(id));
        }
        return ids;
    });
    Debug::Log("List_Item_Base 크기 : ", items.size());
    return items;
}

std::vector<ItemPtr> sweptItems(const Json& tree) {
    return prizes(tree, [](std::string_view, std::string_view, const Json& counted) {
        std::vector<std::string> ids;
        // Reads the names directly and not through `counts`, so an id whose count is null gets a
        // record here but none in Get_RewardList.
        for (auto& member : counted.members()) ids.push_back(std::move(member.first));
        return ids;
    });
}

void Set_TopInfo() { battleManager().presentation().refreshTopInfo(); }
