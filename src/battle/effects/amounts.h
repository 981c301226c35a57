#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace effects {

/// Master data that an effect cannot work with. It is thrown before anything has changed, and the effect is skipped.
using UnusableData = std::invalid_argument;

/// An option's value: a number, or several parted by "/". Reading what is not there throws `UnusableData`.
struct OptionValue {
    std::string_view text;

    OptionValue piece(size_t index) const;
    int whole() const;
    /// A whole number other than 0.
    int divisor() const;
    float real() const;
    /// The value as ten-thousandths: 2500 is 0.25.
    float share() const { return real() / 10000.0f; }
};

/// In single precision, cut toward zero; the balance was tuned on these results.
int64_t scaled(int64_t base, float factor);

/// How an option's value becomes an amount. `base` is the stat that a percentage is taken from.
using AmountForm = int64_t (*)(OptionValue value, int64_t base);

// "Points" are whole hundreds of the value: 250 is 2 points. The level is the player's account level, on both sides.
// The "first" forms read the first piece of the value and ignore the others.
int64_t flat(OptionValue value, int64_t);
int64_t flatPerLevel(OptionValue value, int64_t);
int64_t percent(OptionValue value, int64_t base);
int64_t wholeShares(OptionValue value, int64_t);
int64_t points(OptionValue value, int64_t);
int64_t pointsPerLevel(OptionValue value, int64_t);
int64_t percentPerLevel(OptionValue value, int64_t base);
int64_t firstPoints(OptionValue value, int64_t);
int64_t firstPointsPerLevel(OptionValue value, int64_t);
int64_t firstPercent(OptionValue value, int64_t base);
int64_t firstPercentPerLevel(OptionValue value, int64_t base);

}  // namespace effects
