/*
 * Edits the account's two line-ups, one for PvE and one for PvP. Each is a list without gaps in
 * which the position is the slot, so adding and removing shift the members behind. The handlers
 * take the list as a template argument, and one body serves both.
 */
#include "devserver/api.h"

namespace devserver {
namespace {

constexpr int slotCount = 12, firstSpiritId = 20000;

using Team = std::vector<int> Account::*;

int heldSlot(const Call& call, std::string_view key, const std::vector<int>& members) {
    return call.number(key, 0, int(members.size()) - 1);
}

/// Adds at the free slot, replaces the slot's member, or moves a member there.
template <Team team>
json::object setMember(Call& call) {
    std::vector<int>& members = call.account().*team;
    int id = call.account().character(call.number("character_id")).id;
    require(id < firstSpiritId, "A spirit cannot join a line-up");
    // Erased before the index is read, so the index applies to the list without the member, and
    // nobody can stand in it twice.
    bool moves = std::erase(members, id) > 0;
    // The size itself is allowed as the first free slot, but a full list of 12 stops at 11, where
    // only replacing is possible.
    int slot = call.number("index", 0, std::min(int(members.size()), slotCount - 1));
    // A move inserts and shifts: in A, B, C, moving A to index 2 gives B, C, A. A newcomer on a
    // held slot replaces its member instead.
    if (moves || slot == int(members.size())) {
        members.insert(members.begin() + slot, id);
    } else {
        members[size_t(slot)] = id;
    }
    return answer(call, with::Info | with::Teams);
}

template <Team team>
json::object swapMembers(Call& call) {
    std::vector<int>& members = call.account().*team;
    std::iter_swap(members.begin() + heldSlot(call, "index", members),
                   members.begin() + heldSlot(call, "index2", members));
    return answer(call, with::Info | with::Teams);
}

template <Team team>
json::object removeMember(Call& call) {
    std::vector<int>& members = call.account().*team;
    // Checked first, so at least two members remain to choose from when the index is read.
    require(members.size() > 1, "A line-up keeps its last member");
    members.erase(members.begin() + heldSlot(call, "index", members));
    return answer(call, with::Info | with::Teams);
}

const Routes routes{
    post("/team/setpve", {{"character_id", Int}, {"index", Int}}, setMember<&Account::pveTeam>),
    post("/team/setpvp", {{"character_id", Int}, {"index", Int}}, setMember<&Account::pvpTeam>),
    post("/team/swappve", {{"index", Int}, {"index2", Int}}, swapMembers<&Account::pveTeam>),
    post("/team/swappvp", {{"index", Int}, {"index2", Int}}, swapMembers<&Account::pvpTeam>),
    post("/team/unlockpve", {{"index", Int}}, removeMember<&Account::pveTeam>),
    post("/team/unlockpvp", {{"index", Int}}, removeMember<&Account::pvpTeam>),
};

}  // namespace
}  // namespace devserver
