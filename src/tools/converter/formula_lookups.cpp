// The functions that designers look values up with: VLOOKUP, HLOOKUP, MATCH, INDEX and CHOOSE, and COUNTIF and SUMIF,
// which count or add the cells that meet a condition. Where a sheet's answer
// depends on how it searches (wildcards, an approximate match in keys that are not sorted), the formula is not
// calculated, rather than given an answer that the sheet may not show.
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/formula_values.h"

namespace WorkbookToJson {

namespace {

/// A line of cells of an area: one of its columns (`across` false) or one of its rows.
class Line {
public:
    Line(const Arguments& arguments, const Area& area, bool across, uint32_t index)
        : m_arguments(arguments), m_area(area), m_across(across), m_index(index) {}

    uint32_t length() const {
        const Area filled = m_arguments.filled(m_area);
        if (filled.top > filled.bottom || filled.left > filled.right) return 0;
        return m_across ? filled.right - m_area.left + 1 : filled.bottom - m_area.top + 1;
    }
    Value at(uint32_t place) const {
        return m_across ? m_arguments.cell(m_area, m_index, place) : m_arguments.cell(m_area, place, m_index);
    }

private:
    const Arguments& m_arguments;
    Area m_area;
    bool m_across;
    uint32_t m_index;
};

// An error given where the area goes is the result, as in both programs.
Area areaOf(const Arguments& arguments, size_t index, std::string_view function) {
    const std::optional<Area> area = arguments.area(index);
    if (area) return *area;
    known(arguments.value(index));
    throw Incalculable(fmt::format("{} is given no area of cells to look in", function));
}

/// A place counted from 1 as the sheet takes it, whole.
double placeArgument(const Arguments& arguments, size_t index) {
    const Value given = known(arguments.value(index));
    return std::trunc(toNumber(given));
}

bool sameKind(const Value& key, const Value& cell) { return key.index() == cell.index(); }

/// The place (from 0) of the key in the line: equal, or with `order` 1 the last that is not greater in keys that
/// rise, with -1 the last that is not smaller in keys that fall. Cells of another kind than the key are passed over,
/// as the sheet passes them. An empty key is found nowhere, not in the row whose key cell is empty, and neither is an
/// error, as the second program finds it: where the office suite gives the error itself, the two agree on #N/A.
std::optional<uint32_t> find(const Line& line, const Value& key, int order, std::string_view function) {
    if (std::holds_alternative<std::monostate>(key) || std::holds_alternative<FormulaError>(key)) return std::nullopt;
    if (order == 0 && std::holds_alternative<std::string>(key) &&
        std::get<std::string>(key).find_first_of("*?~") != std::string::npos)
        throw Incalculable(fmt::format("{} looks up a text with wildcards", function));
    std::optional<uint32_t> found;
    std::optional<Value> previous;
    for (uint32_t place = 0, length = line.length(); place < length; ++place) {
        const Value cell = line.at(place);
        if (!sameKind(key, cell)) continue;
        if (order == 0) {
            if (equalValues(cell, key)) return place;
            continue;
        }
        if (previous && compareValues(cell, *previous) * order < 0)
            throw Incalculable(fmt::format("{} looks up the nearest value in cells that are not sorted", function));
        previous = cell;
        if (compareValues(cell, key) * order <= 0) found = place;
    }
    return found;
}

/// VLOOKUP and HLOOKUP: the key in the first column (row) of the area, the value in its column (row) given.
Value lookUp(const Arguments& arguments, bool across, std::string_view function) {
    const Value key = arguments.value(0);
    const Area area = areaOf(arguments, 1, function);
    const double offset = placeArgument(arguments, 2);
    const double width = across ? double(area.bottom - area.top + 1) : double(area.right - area.left + 1);
    if (offset < 1 || offset > double(INT32_MAX)) throw errorValue("#VALUE!");
    if (offset > width) throw errorValue("#REF!");
    const bool nearest = !arguments.given(3) || toFlag(known(arguments.value(3)));
    const std::optional<uint32_t> place = find(Line(arguments, area, across, 0), key, nearest ? 1 : 0, function);
    if (!place) throw errorValue("#N/A");
    // It gives the value found, not its cell: an empty one is 0, which COUNT counts.
    const uint32_t other = uint32_t(offset) - 1;
    const Value found = across ? arguments.cell(area, other, *place) : arguments.cell(area, *place, other);
    return std::holds_alternative<std::monostate>(found) ? Value(0.0) : found;
}

/// The condition of COUNTIF and SUMIF: a value, or a text of a comparison and a value (">1", "<>Sword").
struct Condition {
    std::string op = "=";
    Value operand;
    /// The text of a number written as a text ("5", "=5"), which a cell holding that text also meets.
    std::optional<std::string> written;
    /// "", "=" and "<>" alone: an empty cell or text, or any other.
    bool blank = false;
    /// Whether "=" or "<>" is written before a text, which then meets a letter beyond ASCII only in its own case, as
    /// in the second program; the office suite folds those of its own tables, older than the Unicode library's, so
    /// that the two agree only where a letter meets itself alone ("=ƀ" does not meet "Ƀ" in either).
    bool equalityWritten = false;

