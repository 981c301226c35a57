/*
 * Flattens the player data that the running client holds into sorted text lines, and compares two
 * such pictures line by line. heldState walks userData() and passes its parts through the helpers,
 * which add lines under keys that begin with the kind of thing, such as "item.80", so that
 * differences needs nothing but string comparison. Random play searches and parses these keys and
 * values to tell intended differences from others, so a change of wording here must be matched
 * there.
 */
#include "tests/support/game/held_state.h"

#include "data/data_manager.h"
#include "data/user_data.h"

namespace support {
namespace {

using namespace engine;

// Goes down nested objects to their leaves and joins the member names with dots, so the profile's
// game_money lands under "info.game_money". An array is a leaf, written whole as JSON, and an
// empty object leaves no line.
void addJson(HeldState& state, const std::string& key, const JsonValue& value) {
    if (value.is_object()) {
        for (const auto& [member, inner] : value.as_object()) addJson(state, concat(key, ".", member), inner);
    } else {
        state[key] = jsonText(value);
    }
}

// Puts the stats in one line in this fixed order, so a change in a single stat shows as a
// difference of the whole row.
void addStats(HeldState& state, const std::string& key, const Add_Stats& stats) {
    const double values[] = {stats.m_character_base_strength,
                             stats.m_character_base_hardness,
                             stats.m_character_base_vitality,
                             stats.m_character_base_agility,
                             double(stats.m_character_base_attack),
                             double(stats.m_character_base_defense),
                             double(stats.m_character_base_hp),
                             double(stats.m_character_critical_probablility),
                             double(stats.m_character_critical_attack),
                             double(stats.m_character_critical_probablility_resistance),
                             double(stats.m_character_critical_attack_defense),
                             double(stats.m_character_guard_probablility),
                             double(stats.m_character_guard_piercing),
                             double(stats.m_character_guard_defence),
                             double(stats.m_character_attack_hit),
                             double(stats.m_character_attack_evasion)};
    state[key] = fmt::format("{}", fmt::join(values, " "));
}

// Leaves out counts of "0", so an item used up in one picture and absent from the other is no
// difference.
void addCounts(HeldState& state, const std::string& key, const CountMap& counts) {
    for (const auto& [id, count] : counts)
        if (count != "0") state[concat(key, ".", id)] = count;
}

std::string serverIdOf(const EquipmentPtr& piece) { return piece ? piece->server_id : "-"; }

// Serves heroes and spirit cards alike. The record is itself an Add_Stats, which gives the base
// stats, while its m_Add_Stats member gives the added ones.
void addRecord(HeldState& state, const std::string& key, const CharacterRecord& record) {
    state[key + ".level"] = concat(record.m_Level, " awakened ", record.m_character_awaken_level, " stars ",
                                   fmt::format("{}", fmt::join(record.star, ",")), " exp ", record.starExp);
    // The bare number matters: random play reads it with stoll, as it does the two line-up powers.
    state[key + ".power"] = concat(record.m_Power);
    addStats(state, key + ".base", record);
    addStats(state, key + ".added", record.m_Add_Stats);
    state[key + ".final"] = fmt::format(
        "{} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {}", record.m_character_final_strength,
        record.m_character_final_hardness, record.m_character_final_vitality, record.m_character_final_agility,
        record.m_character_final_attack, record.m_character_final_defense, record.m_character_final_hp,
        record.m_character_final_critical_probablility, record.m_character_final_critical_attack,
        record.m_character_final_critical_probablility_resistance, record.m_character_final_critical_attack_defense,
        record.m_character_final_guard_probablility, record.m_character_final_guard_piercing,
        record.m_character_final_guard_defence, record.m_character_final_Hit, record.m_character_final_Evasion,
        record.m_character_final_bloodsucking, record.m_character_hp_recovery);
    // An empty slot still takes its place as "-", so the same piece in another slot counts as a
    // difference.
    std::vector<std::string> worn;
    for (const auto slot : EquipmentSlots) worn.push_back(serverIdOf(record.*slot));
    state[key + ".wears"] = fmt::format("{}", fmt::join(worn, " "));
}

// Keeps the order and writes an empty place as 0: a hero 1001 in the second of three places gives
// "0 1001 0".
std::string idsOf(const UnitList& lineUp) {
    std::vector<int> ids;
    for (const UnitPtr& unit : lineUp) ids.push_back(unit ? unit->m_character_ID : 0);
    return fmt::format("{}", fmt::join(ids, " "));
}

}  // namespace

HeldState heldState() {
    const UserData& user = userData();
    HeldState state;
    addJson(state, "info", toJson(user.m_Info));
    addCounts(state, "item", user.m_Dic_consume_item);
    addCounts(state, "character piece", user.m_Dic_character_piece);
    addCounts(state, "spirit piece", user.m_Dic_spirit_piece);
    addCounts(state, "equipment piece", user.m_Dic_equip_piece);
    // Keyed by server id, so two stones that share an id keep a line each.
    for (const auto& [serverId, stone] : user.m_Dic_magic_stone)
        state["magic stone " + serverId] = concat(stone->m_ID, " x", stone->m_Count);
    for (const auto& [serverId, piece] : user.m_Dic_Equipment) {
        const std::string key = "equipment " + serverId;
        std::vector<std::string> sockets;
        // Being closed is tested first, so a closed socket never shows a jewel. One set, one empty
        // and one closed socket read like "501,open,closed".
        for (const Jewel_Slot_Base& socket : piece->m_Jewel_Slot)
            sockets.push_back(!socket.mIs_Open ? "closed" : socket.m_Jewel ? concat(socket.m_Jewel->m_ID) : "open");
        state[key] = concat(piece->m_ID, " level ", piece->m_Level, piece->m_IsMount ? " worn" : "",
                            piece->m_alchemyType ? " alchemy" : "", " devil ", piece->devil_skill_id, "/",
                            piece->devil_skill_level, "/", piece->devil_skill_exp, " heaven ", piece->heaven_skill_id,
                            "/", piece->heaven_skill_level, "/", piece->heaven_skill_exp, " sockets ",
                            fmt::format("{}", fmt::join(sockets, ",")));
        addStats(state, key + ".stats", *piece->m_Equipment_Stats);
    }
    // Jewels of one id share a line of counts, so it does not matter which copy is set: three
    // copies with one in a socket give "3 held, 1 set".
    for (const auto& [id, jewels] : user.m_Dic_Jewel) {
        int set = 0;
        for (const auto& [serverId, inSocket] : jewels->m_Dic_Jewel_Info) set += inSocket ? 1 : 0;
        state[concat("jewel ", id)] = concat(jewels->m_Dic_Jewel_Info.size(), " held, ", set, " set");
    }
    for (const UnitPtr& unit : user.m_List_TotalUnit) {
        const std::string key = concat("character ", unit->m_character_ID);
        addRecord(state, key, *unit);
        // "-" means no board object at all. A board whose server id is empty gives an empty value
        // instead, which random play takes as the mark of a board taken off in the popup.
        state[key + ".board"] = unit->m_SpiritBoard ? unit->m_SpiritBoard->m_Server_id : "-";
    }
    for (const SpiritCardPtr& card : user.m_List_TotalSpirit) {
        const std::string key = concat("spirit ", card->m_character_ID);
        addRecord(state, key, *card);
        // The card does not own its board, so the lock can come back empty; a mounted card then
        // shows "?" for it. The hero's id must stay last in the line, since random play finds a
        // hero's cards by the ending " of 1001".
        const SpiritBoardPtr board = card->m_SpiritBoard.lock();
        state[key + ".on"] = card->m_IsMount ? concat(board ? board->m_Server_id : "?", " slot ", card->m_SortOrder,
                                                      " of ", card->m_MountUnit_ID)
                                             : "-";
    }
    for (const SpiritBoardPtr& board : user.m_List_TotalSpiritBoard) {
        std::vector<std::string> slots;
        for (const SpiritSlotPtr& slot : board->m_Array_Spirit_Slot_Base) {
            const SpiritCardPtr* card = board->m_Dic_SpiritCard.find(slot->m_Index);
            // A slot whose m_IsLock is false is written as shut, whatever card lies under its
            // index. Otherwise a missing entry and a null card both read as open.
            slots.push_back(!slot->m_IsLock ? "shut" : card && *card ? concat((*card)->m_character_ID) : "open");
        }
        // The text after the hero's id keeps a space behind it, which random play needs: it looks
        // for " worn by 1001 ", so that a longer id with the same beginning does not match.
        state["board " + board->m_Server_id] =
            concat(board->m_Type, " rank ", board->m_Rank, " level ", board->m_Level, " exp ", board->m_Exp,
                   " worn by ", board->m_MountUnit_ID, " slots ", fmt::format("{}", fmt::join(slots, ",")));
    }
    state["line-up"] = idsOf(user.m_List_PlayerUnit);
    state["line-up power"] = concat(dataManager().Get_Team_Power(qel::Enum::BattleType::NORMAL));
    state["league line-up"] = idsOf(user.m_List_Battle_PlayUnit);
    state["league line-up power"] = concat(dataManager().Get_Team_Power(qel::Enum::BattleType::BATTLE));
    return state;
}

// Compares over the keys of both pictures, so a line that only one of them has is found too:
// "item.80: 20 → (none)". The result is sorted by key. Random play takes everything before the
// first ": " as the key, so no key may contain that.
std::vector<std::string> differences(const HeldState& before, const HeldState& after) {
    std::vector<std::string> found;
    const auto valueIn = [](const HeldState& state, const std::string& key) {
        const auto line = state.find(key);
        return line == state.end() ? std::string("(none)") : line->second;
    };
    std::set<std::string> keys;
    for (const auto& [key, value] : before) keys.insert(key);
    for (const auto& [key, value] : after) keys.insert(key);
    for (const std::string& key : keys) {
        const std::string was = valueIn(before, key), is = valueIn(after, key);
        if (was != is) found.push_back(fmt::format("{}: {} → {}", key, was, is));
    }
    return found;
}

}  // namespace support
