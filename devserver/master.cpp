/*
 * Reads rows of the master database by id and turns a missing row into a NotFound refusal, so
 * callers use the result without a check. It also reads currency prices from parameter rows and
 * sorts ids into the kinds of good that an account keeps.
 */
#include "devserver/master.h"

#include <algorithm>

#include "devserver/refusal.h"

namespace devserver {
namespace {

constexpr int parameterColumns = 15;

// SQL cannot bind a table name, so it is pasted into the text and must be a fixed name from the
// code; the id is bound.
Row byId(const Master& master, std::string_view table, int id) {
    auto found = master.find(fmt::format("select * from {0} where {0}_id = ?", table), {id});
    if (!found) refuse(Code::NotFound, "There is no {} {}", table, id);
    return *found;
}

// The package is tested before the type, so an item in package 200 with type 20 is an equipment
// piece, not a character piece.
Kind itemKind(const Row& item) {
    int package = item.id("item_type_package_id");
    int type = item.id("item_type_id");
    if (package >= 100 && package < 200) return Kind::Equipment;
    if (package == 200) return Kind::EquipPiece;
    if (package == 50) return Kind::Jewel;
    if (type == 20 || type == 26) return Kind::CharacterPiece;
    return type == 32 ? Kind::SpiritPiece : Kind::Consumable;
}

}  // namespace

Row Master::row(std::string_view sql, Arguments arguments) const {
    auto found = find(sql, arguments);
    if (!found) refuse(Code::NotFound, "The master database has no such row ({})", sql);
    return *found;
}

Row Master::item(int id) const { return byId(*this, "item", id); }
Row Master::equipment(int id) const { return byId(*this, "equipment", id); }
Row Master::character(int id) const { return byId(*this, "character", id); }

double Master::parameter(int id, int n) const {
    return byId(*this, "parameter", id).real(fmt::format("parameter_value_{}", n));
}

Good Master::price(int id, int n) const {
    Row pairs = byId(*this, "parameter", id);
    // Walks down to the nearest filled pair. With pairs 1 to 3 filled, n = 5 gives pair 3; n = 0
    // is read as 1.
    for (n = std::clamp(n, 1, parameterColumns); n >= 1; --n) {
        int currency = pairs.id(fmt::format("refernce_parameter_const_id_{}", n));
        if (currency != 0) return {currency, pairs[fmt::format("parameter_value_{}", n)]};
    }
    refuse(Code::NotFound, "Parameter {} names no currency", id);
}

Kind Master::kindOf(int id) const {
    // Currencies are known by their range alone, without a query, so an item with an id from 200
    // to 499 would never be found below.
    if (id >= 200 && id < 500) return Kind::Currency;
    if (auto item = find("select item_type_package_id, item_type_id from item where item_id = ?", {id})) {
        return itemKind(*item);
    }
    if ((isHero(id) || isSpirit(id)) && find("select 1 from character where character_id = ?", {id})) {
        return Kind::Character;
    }
    refuse(Code::NotFound, "{} is no currency, item or character", id);
}

}  // namespace devserver
