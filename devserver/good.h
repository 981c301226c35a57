#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace devserver {

/// Ids of the `const` table.
namespace currency {
constexpr int Gold = 301;
constexpr int Emeralds = 302;
constexpr int OfferingPoints = 303;
constexpr int DevilCoins = 305;
constexpr int GachaPoints = 306;
constexpr int PaidEmeralds = 310;
constexpr int FreeEmeralds = 311;
constexpr int FreeGold = 313;
constexpr int Fame = 410;
constexpr int LeaguePoints = 411;
}  // namespace currency

/// An amount of a currency, an item or a character. Their id ranges do not overlap.
struct Good {
    int id = 0;
    int64_t count = 1;

    bool operator==(const Good&) const = default;
};
BOOST_DESCRIBE_STRUCT(Good, (), (id, count))

using Goods = std::vector<Good>;

/// Reads "301x5000 80x20 10002": an id, then a count unless it is 1. Commas may stand for the blanks.
Goods parseGoods(std::string_view text);

}  // namespace devserver
