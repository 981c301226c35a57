#include "battle/rewards.h"

#include "battle/battle_manager.h"
#include "battle/presentation.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master.h"

namespace {

constexpr std::string_view EquipmentMap = "equip_item";
constexpr std::string_view RewardMaps[]{EquipmentMap,   "jewels",      "consume_item", "character_piece",
                                        "spirit_piece", "equip_piece", "magic_stone"};

/// Item ids with their counts, in the answer's order. A missing map is an empty one.
std::vector<std::pair<std::string, std::string>> counts(const Json& map) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [id, count] : map.members()) {
        if (const auto text = count.tryString()) entries.emplace_back(id, *text);
    }
    return entries;
}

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

}  // namespace

int Set_RewardData(const Response& answer) {
    const int levelBefore = userData().m_Info.user_level;
    applyHoldings(answer, Holdings::Info | Holdings::NextBattle | Holdings::Jewels | Holdings::NewEquipment);
    return levelBefore;
}

void LevelUp_Chk(const Response& answer, int levelBefore) {
    if (!answer.tree["data"]["add_reward"]["isLevelup"].asBool()) return;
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

void Show_GetItem(const Json& tree) {
    for (const auto& [id, count] : counts(tree["data"]["add_reward"][EquipmentMap])) {
        const auto name = itemName(*dataManager().Get_ItemInfo(id, false, true));
        if (!name.empty()) battleManager().presentation().showPickup(concat(name, " X ", count));
    }
}

std::vector<ItemPtr> Get_RewardList(const Json& tree) {
    std::vector<ItemPtr> items;
    for (const char* reward : {"add_reward", "firstClear"}) {
        for (const auto map : RewardMaps) {
            for (const auto& [id, count] : counts(tree["data"][reward][map])) {
                logPrize(reward, map, id);
                items.push_back(dataManager().Get_ItemInfo(id, false, map == EquipmentMap));
            }
        }
    }
    Debug::Log("List_Item_Base 크기 : ", items.size());
    return items;
}

void Set_TopInfo() { battleManager().presentation().refreshTopInfo(); }
