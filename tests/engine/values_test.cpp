/*
 * Checks the core value helpers at their edges: number and text formatting, conversions, parsing,
 * string splitting, the ordered map and the random source. Each test stands alone and compares
 * results with literal values, many of them chosen where a plain C++ operation would overflow, be
 * undefined or lose digits.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/core/format.h"
#include "engine/core/numbers.h"
#include "engine/core/ordered_map.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

using testing::ElementsAre;

TEST(Format, NumberPatterns) {
    // Rounding comes before grouping, so 999.5 carries over to "1,000", and -0.4 loses its sign
    // once it rounds to zero. INT64_MIN has no positive counterpart in 64 bits, so it cannot
    // simply be negated first.
    const std::tuple<FormatArgument, const char*, const char*> cases[] = {
        {0, "#,##0", "0"},
        {999, "#,##0", "999"},
        {-1234567, "#,##0", "-1,234,567"},
        {INT64_MIN, "#,##0", "-9,223,372,036,854,775,808"},
        {999.5, "#,##0", "1,000"},
        {-0.4, "#,##0", "0"},
        {7, "00", "07"},
        {123, "00", "123"},
        {0.5f, "#.#0", ".50"},
        {1.204, ".##", "1.2"},
        {2.675, "F2", "2.68"},
        {1234.5f, "n2", "1,234.50"},
        {42, "D4", "0042"},
        {255, "X", "FF"},
        {3, "Lv 0", "Lv 3"},
        {0.1f, "", "0.1"},
        {30.0f, "", "30"},
        {0.0001f, "", "0.0001"},
        {1e-5, "", "1E-05"},
        {1.5e15, "", "1.5E+15"},
        {std::numeric_limits<float>::quiet_NaN(), "F1", "NaN"},
    };
    for (const auto& [value, pattern, expected] : cases) EXPECT_EQ(formatNumber(value, pattern), expected) << pattern;
}

TEST(Format, CompositeTexts) {
    EXPECT_EQ(formatText("{1}/{0:#,##0} {1} {2}", 12000, std::string("金"), true), "金/12,000 金 True");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(formatText("{0:00}:{1,3}|{1,-3}|", 5, 7), "05:  7|7  |");
    // A placeholder without a value stays as text, and an inserted "{0}" is not filled in turn.
    EXPECT_EQ(formatText("{{0}} {0} {1} {x} {", "{0}"), "{0} {0} {1} {x} {");
}

// Unlike formatText, this gives no text at all when a placeholder cannot be filled.
TEST(Format, AWholeTextHasEveryPlaceholderFilled) {
    const std::array<FormatArgument, 2> values{"25", 3};
    EXPECT_EQ(tryFormatTextWith("{0}% for {1:00} turns {{x}}", values), "25% for 03 turns {x}");
    for (const char* bad : {"{2}", "{-1}", "{x}", "{0,x}", "{0", "{}", "}{0"}) {
        EXPECT_EQ(tryFormatTextWith(bad, values), std::nullopt) << bad;
    }
    EXPECT_EQ(tryFormatTextWith("0} {{0} {0}}", values), "0} {0} 25}") << "a lone closing brace is text";
}

TEST(Numbers, ConversionAndDivisionAreDefinedEverywhere) {
    EXPECT_EQ(toInt(-2.9f), -2);
    EXPECT_EQ(toInt(std::numeric_limits<double>::quiet_NaN()), 0);
    // This is one more than INT32_MAX; values out of range stop at the nearest limit.
    EXPECT_EQ(toInt(2147483648.0f), INT32_MAX);
    EXPECT_EQ(toInt(INT64_MIN), INT32_MIN);
    EXPECT_EQ(toLong(1e30), INT64_MAX);
    // A half goes to the even neighbour.
    EXPECT_EQ(roundToInt(2.5), 2);
    // Division rounds towards zero and the remainder keeps the dividend's sign, so -3 * 2 + -1
    // gives back -7.
    EXPECT_EQ(divide(-7, 2), -3);
    EXPECT_EQ(divide(7, 0), 0);
    // The true quotient does not fit in 64 bits, and the built-in division would be undefined.
    EXPECT_EQ(divide(INT64_MIN, -1), INT64_MIN);
    EXPECT_EQ(modulo(-7, 2), -1);
    EXPECT_EQ(modulo(7, 0), 0);
}

TEST(Numbers, ParsingNeedsTheWholeText) {
    EXPECT_EQ(tryParseInt(" +12\r\n"), 12);
    // The last is one past the int range: parsing rejects it, where toInt would stop at the limit.
    for (const auto* text : {"", "12a", "1.5", "+-1", "2147483648"}) EXPECT_FALSE(tryParseInt(text)) << text;
    // This is 2^53 + 1, which a double cannot hold, so the digits must not pass through one.
    EXPECT_EQ(tryParseWholePart("9007199254740993"), 9007199254740993);
    EXPECT_EQ(parseFloat("-1.5e2"), -150);
    EXPECT_TRUE(parseBool("True"));
    EXPECT_THROW(parseLong("1,000"), std::invalid_argument);
}

TEST(Strings, SplitKeepsEmptyPiecesAndReplaceDoesNotRescan) {
    EXPECT_THAT(split(",a,,b", ','), ElementsAre("", "a", "", "b"));
    // Each "a" is replaced once; scanning the inserted text again would never end.
    EXPECT_EQ(replaceAll("aba", "a", "aa"), "aabaa");
    EXPECT_EQ(trim(" \t"), "");
}

TEST(OrderedMap, KeepsInsertionOrderAndCopiesDeeply) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    // Setting an existing key keeps its place, whereas "a", erased and then made anew from zero by
    // the brackets, goes to the end.
    map.set("z", 4);
    EXPECT_FALSE(map.add("a", 9));
    map.erase("a");
    map["a"] += 5;
    auto copy = map;
    copy.at("m") = 0;
    EXPECT_THAT(map.keys(), ElementsAre("z", "m", "a"));
    EXPECT_THAT(map.values(), ElementsAre(4, 3, 5));
    EXPECT_THROW(map.at("q"), std::out_of_range);
}

TEST(OrderedMap, MayBeChangedDuringAWalk) {
    OrderedMap<int, std::string> map{{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}};
    std::string seen;
    for (auto& [key, value] : map) {
        // The value is still read below after its entry is erased or the map cleared, so it must
        // stay valid for that step. Key 2 is gone before its turn, and 6, added after the clear,
        // is not visited.
        if (key == 1) map.erase(1), map.erase(2), map.set(1, "again");
        if (key == 4) map.clear(), map.set(6, "new");
        seen += value;
    }
    EXPECT_EQ(seen, "acd");
}

TEST(Random, CoversItsRangeRepeatablyAndFollowsAScript) {
    Random first(7), second(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int draw = first.range(-2, 2);
        EXPECT_EQ(draw, second.range(-2, 2));
        seen.insert(draw);
    }
    // The upper bound is left out for integers.
    EXPECT_THAT(seen, ElementsAre(-2, -1, 0, 1));

    // Scripted values come before the source, even one set later. 500 is held to 100, the highest
    // that range(1, 101) may give; once the script is used up, the source answers with its low
    // bound, 3.
    first.script({42, 500, 0.25});
    first.setSource([](double low, double) { return low; });
    EXPECT_EQ(first.range(1, 101), 42);
    EXPECT_EQ(first.range(1, 101), 100);
    EXPECT_EQ(first.value(), 0.25f);
    EXPECT_EQ(first.range(3, 9), 3);
}

}  // namespace
}  // namespace engine
