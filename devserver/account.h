#pragma once

#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devserver/good.h"
#include "devserver/serial.h"

namespace devserver {

struct ProfileIcon {
    int id = 0;
    bool open = false;
};
BOOST_DESCRIBE_STRUCT(ProfileIcon, (), (id, open))

/// The profile, stored and sent under these names. Change balances through charge() and grant() only.
struct Info {
    std::string user_id;
    std::string open_id = "0";
    int platform = 0;
    std::string nickname;
    int64_t login_datetime = 0;
    bool today_first_login = false;
    int user_level = 1;
    int64_t user_exp = 0;
    int vip_level = 0;
    int active_profile_icon = 0;
    std::vector<ProfileIcon> profile_picture_icon_list;

    int64_t game_money = 0;
    int64_t game_cash = 0;  // always first_cash (paid) + second_cash (free)
    int64_t first_cash = 0;
    int64_t second_cash = 0;
    int64_t fame_point = 0;
    int64_t item_cast_point = 0;
    int64_t gacha_point = 0;
    int64_t mage_fight_point = 0;
    int64_t game_set_mage_coin = 0;

    int active_stage = 0;
    int max_stage = 0;
    int fast_battle_chance = 0;
    int fast_battle_purchase_count = 0;
    int fast_battle_use_count = 0;
    int boss_chance = 0;
    int64_t boss_reset_time = 0;
    int boss_use_count = 0;
    std::vector<int> boss_clear;
    int fight_league_chance = 0;
    int64_t fight_league_reset_time = 0;
    int fight_league_use_count = 0;

    int bag_length = 0;
    int bag_upgrade_count = 0;
    bool devil_shop_slot_a = true;
    bool devil_shop_slot_b = false;
    bool devil_shop_slot_c = false;
    int devil_shop_open_a_free_count = 0;
    int devil_shop_open_b_free_count = 0;
    int devil_shop_open_c_free_count = 0;
    int devil_shop_open_a_purchase_count = 0;
    int devil_shop_open_b_purchase_count = 0;
    int devil_shop_open_c_purchase_count = 0;
};
BOOST_DESCRIBE_STRUCT(Info, (),
                      (user_id, open_id, platform, nickname, login_datetime, today_first_login, user_level, user_exp,
                       vip_level, active_profile_icon, profile_picture_icon_list, game_money, game_cash, first_cash,
                       second_cash, fame_point, item_cast_point, gacha_point, mage_fight_point, game_set_mage_coin,
                       active_stage, max_stage, fast_battle_chance, fast_battle_purchase_count, fast_battle_use_count,
                       boss_chance, boss_reset_time, boss_use_count, boss_clear, fight_league_chance,
                       fight_league_reset_time, fight_league_use_count, bag_length, bag_upgrade_count,
                       devil_shop_slot_a, devil_shop_slot_b, devil_shop_slot_c, devil_shop_open_a_free_count,
                       devil_shop_open_b_free_count, devil_shop_open_c_free_count, devil_shop_open_a_purchase_count,
                       devil_shop_open_b_purchase_count, devil_shop_open_c_purchase_count))

/// By the last digit of an equipment's item type.
constexpr std::array slotNames{"top",     "pants",    "shoes",  "belt", "potion",
                               "earring", "necklace", "bangle", "ring", "magic_book"};
constexpr std::array attributeNames{"character_base_strength", "character_base_hardness", "character_base_vitality",
                                    "character_base_agility"};
/// The stat lines of an equipment beside the four attributes. Enhancement raises those that a piece has.
constexpr std::array combatStatNames{"character_base_attack",
                                     "character_base_defense",
                                     "character_base_hp",
                                     "character_critical_probablility",
                                     "character_critical_probablility_resistance",
                                     "character_guard_piercing",
                                     "character_guard_defence",
                                     "character_attack_hit",
                                     "character_attack_evasion"};

/// A character or a spirit card.
struct Character {
    int id = 0;
    std::array<int, attributeNames.size()> promotion{};  // added to the attributes that the account level gives
    int awakenLevel = 0;
    int stars = 0;  // lit at this awakening level, 0 to 10
    int starExp = 0;
    std::array<std::string, slotNames.size()> worn;  // server ids; empty for a bare slot
};
BOOST_DESCRIBE_STRUCT(Character, (), (id, promotion, awakenLevel, stars, starExp, worn))

struct Socket {
    bool open = false;
    std::string jewel;  // server id
};
BOOST_DESCRIBE_STRUCT(Socket, (), (open, jewel))

struct EquipmentSkill {
    int id = 0;
    int level = 0;
    int exp = 0;
};
BOOST_DESCRIBE_STRUCT(EquipmentSkill, (), (id, level, exp))

struct Equipment {
    std::string serverId;
    int itemId = 0;
    int level = 1;
    std::map<std::string, int> stats;  // the lines that the piece has, without its jewels
    bool alchemy = false;
    EquipmentSkill devilSkill;
    EquipmentSkill heavenSkill;
    std::array<Socket, 4> sockets;
};
BOOST_DESCRIBE_STRUCT(Equipment, (), (serverId, itemId, level, stats, alchemy, devilSkill, heavenSkill, sockets))

struct Jewel {
    std::string serverId;
    int itemId = 0;
    int level = 1;
};
BOOST_DESCRIBE_STRUCT(Jewel, (), (serverId, itemId, level))

struct BoardSlot {
    bool open = false;
    int spirit = 0;
};
BOOST_DESCRIBE_STRUCT(BoardSlot, (), (open, spirit))

struct Board {
    std::string serverId;
    int type = 1;
    int wearer = 0;
    std::vector<BoardSlot> slots;  // slot number n is element n - 1
};
BOOST_DESCRIBE_STRUCT(Board, (), (serverId, type, wearer, slots))

struct Mail {
    std::string key;
    int postStringId = 0;
    int64_t sentAt = 0;
    int64_t expiresAt = 0;
    int rank = 0;
    Goods goods;
};
BOOST_DESCRIBE_STRUCT(Mail, (), (key, postStringId, sentAt, expiresAt, rank, goods))

/// A `charge_shop` product bought for real money.
struct Purchase {
    int group = 0;
    int number = 0;
    int64_t price = 0;
    int64_t paidEmeralds = 0;
    int64_t time = 0;
};
BOOST_DESCRIBE_STRUCT(Purchase, (), (group, number, price, paidEmeralds, time))

/// Item id to count; a count is never 0.
using Counts = std::map<int, int64_t>;

/// Everything one player owns. Whether a piece is worn or a jewel socketed is recorded once, on its holder. The lists
/// keep references valid while other elements come and go. Times are seconds since 1970 on the server's clock.
class Account {
public:
    Info info;
    std::list<Character> characters;
    std::list<Equipment> equipment;
    std::list<Jewel> jewels;
    std::list<Board> boards;
    std::list<Mail> mail;  // newest first
    Counts consumables;
    Counts characterPieces;
    Counts spiritPieces;
    Counts equipPieces;
    std::vector<int> pveTeam;  // character ids by slot, without gaps
    std::vector<int> pvpTeam;
    std::vector<Purchase> purchases;
    int64_t pvpPower = 0;  // as the client last reported it
    int64_t createdAt = 0;
    int64_t lastSeen = 0;  // the time of the request before this one
    int64_t serial = 0;

