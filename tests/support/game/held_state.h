#pragma once

#include <map>
#include <string>
#include <vector>

namespace support {

/// What the running client believes the player holds, as lines "what → value": the profile and currencies, items,
/// pieces, equipment with its sockets, jewels, characters with their stats, power and gear, spirits, boards and both
/// line-ups. Two pictures of the same account compare line by line.
using HeldState = std::map<std::string, std::string>;

HeldState heldState();

/// The lines in which two pictures differ, as "what: before → after"; "(none)" stands for a missing line.
std::vector<std::string> differences(const HeldState& before, const HeldState& after);

}  // namespace support
