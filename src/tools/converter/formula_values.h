#pragma once

// What the evaluator and its functions share: the values' conversions and the arguments of a function.

#include <functional>

#include "tools/converter/formula.h"

namespace WorkbookToJson {

/// Errors travel as exceptions: whatever meets one gives it as its own result, save the few functions that test for
/// them.
inline FormulaError errorValue(std::string_view code) { return FormulaError{std::string(code)}; }

/// A number as arithmetic takes it: an empty cell is 0, a flag 1 or 0, a text that reads as a number that number.
double toNumber(const Value& value);
/// The number that a text reads as in arithmetic, as the spreadsheet programs read it; none for any other text.
std::optional<double> numberInText(std::string_view text);
/// A text as & takes it: a number in its general form, a flag as TRUE or FALSE.
std::string toText(const Value& value);
bool toFlag(const Value& value);
/// The text in lower or upper case, letters of every script: "É" as "é".
std::string lowerCase(const std::string& text);
std::string upperCase(const std::string& text);
/// The text with its case folded, as comparisons take it: letters of every script, "ß" as "ss", "ς" as "σ".
std::string foldedCase(const std::string& text);
/// Whether two texts are equal without their case, and the order in which they come: below 0, 0 or above 0.
bool sameTexts(const std::string& left, const std::string& right);
/// Whether a text meets the text of a condition of COUNTIF or SUMIF, without its case letter by letter.
bool sameTextsInCondition(const std::string& left, const std::string& right);
int orderOfTexts(const std::string& left, const std::string& right);
/// The order in which comparisons put two values: below 0, 0 or above 0. Texts compare without their case.
int compareValues(Value left, Value right);
/// Whether `=` holds between two values: as their order, but two texts that the order holds level are equal only where
/// their case folds alike ("あ" is not "ア").
bool equalValues(const Value& left, const Value& right);
/// A power, or #NUM! where it is no number or too small to hold.
double raised(double base, double exponent);
/// The value, unless it is an error, which then is the result.
Value known(Value value);
/// A cell of the formats holds at most 32,767 characters. Both spreadsheet programs calculate a longer text all the
/// same, so a formula that makes one is not calculated rather than given an error.
Incalculable textTooLong();
std::string checkedText(std::string text);

/// While it lives, texts read as days in the given count, the workbook's own.
class TextDaysOf {
public:
    explicit TextDaysOf(DayCount count);
    ~TextDaysOf();
    TextDaysOf(const TextDaysOf&) = delete;
    TextDaysOf& operator=(const TextDaysOf&) = delete;

private:
    DayCount m_outer;
};

/// The arguments of a function call, each evaluated when the function asks for it.
class Arguments {
public:
    using Visit = std::function<void(const Value& value, bool inArea)>;
    Arguments(const Expression& call, std::function<Value(const Expression&)> scalar,
              std::function<void(const Expression&, const Visit&)> each, const CellValues& cells,
              std::optional<CellPlace> place)
        : m_call(call), m_scalar(std::move(scalar)), m_each(std::move(each)), m_cells(cells), m_place(place) {}

    size_t count() const { return m_call.operands.size(); }
    bool given(size_t index) const {
        return index < count() && m_call.operands[index].kind != Expression::Kind::Missing;
    }
    /// The argument as one value; a missing one is empty.
    Value value(size_t index) const { return given(index) ? m_scalar(m_call.operands[index]) : Value(); }
    /// Each value of the argument: the cells of an area, or the argument's one value.
    void each(size_t index, const Visit& visit) const {
        if (given(index)) m_each(m_call.operands[index], visit);
    }
    void eachOfAll(const Visit& visit) const {
        for (size_t index = 0; index < count(); ++index) each(index, visit);
    }

    /// The argument as the area that it names, in parentheses too, for the functions that look a value up in one; none
    /// for any other.
    std::optional<Area> area(size_t index) const {
        if (!given(index)) return std::nullopt;
        const Expression& operand = withoutParentheses(m_call.operands[index]);
        if (operand.kind != Expression::Kind::Reference) return std::nullopt;
        return operand.area;
    }
    /// The cells of an area that hold anything, so that a whole column is searched only as far as its rows go.
    Area filled(const Area& area) const { return m_cells.clip(area); }
    DayCount dayCount() const { return m_cells.dayCount(); }
    /// The cell that the formula stands in; none in an array formula.
    std::optional<CellPlace> place() const { return m_place; }
    /// A cell of an area, counted from its top left corner.
    Value cell(const Area& area, uint32_t row, uint32_t column) const {
        return m_cells.value(area.sheet, area.top + row, area.left + column);
    }

private:
    const Expression& m_call;
    std::function<Value(const Expression&)> m_scalar;
    std::function<void(const Expression&, const Visit&)> m_each;
    const CellValues& m_cells;
    std::optional<CellPlace> m_place;
};

using FunctionBody = Value (*)(const Arguments&);

/// Where one value is wanted, an area gives its cell in the formula's own row (of an area of several rows) and column
/// (of several columns); none where the area has no cell there.
std::optional<CellPlace> cellAcross(const Area& area, CellPlace place);

// The functions that look a value up in an area or pick one by its place.
Value lookUpInColumn(const Arguments& arguments);
Value lookUpInRow(const Arguments& arguments);
Value placeOf(const Arguments& arguments);
Value valueAt(const Arguments& arguments);
Value picked(const Arguments& arguments);
Value countWhere(const Arguments& arguments);
Value sumWhere(const Arguments& arguments);

/// IF, CHOOSE and IFERROR give one of their arguments as it stands: a reference that they give is taken as a reference,
/// so SUM(IF(…,A1)) passes over a text in A1. This says which argument; none where the result is the function's own.
using ChosenArgument = std::optional<size_t> (*)(const Arguments&);
std::optional<size_t> chosenByIf(const Arguments& arguments);
std::optional<size_t> chosenByChoose(const Arguments& arguments);
std::optional<size_t> chosenByIferror(const Arguments& arguments);

/// The function of that upper-case name, with the least and the most arguments that it takes; none for a function
/// that the converter does not calculate.
struct KnownFunction {
    FunctionBody body;
    size_t least, most;
    ChosenArgument chosen = nullptr;
};
const KnownFunction* functionNamed(std::string_view name);

}  // namespace WorkbookToJson
