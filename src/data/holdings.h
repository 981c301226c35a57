#pragma once

#include "net/response.h"

/// The parts of the player's state that an answer's `data` can carry.
enum class Holdings : unsigned {
    Info = 1 << 0,             // "info"
    NextBattle = 1 << 1,       // "battle_notice": the seconds until the next battle
    Consumables = 1 << 2,      // "consumeItem"
    EquipPieces = 1 << 3,      // "equipPiece"
    SpiritPieces = 1 << 4,     // "spiritPiece"
    CharacterPieces = 1 << 5,  // "characterPiece"
    Jewels = 1 << 6,           // "jewel"
    Equipment = 1 << 7,        // "equipItem"; the wearers are the caller's to recompute
    NewEquipment = 1 << 8,     // "equipItem", only the pieces not held yet
    Characters = 1 << 9,       // "character"; each ends with its mounted cards counted once
    LineUps = 1 << 10,         // "team", each member logged among the lines that the login logs
    NewBoards = 1 << 11,       // "spiritBoard", only the boards not held yet
    BoardMounts = 1 << 12,     // every held board on its wearer, also when no new board came
    CharacterRows = 1 << 13,   // "character", as Characters but built from each catalogue row in turn

    Pieces = EquipPieces | SpiritPieces | CharacterPieces,
    All =
        Info | NextBattle | Consumables | Pieces | Jewels | Equipment | Characters | LineUps | NewBoards | BoardMounts,
};

constexpr Holdings operator|(Holdings left, Holdings right) {
    return Holdings(static_cast<unsigned>(left) | static_cast<unsigned>(right));
}

/// Takes the chosen parts of an accepted answer into the player's state, in the order in which they depend on one
/// another. A part that the answer does not carry stays as it is.
void applyHoldings(const Response& answer, Holdings parts);