    // A flag is 1 or 0 to a comparison with a number. ">" and ">=" alone meet every text but the empty one, "<" and
    // "<=" alone nothing, as in both programs.
    bool metBy(const Value& cell) const {
        if (op == "<>") return !equals(cell);
        if (op == "=") return equals(cell);
        if (const auto* text = std::get_if<std::string>(&operand); text && text->empty())
            return op.starts_with('>') && std::holds_alternative<std::string>(cell) &&
                   !std::get<std::string>(cell).empty();
        const bool flagAsNumber = std::holds_alternative<bool>(cell) && std::holds_alternative<double>(operand);
        if (!sameKind(cell, operand) && !flagAsNumber) return false;
        const int order = compareValues(cell, operand);
        if (op == "<") return order < 0;
        if (op == "<=") return order <= 0;
        if (op == ">") return order > 0;
        return order >= 0;
    }

private:
    // An empty cell given as the condition meets nothing.
    bool equals(const Value& cell) const {
        const auto* text = std::get_if<std::string>(&cell);
        if (blank) return std::holds_alternative<std::monostate>(cell) || (text && text->empty());
        if (text && written && engine::equalsIgnoringCase(*text, *written)) return true;
        if (const auto* wanted = std::get_if<std::string>(&operand))
            return text && (equalityWritten ? engine::equalsIgnoringCase(*text, *wanted)
                                            : sameTextsInCondition(*text, *wanted));
        return !std::holds_alternative<std::monostate>(operand) && sameKind(cell, operand) &&
               equalValues(cell, operand);
    }
};

// A sheet matches texts with wildcards and texts of flags in ways of its own; those are not calculated.
Condition conditionOf(const Value& given, std::string_view function) {
    const auto* text = std::get_if<std::string>(&given);
    if (!text) return {"=", given};
    Condition condition;
    std::string_view rest = *text;
    for (const std::string_view op : {"<>", "<=", ">=", "<", ">", "="})
        if (rest.starts_with(op)) {
            condition.op = op;
            condition.equalityWritten = op == "=" || op == "<>";
            rest.remove_prefix(op.size());
            break;
        }
    condition.blank = rest.empty() && (condition.op == "=" || condition.op == "<>");
    if (condition.blank) return condition;
    if (const std::optional<double> number = numberInText(rest)) {
        condition.operand = *number;
        condition.written = std::string(rest);
    } else {
        condition.operand = std::string(rest);
    }
    const std::string upper = engine::toUpper(std::string(rest));
    if (rest.find_first_of("*?~") != rest.npos || upper == "TRUE" || upper == "FALSE")
        throw Incalculable(
            fmt::format("{} is given the condition \"{}\", which the converter does not calculate", function, *text));
    return condition;
}

/// Each cell of the area that meets the condition, with the cell at its place in the area of `valuesAt`. Gives how
/// many cells were looked at: those further on are empty, and are met by a condition that empty cells meet. An area
/// of values of another size than the area is a wrong value, as the second program takes it, where the office suite
/// reads the values from the same corner over the area's size: where that meets an error, both give #VALUE!.
template <class Take>
uint64_t eachMet(const Arguments& arguments, std::string_view function, size_t valuesAt, Take take) {
    const Area area = areaOf(arguments, 0, function);
    const Area values = arguments.given(valuesAt) ? areaOf(arguments, valuesAt, function) : area;
    // An error given as the condition is the result before the sizes are, in both programs.
    const Condition condition = conditionOf(known(arguments.value(1)), function);
    if (values.bottom - values.top != area.bottom - area.top || values.right - values.left != area.right - area.left)
        throw errorValue("#VALUE!");
    const Area filled = arguments.filled(area), filledValues = arguments.filled(values);
    const auto reach = [](uint32_t filledEnd, uint32_t filledStart, uint32_t start) -> int64_t {
        return filledStart <= filledEnd ? int64_t(filledEnd) - start + 1 : 0;
    };
    const bool emptyMeets = condition.metBy(Value());
    const int64_t rows = std::max(reach(filled.bottom, filled.top, area.top),
                                  emptyMeets ? reach(filledValues.bottom, filledValues.top, values.top) : 0);
    const int64_t columns = std::max(reach(filled.right, filled.left, area.left),
                                     emptyMeets ? reach(filledValues.right, filledValues.left, values.left) : 0);
    for (uint32_t row = 0; row < rows; ++row)
        for (uint32_t column = 0; column < columns; ++column)
            if (condition.metBy(arguments.cell(area, row, column))) take(arguments.cell(values, row, column));
    const uint64_t cells = uint64_t(area.bottom - area.top + 1) * (area.right - area.left + 1);
    return emptyMeets ? cells - uint64_t(rows) * uint64_t(columns) : 0;
}

}  // namespace

// The empty cells past the filled part of the area are counted too where they meet the condition:
// COUNTIF(A1:A20,"<>5") is 20 over 10 filled rows.
Value countWhere(const Arguments& arguments) {
    double met = 0;
    const uint64_t further = eachMet(arguments, "COUNTIF", 2, [&](const Value&) { ++met; });
    return met + double(further);
}

// Only the numbers among the cells to add count; cells to add written as an empty argument are a wrong value.
Value sumWhere(const Arguments& arguments) {
    if (arguments.count() == 3 && !arguments.given(2)) throw errorValue("#VALUE!");
    double total = 0;
    eachMet(arguments, "SUMIF", 2, [&](const Value& value) {
        if (const auto* error = std::get_if<FormulaError>(&value)) throw *error;
        if (const auto* number = std::get_if<double>(&value)) total += *number;
    });
    return total;
}

Value lookUpInColumn(const Arguments& arguments) { return lookUp(arguments, false, "VLOOKUP"); }
Value lookUpInRow(const Arguments& arguments) { return lookUp(arguments, true, "HLOOKUP"); }

// MATCH looks in one row or one column; its place counts from 1.
Value placeOf(const Arguments& arguments) {
    const Value key = arguments.value(0);
    const Area area = areaOf(arguments, 1, "MATCH");
    if (area.top != area.bottom && area.left != area.right) throw errorValue("#N/A");
    const double order = arguments.given(2) ? toNumber(known(arguments.value(2))) : 1;
    const int sign = order > 0 ? 1 : order < 0 ? -1 : 0;
    const std::optional<uint32_t> place = find(Line(arguments, area, area.top == area.bottom, 0), key, sign, "MATCH");
    if (!place) throw errorValue("#N/A");
    return double(*place + 1);
}

// INDEX of one row or column takes a single place along it; a place of 0 stands for a whole row or column, of which
// a formula takes the cell across its own, as it takes one of an area.
Value valueAt(const Arguments& arguments) {
    const Area area = areaOf(arguments, 0, "INDEX");
    // The fourth argument picks one of the areas given: there is one, as a union of areas is not calculated, and
    // both programs give #REF! for the second.
    if (arguments.count() == 4 && placeArgument(arguments, 3) != 1) throw errorValue("#REF!");
    const uint32_t rows = area.bottom - area.top + 1, columns = area.right - area.left + 1;
    double row = placeArgument(arguments, 1);
    double column = arguments.given(2) ? placeArgument(arguments, 2) : 0;
    if (!arguments.given(2) && rows == 1) std::swap(row, column);
    if (row == 0 && rows == 1) row = 1;
    if (column == 0 && columns == 1) column = 1;
    if (row < 0 || column < 0) throw errorValue("#VALUE!");
    if (row > rows || column > columns) throw errorValue("#REF!");
    if (row != 0 && column != 0) return arguments.cell(area, uint32_t(row) - 1, uint32_t(column) - 1);
    if (!arguments.place()) throw Incalculable("INDEX gives a whole row or column of its area");
    Area whole = area;
    if (row != 0) whole.top = whole.bottom = area.top + uint32_t(row) - 1;
    if (column != 0) whole.left = whole.right = area.left + uint32_t(column) - 1;
    const std::optional<CellPlace> across = cellAcross(whole, *arguments.place());
    if (!across) throw errorValue("#VALUE!");
    return arguments.cell(area, across->row - area.top, across->column - area.left);
}

std::optional<size_t> chosenByChoose(const Arguments& arguments) {
    const double place = placeArgument(arguments, 0);
    if (place < 1 || place >= double(arguments.count())) throw errorValue("#VALUE!");
    return size_t(place);
}

Value picked(const Arguments& arguments) { return arguments.value(*chosenByChoose(arguments)); }

}  // namespace WorkbookToJson
