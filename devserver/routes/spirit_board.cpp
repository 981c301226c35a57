/*
 * Opens the slots of spirit boards, puts spirit cards into them and settles which character wears
 * which board. The boards hold both links: a slot has the id of its card and a board that of its
 * wearer, with 0 for none. Equipping a card first removes it from its old slot, and a hero who
 * loses a board to another or takes it off receives a free basic one.
 */
#include "devserver/api.h"

namespace devserver {
namespace {

constexpr int basicType = 1;
constexpr int slotPrices = 54;

// Account state that wearBoard writes when a hero leaves a basic board and wearBasicBoard reads to
// find that board again.
struct SetAside {
    static constexpr auto key = "boards_set_aside";
    std::map<int, std::string> basicBoards;  // by character: the one it wore last
};
BOOST_DESCRIBE_STRUCT(SetAside, (), (basicBoards))

Board& namedBoard(Call& call) { return call.account().board(call.text("spirit_server_id")); }

BoardSlot& namedSlot(Call& call) {
    Board& board = namedBoard(call);
    // Requests count slots from 1 and the list from 0: slot_number 3 is slots[2]. The upper bound
    // follows the size of this board.
    return board.slots[size_t(call.number("slot_number", 1, int(board.slots.size())) - 1)];
}

json::object openSlot(Call& call) {
    Board& board = namedBoard(call);
    BoardSlot& slot = namedSlot(call);
    int number = call.number("slot_number");
    require(!slot.open, "Slot {} is open already", number);
    Row row = call.master.row("select * from spirit_base where spirit_base_id = ?", {board.type});
    // The column name contains the slot number, as in spirit_base_slot_3_condition_slot. Its value
    // is 0 for no condition, or the number, again from 1, of the slot that must be open already: 2
    // checks slots.at(1).
    int condition = row.id("spirit_base_slot_" + std::to_string(number) + "_condition_slot");
    require(condition == 0 || board.slots.at(size_t(condition - 1)).open, "Slot {} must be opened first", condition);
    charge(call, call.master.price(slotPrices, number));
    slot.open = true;
    return answer(call, with::Info, {{"openSlot", {{"slot", number}, {"open", true}}}});
}

json::object slotAnswer(Call& call, std::string_view member, int spirit) {
    json::object data;
    // A spirit of 0 is sent as an empty text, which is how emptySlot reports the cleared slot.
    data[member] = {{"slot", call.number("slot_number")}, {"equip", spirit ? std::to_string(spirit) : ""}};
    return answer(call, with::Info, std::move(data));
}

// Must run before the new slot is filled, since it clears the card from every slot of every board.
void takeFromItsBoard(Account& account, int spirit) {
    for (Board& board : account.boards)
        for (BoardSlot& slot : board.slots)
            if (slot.spirit == spirit) slot.spirit = 0;
}

json::object equipSlot(Call& call) {
    Board& board = namedBoard(call);
    BoardSlot& slot = namedSlot(call);
    int spirit = call.number("set_id");
    require(Master::isSpirit(spirit) && call.account().owns(spirit), "{} is no spirit card of this account", spirit);
    require(slot.open, "The slot is closed");
    require(board.wearer != 0, "Nobody wears this board");
    // A card already on this board trades places with the target slot: with A in slot 1 and B in
    // slot 4, putting A into slot 4 leaves B in slot 1. If slot 4 was empty, slot 1 becomes empty.
    // The character check is not made here, so cards kept from a former wearer can still be
    // rearranged.
    if (auto origin = std::ranges::find(board.slots, spirit, &BoardSlot::spirit); origin != board.slots.end()) {
        std::swap(origin->spirit, slot.spirit);
    } else {
        auto baseKey = [&](int id) { return call.master.character(id).id("character_base_key"); };
        require(baseKey(spirit) == baseKey(board.wearer), "Spirit {} serves another character", spirit);
        takeFromItsBoard(call.account(), spirit);
        // A card that was in the slot is overwritten and from then on sits on no board.
        slot.spirit = spirit;
    }
    return slotAnswer(call, "slotEquip", spirit);
}

json::object emptySlot(Call& call) {
    // The exchange clears the slot and hands back what it held, so one step both empties it and
    // detects that it was empty.
    require(std::exchange(namedSlot(call).spirit, 0) != 0, "The slot is empty");
    return slotAnswer(call, "unlockSlot", 0);
}

/// Its own if that is still free. Every character brought one, so there is always one to have.
void wearBasicBoard(Call& call, int character) {
    const std::string& own = call.account().state<SetAside>().basicBoards[character];
    Board* chosen = nullptr;
    // The first free basic board is taken as a fallback, and only the character's own one can
    // replace it later in the walk. With X and Y free and Y its own, X is chosen first and then Y.
    for (Board& board : call.account().boards)
        if (board.type == basicType && board.wearer == 0 && (!chosen || board.serverId == own)) chosen = &board;
    require(chosen != nullptr, "No basic board is free");
    chosen->wearer = character;
}

json::object boardAnswer(Call& call, std::string_view member) {
    json::object data;
    data[member] = {{"character", std::to_string(call.number("character_id"))}, {"board", namedBoard(call).serverId}};
    return answer(call, with::Info | with::Boards | with::Characters, std::move(data));
}

/// A board keeps its cards when it changes hands.
json::object wearBoard(Call& call) {
    Account& account = call.account();
    Board& board = namedBoard(call);
    int character = account.character(call.number("character_id")).id;
    require(Master::isHero(character), "A spirit card wears no board");
    // This must finish before the new wearer is set, or it would take the new board off again. It
    // also frees the hero's old board, which the displaced wearer may need below.
    for (Board& worn : account.boards) {
        if (worn.wearer != character) continue;
        if (worn.type == basicType) account.state<SetAside>().basicBoards[character] = worn.serverId;
        worn.wearer = 0;
    }
    // Putting on a board the hero already wears ends where it began: the loop has set its wearer
    // to 0, so nobody counts as displaced.
    if (int previous = std::exchange(board.wearer, character)) wearBasicBoard(call, previous);
    return boardAnswer(call, "equipBoard");
}

json::object takeBoardOff(Call& call) {
    Board& board = namedBoard(call);
    int character = call.number("character_id");
    // A board without a wearer holds 0, so a character_id of 0 would match it if it were not
    // excluded.
    require(character != 0 && board.wearer == character, "Character {} does not wear this board", character);
    require(board.type != basicType, "A basic board cannot be taken off");
    board.wearer = 0;
    wearBasicBoard(call, character);
    return boardAnswer(call, "unlockBoard");
}

const Routes routes{
    post("/spiritboard/open", {{"spirit_server_id", Text}, {"slot_number", Int}}, openSlot),
    post("/spiritboard/equip-slot", {{"spirit_server_id", Text}, {"slot_number", Int}, {"set_id", Int}}, equipSlot),
    post("/spiritboard/unlock-slot", {{"spirit_server_id", Text}, {"slot_number", Int}}, emptySlot),
    post("/spiritboard/equip-character", {{"spirit_server_id", Text}, {"character_id", Int}}, wearBoard),
    post("/spiritboard/unlock-board", {{"spirit_server_id", Text}, {"character_id", Int}}, takeBoardOff),
};

}  // namespace
}  // namespace devserver
