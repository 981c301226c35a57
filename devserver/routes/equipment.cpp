/*
 * Handles the requests that change an account's equipment: putting pieces on and off, raising
 * levels, rerolling attributes, filling sockets and feeding skills. Handlers look up the named
 * piece or character, check the request with require, charge where there is a price, then change
 * the account's own objects through references and answer with the new records. A worn piece is
 * linked to its wearer by a server ID in the worn slots, and a set jewel to its piece by a server
 * ID in a socket, so moving either rewrites an ID. Levels change through setLevel, which keeps the
 * combat stats in step.
 */
#include "devserver/api.h"

// Wearing, enhancing and fusing equipment, and its jewels.
namespace devserver {
namespace {

// Rows of `parameter`.
constexpr int socketPrices = 56, alchemyPrices = 57, jewelFusionPrices = 58;
// alchemyCeilings has one value per attribute, in the order of attributeNames. Value 1 of
// fodderExperience is what a stone gives and value 2 what a spare piece gives.
constexpr int alchemyCeilings = 2130, fodderExperience = 2131;

constexpr int devilPackage = 120, devilStone = 90, heavenStone = 91;
constexpr int firstGradeConst = 500;
constexpr size_t mostLocks = 2, mostFodder = 4;
// Indexed by gradeOf and used as part of a column name in setLevel, so order and spelling must
// match the table: grade constant 503 gives 3, hence "a".
constexpr std::array gradeNames{"d", "c", "b", "a", "s", "r", "sr", "ssr"};

Equipment& namedPiece(Call& call) { return call.account().piece(call.text("equip_server_id")); }

json::object answerWithPiece(Call& call, std::string_view member, const Equipment& piece, unsigned holdings = 0) {
    return answer(call, with::Info | holdings, {{member, equipmentRecord(call.account(), piece)}});
}

// The last digit of the item type is the index into worn and slotNames, so a type ending in 3
// belongs in slot 3.
size_t slotOf(const Master& master, const Equipment& piece) { return master.item(piece.itemId)["item_type_id"] % 10; }

int gradeOf(const Master& master, const Equipment& piece) {
    return master.equipment(piece.itemId).id("refernce_equipment_grade_const_ID") - firstGradeConst;
}

// Wearing

void wear(Call& call, Character& wearer, const Equipment& piece) {
    Row kind = call.master.equipment(piece.itemId);
    int64_t tribe = kind["equipment_tribe_type"];
    // Looks across the whole account, so a piece cannot be on two characters, nor be named twice
    // in one request.
    require(!call.account().wearerOf(piece.serverId), "Piece {} is worn already", piece.serverId);
    require(kind["equipment_level"] <= call.info().user_level, "The piece needs level {}", kind["equipment_level"]);
    // Tribe 0 fits everyone; another value must equal the character's base key.
    require(tribe == 0 || tribe == call.master.character(wearer.id)["character_base_key"],
            "The piece is bound to another");
    // Whatever was in the slot is overwritten and thereby comes off. succeed relies on this to
    // take off the old piece.
    wearer.worn.at(slotOf(call.master, piece)) = piece.serverId;
}

json::object equip(Call& call) {
    Character& wearer = call.account().character(call.number("character_id"));
    auto serverIds = call.texts("equip_server_id");
    require(!serverIds.empty(), "Name a piece");
    // Pieces go on in the order given, so of two for the same slot the later one stays on.
    for (const std::string& serverId : serverIds) wear(call, wearer, call.account().piece(serverId));
    return answer(call, with::Info | with::Characters);
}

json::object unequip(Call& call) {
    Character& wearer = call.account().character(call.number("character_id"));
    const Equipment& piece = namedPiece(call);
    size_t slot = slotOf(call.master, piece);
    std::string slotName = slotNames.at(slot);
    std::erase(slotName, '_');  // this request alone says "magicbook"
    // The slot name in the request must match the one derived from the piece, and the next check
    // makes sure that the slot to be cleared holds this very piece.
    require(call.text("equip_type") == slotName, "The piece belongs in the slot {}", slotName);
    require(wearer.worn[slot] == piece.serverId, "{} does not wear {}", wearer.id, piece.serverId);
    wearer.worn[slot].clear();
    return answer(call, with::Info | with::Characters);
}

// Enhancement

/// Up or down: each level adds its grade's points to every combat stat that the piece has.
void setLevel(const Master& master, Equipment& piece, int level) {
    // The grade goes into the text because a placeholder can stand for a value but not for a
    // column name. total gives 0 rather than null when no row matches.
    auto query = fmt::format(
        "select total(equipment_strengthen_grade_{}_up_point) as points from equipment_strengthen_point "
        "where refernce_equipment_strengthen_type_group_ID = ? and equipment_strengthen_level between ? and ?",
        gradeNames.at(gradeOf(master, piece)));
    int64_t group = master.equipment(piece.itemId)["equipment_strengthen_point_ID"];
    // Sums the levels between the two, without the lower one: from 3 to 5 the points of 4 and 5
    // are added, from 5 to 3 the same two are taken away. Equal levels make an empty range and a
    // sum of 0.
    int points =
        master.row(query, {group, std::min(level, piece.level) + 1, std::max(level, piece.level)}).id("points");
    for (const char* name : combatStatNames) {
        if (piece.stats.contains(name)) piece.stats[name] += level > piece.level ? points : -points;
    }
    // Set last, since the query and the sign above both compare with the old level.
    piece.level = level;
}

// Charges for one step, from the level below to this one: gold first, then the ten material
// columns of that level's row.
void payForLevel(Call& call, int level) {
    constexpr int materialColumns = 10;
    Row cost = call.master.row(
        "select * from equipment_strengthen_material where equipment_strengthen_equipment_material_Lv = ?", {level});
    charge(call, {currency::Gold, cost["equipment_material_money_ID"]});
    for (int n = 1; n <= materialColumns; ++n) {
        charge(call, {cost.id(fmt::format("equipment_material_ID_{}", n)),
                      cost[fmt::format("equipment_material_ID_value_{}", n)]});
    }
}

json::object enhance(Call& call) {
    Equipment& piece = namedPiece(call);
    int target = piece.level + call.number("count", 1, 10);
    require(target <= call.info().user_level, "A piece cannot pass the account level");
    // Levels are paid for one by one but applied in one go: from level 5 with a count of 3, rows
    // 6, 7 and 8 are charged, then setLevel sums the same three.
    for (int level = piece.level + 1; level <= target; ++level) payForLevel(call, level);
    setLevel(call.master, piece, target);
    return answerWithPiece(call, "upgradeItem", piece, with::Consumables);
}

auto openSockets(const Equipment& piece) { return std::ranges::count(piece.sockets, true, &Socket::open); }

/// The two pieces trade their levels, and their sockets with the jewels in them, where the new one gains by it.
json::object succeed(Call& call) {
    Account& account = call.account();
    Character& wearer = account.character(call.number("character_id"));
    Equipment& before = namedPiece(call);
    Equipment& after = account.piece(call.text("equip_server_id2"));
    require(wearer.worn.at(slotOf(call.master, after)) == before.serverId, "{} is not worn in that slot",
            before.serverId);
    // The check that the old piece is worn has to come before this, because wear puts the new
    // piece's ID in its place.
    wear(call, wearer, after);
    // Levels change hands only when the new piece is lower: a new 10 and an old 30 become 30 and
    // 10. The new piece's level is saved first because the first setLevel overwrites it.
    if (int ownLevel = after.level; ownLevel < before.level) {
        setLevel(call.master, after, before.level);
        setLevel(call.master, before, ownLevel);
    }
    // On a tie the sockets still trade, which brings the jewels over. If the new piece has more
    // open sockets, both keep their own, and the jewels stay in the old one.
    if (openSockets(after) <= openSockets(before)) std::swap(before.sockets, after.sockets);
    return answer(
        call, with::Info,
        {{"afterEquipItem", equipmentRecord(account, after)}, {"beforeEquipItem", equipmentRecord(account, before)}});
}

// Alchemy

Good alchemyPrice(const Master& master, bool rare, size_t locks) {
    if (!rare) return {currency::Gold, int64_t(master.parameter(alchemyPrices, 1))};
    // One lock reads value 4 and two locks read value 5, on top of the base price in value 2.
    double surcharge = locks > 0 ? master.parameter(alchemyPrices, 3 + int(locks)) : 0;
    return {currency::Emeralds, int64_t(master.parameter(alchemyPrices, 2) + surcharge)};
}

json::object alchemy(Call& call) {
    Equipment& piece = namedPiece(call);
    bool rare = call.number("type", 0, 1) == 1;
    auto locks = call.texts("slot");
    auto isLocked = [&](const char* name) { return std::ranges::count(locks, name) > 0; };
    // Counts matches over the known names, so an unknown or repeated name leaves the count below
    // the number of locks: one attribute sent twice gives 1 against 2.
    require(std::ranges::count_if(attributeNames, isLocked) == std::ssize(locks), "A lock names one attribute, once");
    require(locks.size() <= (rare ? mostLocks : 0), "Too many locks");
    charge(call, alchemyPrice(call.master, rare, locks.size()));

    for (size_t i = 0; i < attributeNames.size(); ++i) {
        if (isLocked(attributeNames[i])) continue;
        // gradeOf starts at 0, so 1 is added to give the lowest grade a range too. With a
        // parameter of 30 and grade 3 the ceiling is 120: a rare roll gives 60 to 120, a normal
        // one 1 to 80.
        auto ceiling = int64_t(call.master.parameter(alchemyCeilings, int(i) + 1)) * (gradeOf(call.master, piece) + 1);
        piece.stats[attributeNames[i]] = int(rare ? call.roll(ceiling / 2, ceiling) : call.roll(1, ceiling * 2 / 3));
    }
    piece.alchemy = true;
    return answerWithPiece(call, "upgradeItem", piece);
}

// Jewels

Socket& namedSocket(Call& call, Equipment& piece) {
    // The request counts sockets from 1, the array from 0.
    return piece.sockets[call.number("slotNumber", 1, int(piece.sockets.size())) - 1];
}

json::object openSocket(Call& call) {
    Equipment& piece = namedPiece(call);
    Socket& socket = namedSocket(call, piece);
    int number = call.number("slotNumber");
    // Relies on the open sockets being an unbroken run from the first: with two open only number 3
    // passes, while 1 and 2 are open already. succeed keeps this true by swapping the whole set.
    require(number == openSockets(piece) + 1, "Sockets open once, and in order");
    charge(call, call.master.price(socketPrices, number));
    socket.open = true;
    return answerWithPiece(call, "openJewelSlotItem", piece);
}

const Jewel& namedFreeJewel(Call& call) {
    const Jewel& jewel = call.account().jewel(call.text("jewel_id"));
    require(!call.account().isSocketed(jewel.serverId), "Jewel {} sits in a socket", jewel.serverId);
    return jewel;
}

json::object answerJewelMove(Call& call, const Equipment& piece, const Jewel& jewel) {
    json::object data = answerWithPiece(call, "updateEquipItem", piece);
    data["updateJewelItem"] = jewelRecord(call.account(), jewel);
    return data;
}

json::object setJewel(Call& call) {
    Equipment& piece = namedPiece(call);
    Socket& socket = namedSocket(call, piece);
    const Jewel& jewel = namedFreeJewel(call);
    require(socket.open && socket.jewel.empty(), "The socket is closed or taken");
    socket.jewel = jewel.serverId;
    return answerJewelMove(call, piece, jewel);
}

json::object takeOutJewel(Call& call) {
    Equipment& piece = namedPiece(call);
    Socket& socket = namedSocket(call, piece);
    require(!socket.jewel.empty(), "The socket is empty");
    // The exchange clears the socket and passes on the old ID, so the answer already shows the
    // piece without the jewel.
    return answerJewelMove(call, piece, call.account().jewel(std::exchange(socket.jewel, {})));
}

json::object fuseJewels(Call& call) {
    // A copy, because the charge below takes jewels of this kind and may remove the very one that
    // was named.
    Jewel kind = namedFreeJewel(call);
    int64_t count = call.number("count", 1, std::numeric_limits<int>::max());
    int next = call.master.item(kind.itemId).id("item_type_sub_value_2");
    require(next != 0, "The jewel is at its highest level");
    Good price = call.master.price(jewelFusionPrices, kind.level + 1);
    // Two jewels make one of the next level, so a count of 3 takes six jewels and three times the
    // price. They are charged by item ID; the named jewel only tells the kind. The 64-bit count
    // keeps the doubling from overflowing an int.
    chargeAll(call, {{kind.itemId, 2 * count}, {price.id, price.count * count}});
    grant(call, {next, count});
    return answer(call, with::Info | with::Jewels);
}

// Devil and heaven skills

/// A skill stops at the account level, and keeps the experience that is left over.
void feed(Call& call, EquipmentSkill& skill, int group, int experience) {
    // Added before the level check, so a skill that is at the account level still saves experience
    // for a later feed.
    skill.exp += experience;
    while (skill.level < call.info().user_level) {
        auto next = call.master.find(
            "select equipment_fusiont_skill_level_up_type_value as need from equipment_fusion "
            "where equipment_fusiont_group_id = ? and equipment_fusiont_level = ?",
            {group, skill.level + 1});
        // Also ends where the table has no further level. With 270 points and needs of 100 and
        // 150, the skill rises twice and keeps 20.
        if (!next || skill.exp < next->id("need")) return;
        skill.exp -= next->id("need");
        ++skill.level;
    }
}

/// Gives the experience that they are worth.
int spendStones(Call& call, std::string_view key, int stone, const EquipmentSkill& skill) {
    // The request names one item ID per stone, so the length of the list is the amount to charge.
    auto stones = call.numbers(key);
    require(std::ranges::count(stones, stone) == std::ssize(stones), "{} takes item {} only", key, stone);
    // An empty list passes even at the account level, so that the other skill can still be fed.
    require(stones.empty() || skill.level < call.info().user_level, "The skill is at the account level");
    charge(call, {stone, std::ssize(stones)});
    return int(stones.size()) * int(call.master.parameter(fodderExperience, 1));
}

void requireDevilPiece(const Master& master, const Equipment& piece) {
    require(master.item(piece.itemId)["item_type_package_id"] == devilPackage, "{} has no skills", piece.serverId);
}

json::object fuseSkills(Call& call) {
    Equipment& piece = namedPiece(call);
    requireDevilPiece(call.master, piece);
    auto spares = call.texts("equip_server_id2");
    // Spares and both sorts of stone share one limit: a spare with three stones is allowed, with
    // four it is not.
    size_t picks = spares.size() + call.numbers("devil_stones").size() + call.numbers("heaven_stones").size();
    require(picks >= 1 && picks <= mostFodder, "A fusion takes 1 to {} materials", mostFodder);
    // Refuses only when neither skill can rise; one at the account level does not hold back the
    // other.
    require(std::min(piece.devilSkill.level, piece.heavenSkill.level) < call.info().user_level,
            "Both skills are at the account level");

    for (const std::string& serverId : spares) {
        require(serverId != piece.serverId, "A piece cannot feed itself");
        requireDevilPiece(call.master, call.account().piece(serverId));
        removeEquipment(call, serverId);
    }
    // Spares count in full for both skills, whereas stones feed only the skill of their own kind.
    int shared = int(spares.size()) * int(call.master.parameter(fodderExperience, 2));
    // Group 1 of the level table belongs to the devil skill, group 2 to the heaven skill.
    feed(call, piece.devilSkill, 1, shared + spendStones(call, "devil_stones", devilStone, piece.devilSkill));
    feed(call, piece.heavenSkill, 2, shared + spendStones(call, "heaven_stones", heavenStone, piece.heavenSkill));
    return answerWithPiece(call, "upgrade_equip", piece, with::Consumables | with::Jewels);
}

const Key pieceKey{"equip_server_id", Text}, wearerKey{"character_id", Int}, socketKey{"slotNumber", Int};

const Routes routes{
    post("/character/equipitem", {{"equip_server_id", Texts}, wearerKey}, equip),
    post("/character/unlockItem", {pieceKey, wearerKey, {"equip_type", Text}}, unequip),
    post("/equip/equipSuccession", {pieceKey, {"equip_server_id2", Text}, wearerKey}, succeed),
    post("/equip/upgrade", {pieceKey, {"count", Int}}, enhance),
    post("/equip/alchemy", {pieceKey, {"type", Int}, {"slot", Texts}}, alchemy),
    post("/equip/jewelSlotOpen", {pieceKey, socketKey}, openSocket),
    post("/equip/jewelEquip", {pieceKey, socketKey, {"jewel_id", Text}}, setJewel),
    post("/equip/unlockJewel", {pieceKey, socketKey}, takeOutJewel),
    post("/equip/jewelConflate", {{"jewel_id", Text}, {"count", Int}}, fuseJewels),
    post("/equip/devilHeavenSkillUpgrade",
         {pieceKey, {"devil_stones", Ints}, {"heaven_stones", Ints}, {"equip_server_id2", Texts}}, fuseSkills),
};

}  // namespace
}  // namespace devserver
