#include "data/holdings.h"

#include <unordered_set>

#include "data/data_manager.h"
#include "ui/top_bar.h"

using namespace engine;
using qel::DataManager;

namespace {

constexpr struct {
    Holdings part;
    const char* member;
    CountMap UserData::* counts;
} CountMaps[]{
    {Holdings::Consumables, "consumeItem", &UserData::m_Dic_consume_item},
    {Holdings::EquipPieces, "equipPiece", &UserData::m_Dic_equip_piece},
    {Holdings::SpiritPieces, "spiritPiece", &UserData::m_Dic_spirit_piece},
    {Holdings::CharacterPieces, "characterPiece", &UserData::m_Dic_character_piece},
};

std::vector<EquipItem_server> unheldEquipment(const Json& entries) {
    auto records = readEquipmentList(entries);
    const auto& held = userData().m_Dic_Equipment;
    std::erase_if(records, [&](const auto& record) { return held.contains(record.server_id); });
    return records;
}

/// Recomputes the characters of these ids and the carriers of the spirits of these ids, each once.
void recalculate(std::unordered_set<int> ids) {
    for (const auto& card : userData().m_List_TotalSpirit) {
        if (card->m_IsMount && ids.contains(card->m_character_ID)) ids.insert(card->m_MountUnit_ID);
    }
    for (const auto& unit : userData().m_List_TotalUnit) {
        if (ids.contains(unit->m_character_ID)) dataManager().Recalc_Unit(unit);
    }
}

/// The line-ups of the login answer, each member logged as it is read, then the story line-up's slots in roster order.
/// The login's lines about what follows come after them, in the order of the import.
void takeLineUps(const Json& data) {
    const UserData& user = userData();
    const Json team = data["team"];
    if (team["pve"]) dataManager().setLineUp(qel::Enum::BattleType::NORMAL, team["pve"], true);
    if (team["pvp"]) dataManager().setLineUp(qel::Enum::BattleType::BATTLE, team["pvp"], true);
    for (const auto& unit : user.m_List_TotalUnit) {
        if (unit->m_IsMount) Debug::Log(unit->m_Organization_SortOrder);
    }
    Debug::LogWarning("유저 id : ", maskedId(user.GetId()));
    Debug::LogWarning("보드수 :", data["spiritBoard"].size());
}

}  // namespace

void applyHoldings(const Response& answer, Holdings parts) {
    DataManager& store = dataManager();
    UserData& user = userData();
    // Absent for a part that was not asked for, so that each step below does nothing.
    const auto asked = [parts](Holdings part) { return (parts | part) == parts; };
    const auto chosen = [&](Holdings part, const char* member) {
        return asked(part) ? answer.tree["data"][member] : Json();
    };

    if (const Json info = chosen(Holdings::Info, "info"); info.isObject()) {
        Info taken = fromJson<Info>(info);
        // The account's ids come as texts; one of another kind is damage, and would lose the account.
        if (!info["user_id"].isString()) taken.user_id = user.m_Info.user_id;
        if (!info["open_id"].isString()) taken.open_id = user.m_Info.open_id;
        user.m_Info = std::move(taken);
        // Every answer that carries the profile may have changed a balance or the level.
        refreshTopBar();
    }
    readJson(chosen(Holdings::NextBattle, "battle_notice")["next_start_sec"], user.m_next_start_sec);
    for (const auto& [part, member, counts] : CountMaps) readJson(chosen(part, member), user.*counts);

    store.Set_Jewel(fromJson<std::vector<Item_server>>(chosen(Holdings::Jewels, "jewel")));
    store.Set_Equipment(readEquipmentList(chosen(Holdings::Equipment, "equipItem")));
    store.Set_Equipment(unheldEquipment(chosen(Holdings::NewEquipment, "equipItem")));

    // The login counts its set pieces before the characters log what they find.
    if (asked(Holdings::LineUps)) Debug::LogWarning("장비 조각 : ", user.m_Dic_equip_piece.size());
    const bool byRow = asked(Holdings::CharacterRows);
    const auto characters =
        fromJson<std::vector<Character>>(chosen(byRow ? Holdings::CharacterRows : Holdings::Characters, "character"));
    if (byRow) {
        store.fileCharacterRows(characters);
    } else {
        store.Set_Character(characters);
    }
    if (asked(Holdings::LineUps)) takeLineUps(answer.tree["data"]);
    const auto boards =
        store.Set_SpiritBoard(chosen(Holdings::NewBoards, "spiritBoard"), DataManager::BoardFiling::AddNew);
    if (!boards.empty() || asked(Holdings::BoardMounts)) store.attachSpiritBoards();

    std::unordered_set<int> changed;
    for (const auto& character : characters) changed.insert(character.character_id);
    for (const auto& board : boards) changed.insert(board->m_MountUnit_ID);
    recalculate(std::move(changed));
}
