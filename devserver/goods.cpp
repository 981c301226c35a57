/*
 * Moves currencies, items and characters into and out of an account. grant and charge ask the
 * master data for an id's kind and, by that kind, change a number in Info, a count in one of the
 * maps, or single records with server ids of their own. charge relies on balance for what is free
 * to be spent, and assemble joins both directions: it pays in pieces and adds what they make.
 * Currencies and counts that come in are cut at a ceiling, while a payment beyond the balance is
 * refused before it changes anything.
 */
#include "devserver/goods.h"

#include "devserver/text.h"

namespace devserver {
namespace {

// The client reads every count but gold into 32 bits.
constexpr int64_t maxCount = 2'000'000'000;
constexpr int64_t maxGold = 999'999'999'999'999;
// Each unit becomes a record of its own, so this bounds the loop in grantInstances.
constexpr int64_t maxInstancesAtOnce = 5000;
constexpr int64_t mailLifetime = 30 * secondsPerDay;

// Several ids share one field: 302, 310 and 311 all lead to game_cash, so the balance of paid
// emeralds is that of all emeralds. changeCurrency compares the returned reference with the
// fields, so it must be the field itself.
int64_t& wallet(Info& info, int id) {
    switch (id) {
        case currency::Gold:
        case currency::FreeGold: return info.game_money;
        case currency::Emeralds:
        case currency::PaidEmeralds:
        case currency::FreeEmeralds: return info.game_cash;
        case currency::OfferingPoints: return info.item_cast_point;
        case currency::DevilCoins: return info.game_set_mage_coin;
        case currency::GachaPoints: return info.gacha_point;
        case currency::Fame: return info.fame_point;
        case currency::LeaguePoints: return info.mage_fight_point;
        default: refuse(Code::NotFound, "Accounts hold no currency {}", id);
    }
}

// What would pass the ceiling is lost: with 1,999,999,990 emeralds held, a gain of 50 adds 10.
void changeCurrency(Info& info, int id, int64_t change) {
    int64_t& held = wallet(info, id);
    change = std::min(change, (&held == &info.game_money ? maxGold : maxCount) - held);
    held += change;
    if (&held != &info.game_cash) return;
    if (id == currency::PaidEmeralds && change > 0) info.first_cash += change;
    // Spending lowers only the total, and this line settles who pays. With 30 paid and 70 free,
    // spending 50 leaves 30 and 20; spending 80 leaves a total of 20, so paid drops to 20 and free
    // to 0.
    info.first_cash = std::min(info.first_cash, held);
    info.second_cash = held - info.first_cash;
}

// Kinds not named here land among the consumables, so callers must deal with currencies,
// equipment, jewels and characters first.
Counts& countsOf(Account& account, Kind kind) {
    switch (kind) {
        case Kind::CharacterPiece: return account.characterPieces;
        case Kind::SpiritPiece: return account.spiritPieces;
        case Kind::EquipPiece: return account.equipPieces;
        default: return account.consumables;
    }
}

// An id that is missing counts as 0, and one that falls to 0 is erased, so the map keeps no empty
// entries.
void changeCount(Counts& counts, int id, int64_t change) {
    int64_t& held = counts[id];
    held += std::min(change, maxCount - held);
    if (held == 0) counts.erase(id);
}

// balance and charge share this test, so the jewels that are counted are the very ones that can be
// taken.
bool isFreeJewel(const Account& account, const Jewel& jewel, int itemId) {
    return jewel.itemId == itemId && !account.isSocketed(jewel.serverId);
}

// Without this a negative price would add to the account and a negative gift would take from it.
void requireAmount(Good good) {
    if (good.count < 0) refuse(Code::Malformed, "An amount cannot be negative");
}

void grantCharacter(Call& call, int characterId) {
    if (!call.account().owns(characterId)) {
        addCharacter(call, characterId);
        return;
    }
    // Pieces come in the number that assemble asks for. Three of a character not yet owned thus
    // give the character once and two such loads of pieces.
    Row piece = pieceItemOf(call.master, characterId);
    grant(call, {piece.id("item_id"), piece["item_type_sub_value_1"]});
}

void grantInstances(Call& call, Kind kind, Good good) {
    // Checked before the loop, so too large a gift leaves nothing half given.
    require(good.count <= maxInstancesAtOnce, "At most {} of {} can be given at once", maxInstancesAtOnce, good.id);
    for (int64_t i = 0; i < good.count; ++i) {
        if (kind == Kind::Equipment) addEquipment(call, good.id);
        if (kind == Kind::Jewel) addJewel(call, good.id);
        if (kind == Kind::Character) grantCharacter(call, good.id);
    }
}

EquipmentSkill newSkill(int id) { return {id, id != 0 ? 1 : 0}; }

}  // namespace

// "80x20" gives id 80 and count 20; "10002" has no x and gives count 1. An id that occurs twice
// stays two entries.
Goods parseGoods(std::string_view text) {
    Goods goods;
    for (std::string_view word : split(text, " ,")) {
        size_t times = word.find('x');
        auto id = parseInteger(word.substr(0, times));
        auto count = times == word.npos ? 1 : parseInteger(word.substr(times + 1));
        // The range check keeps the cast to int below from changing an id that is too large.
        if (!id || !count || !std::in_range<int>(*id)) {
            refuse(Code::Malformed, "\"{}\" is not an id and a count, such as 301x500", word);
        }
        goods.push_back({int(*id), *count});
    }
    return goods;
}

int64_t balance(Call& call, int id) {
    Account& account = call.account();
    switch (Kind kind = call.master.kindOf(id)) {
        case Kind::Currency: return wallet(account.info, id);
        case Kind::Character: return account.owns(id) ? 1 : 0;
        case Kind::Jewel:
            return std::ranges::count_if(account.jewels, [&](auto& jewel) { return isFreeJewel(account, jewel, id); });
        case Kind::Equipment:
            return std::ranges::count_if(account.equipment, [&](auto& piece) {
                return piece.itemId == id && !account.wearerOf(piece.serverId);
            });
        default: {
            // Looks before it reads, as at() would throw for an id that the account has none of.
            const Counts& counts = countsOf(account, kind);
            return counts.contains(id) ? counts.at(id) : 0;
        }
    }
}

// A price of 0 passes before its id is even looked up. The price is a copy because the jewel
// branch counts it down.
void charge(Call& call, Good price) {
    requireAmount(price);
    if (price.count == 0) return;
    Kind kind = call.master.kindOf(price.id);
    // These kinds have a balance but no branch below; they would fall through to the consumables.
    require(kind != Kind::Equipment && kind != Kind::Character, "{} is no payment", price.id);
    int64_t held = balance(call, price.id);
    if (held < price.count) refuse(Code::CannotPay, "{} of {} needed, {} held", price.count, price.id, held);

    Account& account = call.account();
    if (kind == Kind::Currency) {
        changeCurrency(account.info, price.id, -price.count);
    } else if (kind == Kind::Jewel) {
        // The count drops only for jewels that match. For a price of 2 with three free ones, the
        // tests 2 > 0 and 1 > 0 remove two, and 0 > 0 keeps the third.
        account.jewels.remove_if(
            [&](auto& jewel) { return isFreeJewel(account, jewel, price.id) && price.count-- > 0; });
    } else {
        changeCount(countsOf(account, kind), price.id, -price.count);
    }
}

void chargeAll(Call& call, const Goods& prices) {
    for (Good price : prices) charge(call, price);
}

void grant(Call& call, Good good) {
    requireAmount(good);
    if (good.count == 0) return;
    switch (Kind kind = call.master.kindOf(good.id)) {
        case Kind::Currency: return changeCurrency(call.info(), good.id, good.count);
        case Kind::Equipment:
        case Kind::Jewel:
        case Kind::Character: return grantInstances(call, kind, good);
        default: return changeCount(countsOf(call.account(), kind), good.id, good.count);
    }
}

void grantAll(Call& call, const Goods& goods) {
    for (Good good : goods) grant(call, good);
}

Character& addCharacter(Call& call, int characterId) {
    require(call.master.kindOf(characterId) == Kind::Character, "{} is no character", characterId);
    require(!call.account().owns(characterId), "Character {} is already owned", characterId);
    if (Master::isHero(characterId)) addBoard(call, 1, characterId);
    return call.account().characters.emplace_back(Character{characterId});
}

Equipment& addEquipment(Call& call, int itemId) {
    Row row = call.master.equipment(itemId);
    Equipment piece{call.account().newServerId("e"), itemId};
    // Columns that are 0 are left out, so stats lists only what the piece has.
    auto copyLine = [&](const char* name) {
        if (row[name] != 0) piece.stats[name] = row.id(name);
    };
    std::ranges::for_each(attributeNames, copyLine);
    std::ranges::for_each(combatStatNames, copyLine);
    piece.devilSkill = newSkill(row.id("devil_skill_id"));
    piece.heavenSkill = newSkill(row.id("heaven_skill_id"));
    return call.account().equipment.emplace_back(std::move(piece));
}

Jewel& addJewel(Call& call, int itemId) {
    require(call.master.kindOf(itemId) == Kind::Jewel, "{} is no jewel", itemId);
    // The same column holds a jewel's level and, for piece items, the number of pieces needed.
    int level = call.master.item(itemId).id("item_type_sub_value_1");
    return call.account().jewels.emplace_back(Jewel{call.account().newServerId("j"), itemId, level});
}

Board& addBoard(Call& call, int type, int wearer) {
    Row row = call.master.row("select spirit_base_total_slot_value from spirit_base where spirit_base_id = ?", {type});
    Board board{call.account().newServerId("b"), type, wearer};
    board.slots.resize(size_t(row["spirit_base_total_slot_value"]));
    // at() throws if the table gives the board no slots, before the board joins the account.
    board.slots.at(0).open = true;
    return call.account().boards.emplace_back(std::move(board));
}

void removeEquipment(Call& call, std::string serverId) {
    Account& account = call.account();
    const Equipment* piece = &account.piece(serverId);
    require(!account.wearerOf(serverId), "Piece {} is worn", serverId);
    // Compares addresses, so exactly the piece found above goes.
    account.equipment.remove_if([&](const Equipment& other) { return &other == piece; });
}

// Follows item_link_value backwards, from the product to its pieces; assemble reads it forwards.
Row pieceItemOf(const Master& master, int characterId) {
    return master.row("select * from item where item_type_id in (20, 26) and item_link_value = ?", {characterId});
}

int assemble(Call& call, int pieceItemId) {
    Kind kind = call.master.kindOf(pieceItemId);
    if (kind != Kind::CharacterPiece && kind != Kind::SpiritPiece) return 0;
    Row item = call.master.item(pieceItemId);
    Good price{pieceItemId, item["item_type_sub_value_1"]};
    int made = item.id("item_link_value");
    bool isBoard = kind == Kind::SpiritPiece;
    // Tested before the charge, so no pieces are spent in vain. Boards may be made repeatedly,
    // characters only once.
    if (balance(call, pieceItemId) < price.count || (!isBoard && call.account().owns(made))) return 0;

    charge(call, price);
    if (isBoard) {
        addBoard(call, made);
    } else {
        addCharacter(call, made);
    }
    return made;
}

// user_exp holds the progress within the current level. If levels 3 and 4 need 100 and 150 and
// level 5 is in the table too, 260 at level 3 becomes 160 at level 4, then 10 at level 5.
bool gainExperience(Call& call, int64_t experience) {
    Info& info = call.info();
    int before = info.user_level;
    info.user_exp += experience;
    auto levels = call.master.rows(
        "select character_level_up_exp from character_level_up_exp where character_level_up_ID >= ? "
        "order by character_level_up_ID",
        {before});
    for (const Row& level : levels) {
        int64_t needed = level["character_level_up_exp"];
        // The last row has no level after it: experience stops at its amount and the level stays.
        if (&level == &levels.back()) info.user_exp = std::min(info.user_exp, needed);
        if (&level == &levels.back() || info.user_exp < needed) break;
        info.user_exp -= needed;
        ++info.user_level;
    }
    if (info.user_level > before) call.report("level_up", info.user_level - before);
    return info.user_level > before;
}

Mail& sendMail(Call& call, int postStringId, Goods goods, int rank) {
    Account& account = call.account();
    // Goes to the front, so the newest mail comes first.
    return account.mail.emplace_front(
        Mail{account.newServerId("m"), postStringId, call.now, call.now + mailLifetime, rank, std::move(goods)});
}

}  // namespace devserver
