/*
 * Turns equipment entries of an answer's tree into records in two steps: the generic mapping fills
 * the declared fields, then the jewel sockets are read by hand, because their JSON is keyed by
 * number and is not a list. It also holds the single instantiation of the mappings that many
 * screens share.
 */
#include "net/records.h"

using engine::Json;

// Each line pairs with an `extern template` in the header; one that is declared there but missing
// here fails at link time.
template void engine::readJson(const Json&, Info&);
template void engine::readJson(const Json&, Character&);
template void engine::readJson(const Json&, EquipItem_server&);
template void engine::readJson(const Json&, loginRes&);

// Clearing first makes a second call replace the sockets instead of adding four more.
void Read_JewelSlot(EquipItem_server& equipment, const Json& jewelSlot) {
    equipment.m_JewelSlot.clear();
    // Socket "1" lands at index 0 and "4" at index 3.
    for (const char* key : {"1", "2", "3", "4"}) {
        auto& socket = equipment.m_JewelSlot.emplace_back();
        socket.open = jewelSlot[key]["open"].asBool();
        const Json jewel = jewelSlot[key]["equip"];
        const auto serverId = jewel["server_id"].asString();
        // An id beyond 32 bits is no id, rather than another jewel's.
        const auto itemText = jewel["item_id"].tryString();
        const auto itemId = itemText ? engine::tryParseInt(*itemText) : std::nullopt;
        // The socket stays in the list with its `open` flag even when it has no usable jewel, so
        // positions never shift. An open "3" without a jewel gives index 2 with `open` true, an
        // empty id and `item_id` 0.
        if (serverId.empty() || !itemId) continue;
        socket.equip_server_id = serverId;
        socket.item_id = *itemId;
    }
}

EquipItem_server readEquipment(const Json& entry) {
    auto equipment = engine::fromJson<EquipItem_server>(entry);
    // Without the member the list stays empty, which is different from four empty sockets.
    if (const Json sockets = entry["jewelSlot"]) Read_JewelSlot(equipment, sockets);
    return equipment;
}

std::vector<EquipItem_server> readEquipmentList(const Json& entries) {
    std::vector<EquipItem_server> list;
    for (const Json& entry : entries.items()) list.push_back(readEquipment(entry));
    return list;
}
