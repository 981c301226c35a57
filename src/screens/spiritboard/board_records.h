/*
 * Gives the server's answers to five board requests a typed shape, so that handlers read fields
 * instead of raw JSON. Each one adds a `data` part to `Response`, with the player's `Info` beside
 * what the request changed. The two that mount or unmount a whole board also carry board and
 * character records.
 */
#pragma once

#include "net/records.h"

struct SpiritBoard_openRes : Response {
    struct OpenSlot {
        /* Counted from 1. The default 0 names no slot, and `UI_SpiritBoard::SpiritBoard_openRes`
           turns it away. */
        int slot = 0;
        bool open = false;
        RECORD(OpenSlot, slot, open)
    };
    struct Data {
        Info info;
        OpenSlot openSlot;
        RECORD(Data, info, openSlot)
    };
    Data data;
    DERIVED_RECORD(SpiritBoard_openRes, Response, data)
};

struct SlotEquip {
    int slot = 0;
    std::string equip;
    RECORD(SlotEquip, slot, equip)
};

struct SpiritBoard_equip_slotRes : Response {
    struct Data {
        Info info;
        SlotEquip slotEquip;
        RECORD(Data, info, slotEquip)
    };
    Data data;
    DERIVED_RECORD(SpiritBoard_equip_slotRes, Response, data)
};

struct SpiritBoard_UnLock_slotRes : Response {
    using UnlockSlot = SlotEquip;
    struct Data {
        Info info;
        UnlockSlot unlockSlot;
        RECORD(Data, info, unlockSlot)
    };
    Data data;
    DERIVED_RECORD(SpiritBoard_UnLock_slotRes, Response, data)
};

struct EquipBoard {
    std::string character, board;
    RECORD(EquipBoard, character, board)
};

struct SpiritBoard_equip_CharRes : Response {
    struct Data {
        Info info;
        EquipBoard equipBoard;
        /* `SpiritBoard_Panel::applyAnswer` files the boards from the answer's raw tree, not from
           this list; it takes only `character` in typed form. */
        std::vector<spiritBoard_server> spiritBoard;
        std::vector<Character> character;
        RECORD(Data, info, equipBoard, spiritBoard, character)
    };
    Data data;
    DERIVED_RECORD(SpiritBoard_equip_CharRes, Response, data)
};

struct SpiritBoard_UnLock_boardRes : Response {
    using UnlockBoard = EquipBoard;
    struct Data {
        Info info;
        UnlockBoard unlockBoard;
        std::vector<spiritBoard_server> spiritBoard;
        std::vector<Character> character;
        RECORD(Data, info, unlockBoard, spiritBoard, character)
    };
    Data data;
    DERIVED_RECORD(SpiritBoard_UnLock_boardRes, Response, data)
};