    Account() = default;
    Account(Account&&) = default;  // a copy would share its open states
    Account& operator=(Account&&) = default;

    static Account parse(std::string_view text);
    std::string serialize() const;

    /// A screen group's own part of the account: any described struct with a `static constexpr auto key`.
    template <class State>
    State& state();

    // These refuse the request when the account holds no such thing.
    Character& character(int id);
    Equipment& piece(std::string_view serverId);
    Jewel& jewel(std::string_view serverId);
    Board& board(std::string_view serverId);

    bool owns(int characterId) const;
    /// The character that wears this piece, if any.
    Character* wearerOf(std::string_view serverId);
    bool isSocketed(std::string_view jewelServerId) const;
    /// How many more unworn pieces fit the bag; negative when it overflows.
    int bagRoom() const;
    /// All that were ever bought, spent or not.
    int64_t paidEmeralds() const;
    /// A server id that the account has not used yet.
    std::string newServerId(std::string_view prefix);

private:
    struct OpenState {
        std::shared_ptr<void> value;
        json::value (*save)(const void*);
    };

    json::object m_states;
    std::map<std::string, OpenState> m_openStates;
};
BOOST_DESCRIBE_STRUCT(Account, (),
                      (info, characters, equipment, jewels, boards, mail, consumables, characterPieces, spiritPieces,
                       equipPieces, pveTeam, pvpTeam, purchases, pvpPower, createdAt, lastSeen, serial))

template <class State>
State& Account::state() {
    if (!m_openStates.contains(State::key)) {
        auto value = std::make_shared<State>();
        if (auto* stored = m_states.if_contains(State::key)) fromJson(*stored, *value);
        m_openStates[State::key] = {value, [](const void* state) { return toJson(*static_cast<const State*>(state)); }};
    }
    return *static_cast<State*>(m_openStates[State::key].value.get());
}

}  // namespace devserver
