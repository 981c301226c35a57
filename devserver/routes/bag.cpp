// The bag: expansion, sale, disassembly, merging and the offering.

#include "devserver/api.h"

namespace devserver {
namespace {

constexpr int bagParameter = 30, capacityParameter = 31, expansionPriceParameter = 32;
constexpr int setPiecePackage = 200;
// The refusal in offer() spells this number out in words, so the two must change together.
constexpr size_t mostOffered = 5;
constexpr double giftPercent = 10;  // for each piece offered

json::object expand(Call& call) {
    // The raised count is the step being bought. Going from 0 to 1 pays the price of step 1 and
    // sets the capacity of step 1, which replaces the old length instead of adding to it.
    int step = ++call.info().bag_upgrade_count;
    require(step <= call.master.parameter(bagParameter, 2), "The bag is as large as it gets");
    charge(call, call.master.price(expansionPriceParameter, step));
    call.info().bag_length = int(call.master.parameter(capacityParameter, step));
    return answer(call, with::Info);
}

/// Takes a piece out of the bag and gives its `item` row. Its jewels become free, so the answer must list them.
Row surrender(Call& call, const std::string& serverId) {
    // The row has to be looked up first, since the item id comes from the piece that the next line
    // removes.
    Row item = call.master.item(call.account().piece(serverId).itemId);
    removeEquipment(call, serverId);
    return item;
}

json::object sell(Call& call) {
    int64_t gold = 0;
    // Null elements are dropped from the list beforehand, so a list of nothing but nulls is
    // refused here too.
    require(!call.texts("equip_server_ids").empty(), "There is nothing to sell");
    for (const std::string& serverId : call.texts("equip_server_ids")) {
        Row item = surrender(call, serverId);
        // The proceeds are added up and paid as gold, so a piece priced in another currency cannot
        // join the sum.
        require(item["refernce_item_sell_type"] == currency::Gold, "That piece cannot be sold");
        gold += item["item_sell_value"];
    }
    grant(call, {currency::Gold, gold});
    return answer(call, with::Info | with::Jewels, {{"addMoney", {{"money", gold}, {"cash", 0}}}});
}

json::object disassemble(Call& call) {
    Row item = surrender(call, call.text("equip_server_id"));
    // The ID names what the piece turns into and the value says how many of it; an ID of 0 means
    // that it turns into nothing.
    require(item["item_set_disassemble_ID"] != 0, "That piece cannot be taken apart");
    grant(call, {item.id("item_set_disassemble_ID"), item["item_set_disassemble_value"]});
    return answer(call, with::Info | with::EquipPieces | with::Jewels);
}

Row setPiece(Call& call) {
    Row item = call.master.item(call.number("item_id"));
    // This checks only the kind of item, not how many of it the player holds.
    require(item["item_type_package_id"] == setPiecePackage, "That is no set piece");
    return item;
}

json::object disassemblePieces(Call& call) {
    Row item = setPiece(call);
    // A count of at least 1 keeps the charge below from turning into a gift.
    int count = call.number("count", 1, INT_MAX);
    int64_t coins = item["item_set_disassemble_value"] * count;
    charge(call, {item.id("item_id"), count});
    grant(call, {currency::DevilCoins, coins});
    return answer(call, with::Info | with::EquipPieces, {{"add_devil_coin", coins}});
}

json::object merge(Call& call) {
    Row item = setPiece(call);
    // Merging uses up pieces and adds a whole equipment to the bag, so room for one is needed
    // before anything is charged.
    require(call.account().bagRoom() > 0, "The bag is full");
    charge(call, {item.id("item_id"), item["item_equipment_set_piece_value"]});
    json::object made = equipmentRecord(call.account(), addEquipment(call, item.id("item_link_value")));
    return answer(call, with::Info | with::EquipPieces, {{"mergeItem", made}, {"equipItem", json::array{made}}});
}

/// A piece of the next grade, or of the highest one again.
int giftFor(Call& call, const Row& offered) {
    // An offered value of 3 looks for the highest value up to 4: the gift comes from 4 if such
    // items exist, else from 3 again. So both the top grade and a gap in the grades give the same
    // grade back.
    return call
        .pick(call.master.rows(
            "select item_id from item where item_cast_reward_value = (select max(item_cast_reward_value) "
            "from item where item_cast_reward_value <= ? + 1)",
            {offered["item_cast_reward_value"]}))
        .id("item_id");
}

json::object offer(Call& call) {
    std::vector<std::string> serverIds = call.texts("equip_server_ids");
    require(!serverIds.empty() && serverIds.size() <= mostOffered, "An offering is one to five pieces");
    int64_t points = 0, gold = 0;
    json::object gifts;
    json::array records;
    for (const std::string& serverId : serverIds) {
        Row item = surrender(call, serverId);
        points += call.master.row("select * from reward where reward_id = ?",
                                  {item["item_cast_reward_value"]})["reward_item_value_1"];
        // Half the sale value is rounded down for each piece: two pieces worth 25 bring 12 each,
        // 24 in all and not 25.
        gold += item["item_sell_value"] / 2;
        // Each piece draws on its own, so five pieces can bring anything from no gift to five.
        if (!call.chance(giftPercent)) continue;
        // A gift comes only after its piece has left, so the bag never ends up fuller than before
        // and needs no check for room.
        Equipment& gift = addEquipment(call, giftFor(call, item));
        gifts[std::to_string(gift.itemId)] = 1;
        records.push_back(equipmentRecord(call.account(), gift));
    }
    grantAll(call, {{currency::OfferingPoints, points}, {currency::Gold, gold}});
    json::object reward{{"item_cast_point", points}, {"game_money", gold}};
    // Without gifts this member is left out altogether, while `equipItem` is then sent as an empty
    // array.
    if (!gifts.empty()) reward["equip_item"] = gifts;
    return answer(call, with::Info | with::Jewels, {{"giveReward", reward}, {"equipItem", records}});
}

const Routes routes{
    post("/equip/upgradeBag", {}, expand),
    post("/equip/equipSell", {{"equip_server_ids", Texts}}, sell),
    post("/equip/equipDisassemble", {{"equip_server_id", Text}}, disassemble),
    post("/equip/equipPieceDisassemble", {{"item_id", Int}, {"count", Int}}, disassemblePieces),
    post("/equip/equipMerge", {{"item_id", Int}}, merge),
    post("/equip/equipOffering", {{"equip_server_ids", Texts}}, offer),
};

}  // namespace
}  // namespace devserver
