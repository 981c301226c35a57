#pragma once

#include "devserver/call.h"

// The records that many answers share, in the form in which the client reads them.
namespace devserver {

/// Members of an answer's `data`. Each is sent whole, never as a difference.
namespace with {
enum : unsigned {
    Info = 1 << 0,             // info
    Characters = 1 << 1,       // character
    Equipment = 1 << 2,        // equipItem
    Jewels = 1 << 3,           // jewel
    Boards = 1 << 4,           // spiritBoard
    Teams = 1 << 5,            // team
    Consumables = 1 << 6,      // consumeItem
    EquipPieces = 1 << 7,      // equipPiece
    CharacterPieces = 1 << 8,  // characterPiece
    SpiritPieces = 1 << 9,     // spiritPiece
    Mail = 1 << 10,            // post
    CountMaps = Consumables | EquipPieces | CharacterPieces | SpiritPieces,
    Claim = Info | Consumables | EquipPieces | SpiritPieces,
    Everything = (1 << 11) - 1,
};
}  // namespace with

/// `data` with the chosen holdings of the account added.
json::object answer(Call& call, unsigned holdings, json::object data = {});

/// Strength, hardness, vitality and agility: the character's row grown to the account level, plus its promotion.
std::array<int, 4> attributesOf(const Master& master, const Character& character, int accountLevel);

// These take the account apart from the call, so that they serve for a league opponent too.
json::object characterRecord(const Master& master, const Account& account, const Character& character);
json::object equipmentRecord(const Account& account, const Equipment& piece);
json::object jewelRecord(const Account& account, const Jewel& jewel);
json::object boardRecord(const Board& board);
json::object mailRecord(const Mail& mail);
/// Slot number to character id, both as texts.
json::object teamRecord(const std::vector<int>& team);
/// Item id to count, both as texts.
json::object countsRecord(const Counts& counts);

/// Won goods as a battle reward lists them: `game_money`, `game_cash` and one count map for each kind of item.
json::object rewardRecord(const Master& master, const Goods& goods);

}  // namespace devserver
