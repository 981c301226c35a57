/*
 * Turns a player's account to and from JSON text and answers questions about what it holds.
 * Lookups by id go through one helper that refuses the call when nothing matches, so callers get a
 * reference and need no null check. Worn pieces and socketed jewels are tied to their holders by
 * server id alone, so finding a holder means a search.
 */
#include "devserver/account.h"

#include <algorithm>

#include "devserver/refusal.h"

namespace devserver {
namespace {

// The lists are std::list, so the reference stays valid while other elements are added or removed.
template <class T, class Id, class Member>
T& held(std::list<T>& list, const Id& id, Member member, std::string_view what) {
    auto found = std::ranges::find(list, id, member);
    if (found == list.end()) refuse(Code::NotFound, "The account holds no {} {}", what, id);
    return *found;
}

}  // namespace

Account Account::parse(std::string_view text) {
    json::value stored = json::parse(text);
    Account account;
    fromJson(stored, account);
    account.m_states = stored.at("states").as_object();
    return account;
}

std::string Account::serialize() const {
    json::object states = m_states;
    // States that were never opened keep their stored JSON; an open one replaces its stored entry
    // with its current value.
    for (const auto& [key, open] : m_openStates) states[key] = open.save(open.value.get());
    json::value stored = toJson(*this);
    stored.as_object()["states"] = std::move(states);
    return json::serialize(stored);
}

Character& Account::character(int id) { return held(characters, id, &Character::id, "character"); }
Equipment& Account::piece(std::string_view serverId) {
    return held(equipment, serverId, &Equipment::serverId, "piece");
}
Jewel& Account::jewel(std::string_view serverId) { return held(jewels, serverId, &Jewel::serverId, "jewel"); }
Board& Account::board(std::string_view serverId) { return held(boards, serverId, &Board::serverId, "board"); }

bool Account::owns(int characterId) const { return std::ranges::count(characters, characterId, &Character::id) > 0; }

Character* Account::wearerOf(std::string_view serverId) {
    // An empty id marks a free slot, so it would match the first character with one.
    if (serverId.empty()) return nullptr;
    for (Character& character : characters) {
        if (std::ranges::count(character.worn, serverId) > 0) return &character;
    }
    return nullptr;
}

bool Account::isSocketed(std::string_view jewelServerId) const {
    return std::ranges::any_of(equipment, [&](const Equipment& piece) {
        return std::ranges::count(piece.sockets, jewelServerId, &Socket::jewel) > 0;
    });
}

// Worn pieces stay in the equipment list but take no room: 50 slots, 48 pieces and 3 worn leave 5.
int Account::bagRoom() const {
    int room = info.bag_length - int(equipment.size());
    for (const Character& character : characters) {
        room += int(std::ranges::count_if(character.worn, [](const std::string& id) { return !id.empty(); }));
    }
    return room;
}

int64_t Account::paidEmeralds() const {
    int64_t total = 0;
    for (const Purchase& purchase : purchases) total += purchase.paidEmeralds;
    return total;
}

std::string Account::newServerId(std::string_view prefix) {
    // The tail of the user id keeps a league opponent's ids apart from the player's own.
    size_t tail = std::min<size_t>(info.user_id.size(), 4);
    // With prefix "e", serial 7 and user "player12" this gives "e8-er12".
    return fmt::format("{}{}-{}", prefix, ++serial, info.user_id.substr(info.user_id.size() - tail));
}

}  // namespace devserver
