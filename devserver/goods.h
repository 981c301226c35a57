#pragma once

#include "devserver/call.h"

// Every way in which things enter and leave an account.
namespace devserver {

/// How much of a good the account could pay. Worn pieces and socketed jewels do not count.
int64_t balance(Call& call, int id);

/// Refuses what the account cannot pay. Free emeralds go before paid ones. Equipment and characters are no payment.
void charge(Call& call, Good price);
void chargeAll(Call& call, const Goods& prices);

/// The bag's capacity is the caller's to mind. A character that is already owned comes as its pieces.
void grant(Call& call, Good good);
void grantAll(Call& call, const Goods& goods);

/// A character comes with its own type 1 board, a spirit card with none.
Character& addCharacter(Call& call, int characterId);
Equipment& addEquipment(Call& call, int itemId);
Jewel& addJewel(Call& call, int itemId);
/// The new board has its first slot open.
Board& addBoard(Call& call, int type, int wearer = 0);

/// Refuses a worn piece. Its jewels stay with the account.
void removeEquipment(Call& call, std::string serverId);

/// The item whose pieces make this character or spirit card.
Row pieceItemOf(const Master& master, int characterId);
/// Turns enough pieces into their character, spirit card or board. Gives the new one's id (a board's type), or 0 when
/// pieces are lacking or the character is already owned.
int assemble(Call& call, int pieceItemId);

/// Returns whether the account level rose, and with it every character's attributes. Reports "level_up".
bool gainExperience(Call& call, int64_t experience);

/// A claim answer shows only currencies, consumables, set pieces and board pieces, so mail should hold nothing else.
Mail& sendMail(Call& call, int postStringId, Goods goods, int rank = 0);

}  // namespace devserver
