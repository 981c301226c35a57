/*
 * Reads numbers out of an option's text and turns them into effect amounts. The amount functions
 * share one signature, so an effect's Rules can name whichever it needs, and those that take no
 * percentage ignore the base. They differ in where they cut fractions off, so forms that look
 * alike can give different results.
 */
#include "battle/effects/amounts.h"

#include "data/data_manager.h"
#include "engine/core/numbers.h"

using namespace engine;

namespace effects {
namespace {

int64_t accountLevel() { return userData().m_Info.user_level; }

int64_t wholePercentOf(int64_t wholePercent, int64_t base) { return scaled(base, float(double(wholePercent) * 0.01)); }

}  // namespace

// Drops one piece per call until the index is 0: piece(1) of "5/7/9" becomes piece(0) of "7/9",
// which is "7". Text without a slash is piece 0 as a whole.
OptionValue OptionValue::piece(size_t index) const {
    const size_t slash = text.find('/');
    if (index == 0) return {text.substr(0, slash)};
    if (slash == std::string_view::npos) throw UnusableData("the value has too few pieces");
    return OptionValue{text.substr(slash + 1)}.piece(index - 1);
}

int OptionValue::whole() const { return parseInt(text); }

int OptionValue::divisor() const {
    const int number = whole();
    if (number == 0) throw UnusableData("the value is a divisor of 0");
    return number;
}

float OptionValue::real() const { return parseFloat(text); }

// A float holds every whole number exactly only up to 16777216, so a larger base may be rounded
// before it is multiplied.
int64_t scaled(int64_t base, float factor) { return toLong(factor * float(base)); }

int64_t flat(OptionValue value, int64_t) { return value.whole(); }

int64_t flatPerLevel(OptionValue value, int64_t) { return value.whole() * accountLevel(); }

int64_t percent(OptionValue value, int64_t base) { return scaled(base, value.share()); }

int64_t wholeShares(OptionValue value, int64_t) { return toLong(value.share()); }

int64_t points(OptionValue value, int64_t) { return toLong(double(value.real()) * 0.01); }

// Divides before it multiplies, so the remainder is lost for each level: 250 at level 10 gives 2 *
// 10 = 20, not 25.
int64_t pointsPerLevel(OptionValue value, int64_t) { return value.whole() / 100 * accountLevel(); }

// The one percentage that is taken in double precision.
int64_t percentPerLevel(OptionValue value, int64_t base) {
    return toLong(double(pointsPerLevel(value, base)) * 0.01 * double(base));
}

int64_t firstPoints(OptionValue value, int64_t) { return value.piece(0).whole() / 100; }

int64_t firstPointsPerLevel(OptionValue value, int64_t base) { return pointsPerLevel(value.piece(0), base); }

int64_t firstPercent(OptionValue value, int64_t base) { return wholePercentOf(firstPoints(value, base), base); }

// With "250/40" at level 10 this takes 20 percent, so a base of 1000 gives 200.
int64_t firstPercentPerLevel(OptionValue value, int64_t base) {
    return wholePercentOf(firstPointsPerLevel(value, base), base);
}

}  // namespace effects
