#pragma once

#include <fmt/format.h>

#include "devserver/master.h"
#include "devserver/text.h"

namespace devserver {

constexpr int highestVipLevel = 12;

/// The `list_no` of a type 1 row of `vip_system`.
enum class VipBenefit { Threshold = 1, GoldBonusPercent, FreeRefreshes };

/// Nothing when the row is missing or its value is no number.
inline std::optional<int64_t> vipBenefit(const Master& master, VipBenefit benefit, int level) {
    auto values = master.find("select * from vip_system where type_no = 1 and list_no = ?", {int(benefit)});
    if (!values) return std::nullopt;
    std::string digits = values->text(fmt::format("VIP{}", level));
    std::erase(digits, ',');
    return parseInteger(digits);
}

/// The paid emeralds that reach a level.
inline std::optional<int64_t> vipThreshold(const Master& master, int level) {
    return vipBenefit(master, VipBenefit::Threshold, level);
}

}  // namespace devserver
