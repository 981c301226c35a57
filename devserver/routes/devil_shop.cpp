// The devil equipment shop: three slots, each with one piece until it is bought or refreshed.

#include "devserver/api.h"

namespace devserver {
namespace {

constexpr int refreshPriceParameter = 62;
constexpr int normalEquipment = 520, devildomEquipment = 521, openedWithEmeralds = 810;

struct DevilShop {
    static constexpr auto key = "devil_shop";
    std::array<int, 3> itemIds{};  // 0 until the slot is first looked at
};
BOOST_DESCRIBE_STRUCT(DevilShop, (), (itemIds))

struct Slot {
    // Zero-based place in DevilShop::itemIds. openSlot adds 1 to get the table's ID, so slot b has
    // index 1 and ID 2.
    size_t index;
    const char* letter;
    // Pointers to members let one set of functions serve the three slots, although Info has
    // separate fields for each.
    bool Info::* open;
    int Info::* freeRefreshes;
    int Info::* paidRefreshes;
    int lowestGrade, highestGrade;  // of its normal pieces
    // Chance that a newly drawn piece is of the devildom type: 0 gives normal pieces only, 25
    // makes it one draw in four, 100 gives devildom pieces only.
    double devildomPercent;
};

constexpr std::array<Slot, 3> slots{{
    {0, "a", &Info::devil_shop_slot_a, &Info::devil_shop_open_a_free_count, &Info::devil_shop_open_a_purchase_count,
     501, 503, 0},
    {1, "b", &Info::devil_shop_slot_b, &Info::devil_shop_open_b_free_count, &Info::devil_shop_open_b_purchase_count,
     503, 504, 25},
    {2, "c", &Info::devil_shop_slot_c, &Info::devil_shop_open_c_free_count, &Info::devil_shop_open_c_purchase_count,
     504, 504, 100},
}};

// Finds the slot by its letter and refuses it unless its open flag equals wantedOpen: buy and
// refresh pass true, openSlot passes false.
const Slot& namedSlot(Call& call, bool wantedOpen) {
    auto slot = std::ranges::find(slots, call.text("slot_type"), &Slot::letter);
    require(slot != slots.end(), "There is no such slot");
    require(call.info().*slot->open == wantedOpen, "The slot is {}", wantedOpen ? "locked" : "open already");
    return *slot;
}

int& itemOf(Call& call, const Slot& slot) { return call.account().state<DevilShop>().itemIds[slot.index]; }

// Draws a piece only while the slot holds 0 and stores its ID through the reference, so later
// looks, the price and the purchase meet the same piece. The grade range in the query limits
// either type.
int stockOf(Call& call, const Slot& slot) {
    int& itemId = itemOf(call, slot);
    if (itemId != 0) return itemId;
    int type = call.chance(slot.devildomPercent) ? devildomEquipment : normalEquipment;
    return itemId = call.pick(call.master.rows("select equipment_id from equipment where "
                                               "refernce_equipment_type_const_ID = ? and "
                                               "refernce_equipment_grade_const_ID between ? and ?",
                                               {type, slot.lowestGrade, slot.highestGrade}))
                        .id("equipment_id");
}

/// The slot's piece as it would be in the bag.
json::object offerOf(Call& call, const Slot& slot) {
    // The piece is really added so that equipmentRecord can describe it, then taken off the end
    // again. The record must be built before pop_back, and this relies on addEquipment appending.
    json::object record = equipmentRecord(call.account(), addEquipment(call, stockOf(call, slot)));
    call.account().equipment.pop_back();
    return record;
}

json::object offers(Call& call) {
    json::object bySlot;
    for (const Slot& slot : slots)
        if (call.info().*slot.open) bySlot[slot.letter] = offerOf(call, slot);
    return bySlot;
}

json::object list(Call& call) { return answer(call, with::Info, {{"devilShopList", offers(call)}}); }

json::object buy(Call& call) {
    const Slot& slot = namedSlot(call, true);
    require(call.account().bagRoom() > 0, "The bag is full");
    // Goes through stockOf rather than itemOf, because the slot still holds 0 if nothing has
    // listed it yet.
    Row item = call.master.item(stockOf(call, slot));
    // A piece can cost up to three currencies; 0 in a currency column means that this part of the
    // price does not apply.
    for (auto [currency, price] : {std::pair{"refernce_devildom_equip_item_buy_type", "item_devildom_equip_buy_value"},
                                   {"refernce_heaven_equip_item_buy_type_1", "item_heaven_equip_buy_value_1"},
                                   {"refernce_heaven_equip_item_buy_type_2", "item_heaven_equip_buy_value_2"}})
        if (item[currency] != 0) charge(call, {item.id(currency), item[price]});
    // The exchange empties the slot while handing over the ID, so that offers finds 0 below and
    // draws the next piece for it.
    json::object bought = equipmentRecord(call.account(), addEquipment(call, std::exchange(itemOf(call, slot), 0)));
    return answer(call, with::Info, {{"buyItem", bought}, {"newSlot", offers(call)}});
}

json::object refresh(Call& call) {
    const Slot& slot = namedSlot(call, true);
    Info& info = call.info();
    if (info.*slot.freeRefreshes > 0) {
        --(info.*slot.freeRefreshes);
    } else {
        // The counter goes up before the price is looked up, so the numbering starts at 1: after
        // two paid refreshes the next one asks for price 3.
        charge(call, call.master.price(refreshPriceParameter, ++(info.*slot.paidRefreshes)));
    }
    // Only emptied here; list then reaches stockOf, which draws the replacement. The same piece
    // can come up again.
    itemOf(call, slot) = 0;
    return list(call);
}

json::object openSlot(Call& call) {
    const Slot& slot = namedSlot(call, false);
    Row row =
        call.master.row("select * from equipment_devil_shop where equipment_devil_shop_ID = ?", {int(slot.index) + 1});
    require(row["refernce_devil_shop_slot_open_type_const_ID"] == openedWithEmeralds, "The slot is not for sale");
    charge(call, {currency::Emeralds, row["devil_shop_slot_open_value"]});
    call.info().*slot.open = true;
    return answer(call, with::Info, {{"openSlot", json::object{{slot.letter, offerOf(call, slot)}}}});
}

const Routes routes{
    get("/equip/devilShopList", {}, list),
    post("/equip/buyDevilItem", {{"slot_type", Text}}, buy),
    post("/equip/devilEquipRefresh", {{"slot_type", Text}}, refresh),
    post("/equip/devilSlotOpen", {{"slot_type", Text}}, openSlot),
};

}  // namespace
}  // namespace devserver
