#pragma once

// The answers of the equipment endpoints. Each names the changed piece differently.

#include "data/data_manager.h"
#include "net/records.h"

/// What most of them begin with.
struct EquipAnswerData {
    Info info;
    std::vector<Character> character;
    RECORD(EquipAnswerData, info, character)
};

struct equipitemRes : Response {
    EquipAnswerData data;
    DERIVED_RECORD(equipitemRes, Response, data)
};

struct EquipSuccessionRes : Response {
    struct Data {
        Info info;
        EquipItem_server afterEquipItem;   // now worn
        EquipItem_server beforeEquipItem;  // worn before
        RECORD(Data, info, afterEquipItem, beforeEquipItem)
    } data;
    DERIVED_RECORD(EquipSuccessionRes, Response, data)
};

struct jewelSlotOpenRes : Response {
    struct Data : EquipAnswerData {
        EquipItem_server openJewelSlotItem;
        DERIVED_RECORD(Data, EquipAnswerData, openJewelSlotItem)
    } data;
    DERIVED_RECORD(jewelSlotOpenRes, Response, data)
};

/// Of setting a jewel, and of taking it out.
struct jewelEquipRes : Response {
    struct Data : EquipAnswerData {
        EquipItem_server updateEquipItem;
        Item_server updateJewelItem;
        DERIVED_RECORD(Data, EquipAnswerData, updateEquipItem, updateJewelItem)
    } data;
    DERIVED_RECORD(jewelEquipRes, Response, data)
};

struct jewelConflateRes : Response {
    struct Data : EquipAnswerData {
        /// Every free jewel that is left of the fused kind, and those that were made.
        std::vector<Item_server> jewel;
        DERIVED_RECORD(Data, EquipAnswerData, jewel)
    } data;
    DERIVED_RECORD(jewelConflateRes, Response, data)
};

struct equip_upgradeRes : Response {
    struct Data : EquipAnswerData {
        EquipItem_server upgradeItem;
        DERIVED_RECORD(Data, EquipAnswerData, upgradeItem)
    } data;
    DERIVED_RECORD(equip_upgradeRes, Response, data)
};

struct equip_alchemyRes : Response {
    equip_upgradeRes::Data data;
    DERIVED_RECORD(equip_alchemyRes, Response, data)
};

struct DevilHeavenSkillUpRes : Response {
    struct Data {
        Info info;
        EquipItem_server upgrade_equip;
        RECORD(Data, info, upgrade_equip)
    } data;
    DERIVED_RECORD(DevilHeavenSkillUpRes, Response, data)
};

/// The held piece that an answer's record names, or null, with a warning, when it names none that is held.
inline EquipmentPtr answeredPiece(const EquipItem_server& record, std::string_view path) {
    const auto& held = userData().m_Dic_Equipment;
    if (held.contains(record.server_id)) return held.at(record.server_id);
    Debug::LogWarning(path, ": the answer names no piece that is held");
    return nullptr;
}

/// The record `data.<member>` of an answer, with its sockets when the answer has them.
inline EquipItem_server withSockets(const Response& answer, const char* member) {
    return readEquipment(answer.tree["data"][member]);
}
