#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "tools/converter/number_format.h"

namespace WorkbookToJson {

/// An error that a formula gives, as the sheet shows it: "#DIV/0!", "#VALUE!" and the like.
struct FormulaError {
    std::string code;
    bool operator==(const FormulaError&) const = default;
};

/// What a cell holds or a formula gives: nothing (an empty cell), a number, a text, a flag or an error.
using Value = std::variant<std::monostate, double, std::string, bool, FormulaError>;

/// A rectangle of cells of one sheet, counted from 0; a single cell has equal corners.
struct Area {
    size_t sheet = 0;
    uint32_t top = 0, left = 0, bottom = 0, right = 0;
    bool contains(size_t inSheet, uint32_t row, uint32_t column) const {
        return inSheet == sheet && row >= top && row <= bottom && column >= left && column <= right;
    }
};

/// A formula as a tree: constants, references, operators ("+", "&", "<=", "neg" for a minus sign before a value,
/// "%" after one) and functions by their upper-case names.
struct Expression {
    enum class Kind { Constant, Reference, Operator, Function, Missing };
    Kind kind = Kind::Constant;
    Value constant;
    Area area;
    /// Which corners of a reference stay when the formula is copied to another cell: bit 0 the top row, 1 the left
    /// column, 2 the bottom row, 3 the right column.
    uint8_t fixed = 0;
    std::string name;
    std::vector<Expression> operands;
    /// The levels of the tree from here down, which the readers bound so that calculating it never runs deep.
    uint16_t depth = 1;
};

/// The deepest tree of a formula that the converter calculates; sheets allow 64 levels of functions.
constexpr uint16_t MostFormulaDepth = 256;

/// The formula inside any parentheses around it: (A1:A3) names the area A1:A3.
inline const Expression& withoutParentheses(const Expression& formula) {
    const Expression* inside = &formula;
    while (inside->kind == Expression::Kind::Operator && inside->name == "()") inside = &inside->operands.at(0);
    return *inside;
}

/// A node over its operands, with their depth checked.
Expression formulaNode(Expression::Kind kind, std::string name, std::vector<Expression> operands);

/// A formula that the converter cannot calculate; the text says what it meets there.
struct Incalculable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A formula that reads its own result, through a ring of formulas of any length, which no spreadsheet program gives
/// a result either.
struct Ring : Incalculable {
    using Incalculable::Incalculable;
};

/// A formula that joins areas into one, with a comma inside parentheses, or takes the cells that two areas share,
/// with a space between them: neither is calculated.
inline Incalculable unionOfAreas() {
    return Incalculable(
        "it takes the union of areas (a comma between them inside parentheses), which the converter "
        "does not calculate");
}
inline Incalculable intersectionOfAreas() {
    return Incalculable(
        "it takes the intersection of areas (a space between them), which the converter does not "
        "calculate");
}

/// A formula that cannot even be read, with the formula as the file writes it.
struct Unreadable : Incalculable {
    Unreadable(std::string written, const std::string& why) : Incalculable(why), written(std::move(written)) {}
    std::string written;
};

/// Reads a formula as an .xlsx cell holds it, without its "=". `sheets` names the workbook's sheets, `sheet` is the one
/// the formula stands in. Throws `Incalculable`.
Expression parseFormula(std::string_view text, std::span<const std::string> sheets, size_t sheet);

/// Where an .xls formula stands, and the sheets that its references to other sheets name, by their number in the
/// workbook's list of references (none for a sheet of another workbook).
struct TokenPlace {
    size_t sheet = 0;
    uint32_t row = 0, column = 0;
    std::span<const std::optional<size_t>> referencedSheets;
    /// By the same number, the functions of add-ins that the reference's workbook names, from 1 on; empty for
    /// another workbook.
    std::span<const std::vector<std::string>> referencedFunctions;
    /// The workbook's defined names by their number from 1: the name of each that stands for a function, empty for
    /// any other.
    std::span<const std::string> definedFunctions;
};

/// Reads the tokens of an .xls formula, which make a program for a stack; references of a shared formula count from
/// the cell. Throws `Incalculable`.
Expression parseTokens(std::string_view tokens, const TokenPlace& place);

/// A reference whose corners are written the other way round (B3:B1) as the area from its top left corner (B1:B3),
/// as a sheet takes it.
Expression orderedCorners(Expression reference);

/// The formula copied from its first cell to one `rows` and `columns` further on, as a shared formula is.
Expression shifted(Expression formula, long rows, long columns);

/// The formula as a sheet shows it in its edit line, "=" included; `sheet` is the one it stands in.
std::string formulaText(const Expression& formula, std::span<const std::string> sheets, size_t sheet);

/// What a formula's result reads as in a table: a number by the cell's format, a flag as "True" or "False".
std::string shownValue(const Value& value, const NumberFormats& formats, size_t style);

/// The cells of a workbook that a formula reads, by sheet, row and column.
class CellValues {
public:
    virtual ~CellValues() = default;
    virtual Value value(size_t sheet, uint32_t row, uint32_t column) const = 0;
    /// The part of the area that holds cells, so that a whole column costs only its rows.
    virtual Area clip(const Area& area) const = 0;
    /// Where the workbook's days count from, which DATE gives its day in.
    virtual DayCount dayCount() const { return DayCount::From1900; }
};

/// The cell that a formula stands in, counted from 0.
struct CellPlace {
    uint32_t row = 0, column = 0;
};

/// Without a place, as for an array formula, an area where one value is wanted cannot be calculated.
Value evaluate(const Expression& formula, const CellValues& cells, std::optional<CellPlace> place = std::nullopt);

/// The values of the cells that formulas read, fetched by a reader from its file once it knows which those are.
class StoredCells : public CellValues {
public:
    /// `extents` gives each sheet's rows and columns.
    StoredCells(std::span<const Area> wanted, std::vector<std::pair<uint32_t, uint32_t>> extents,
                DayCount count = DayCount::From1900);

    bool wantsSheet(size_t sheet) const { return sheet < m_wanted.size() && m_anyWanted[sheet]; }
    bool wants(size_t sheet, uint32_t row, uint32_t column) const;
    void keep(size_t sheet, uint32_t row, uint32_t column, Value value);

    Value value(size_t sheet, uint32_t row, uint32_t column) const override;
    Area clip(const Area& area) const override;
    DayCount dayCount() const override { return m_count; }

private:
    void mark(const Area& inside);

    std::vector<std::pair<uint32_t, uint32_t>> m_extents;
    std::vector<std::vector<bool>> m_wanted;  // by sheet, a cell's row times the sheet's columns and its column
    std::vector<bool> m_anyWanted;
    std::vector<std::unordered_map<uint64_t, Value>> m_values;
    DayCount m_count;
};

/// A formula cell whose result the file does not vouch for.
struct PendingFormula {
    size_t sheet = 0;
    uint32_t row = 0, column = 0;
    size_t style = 0;
    /// Reads the formula, each time that it is needed, so that a workbook's many formulas are not all held as trees.
    /// Throws `Incalculable`.
    std::function<Expression()> read;
    /// The formula as its cell holds it, without its "=", which is quoted where it is refused; none where the cell
    /// holds none, as the cells of an .xls and those that share another's formula.
    std::shared_ptr<const std::string> written;
    /// Whether an .xls saved it with the result 0, which the office suite writes for a text it has not calculated.
    bool savedZero = false;
    /// Whether its writer calculated it, so that its saved 0 stands unless the formula gives a text.
    bool zeroUnlessText = false;
    /// An array formula takes an area where one value is wanted as the values of its cells, not as one cell of it.
    bool array = false;
};

/// The longest that the formulas of one workbook are calculated: 50,000 of them take about a second.
constexpr std::chrono::milliseconds MostCalculationTime{60'000};

/// The formulas of one workbook that must be calculated, each once, after every sheet has been read.
class PendingFormulas {
public:
    void add(PendingFormula formula);
    bool empty() const { return m_formulas.empty(); }
    /// Every area that the formulas read, for the reader to fetch.
    std::vector<Area> reads() const;
    /// Widens each sheet's rows and columns to take in the formulas' own cells, which the sheet does not hold yet.
    void reach(std::vector<std::pair<uint32_t, uint32_t>>& extents) const;

    /// Calculates each formula that is `needed`, and those that it reads, reading `stored` for every cell that is not
    /// one of them, and hands each result over. Throws, naming the sheet, the cell and the formula, for one that cannot
    /// be calculated, and for the one being calculated when the time `allowed` runs out.
    void calculate(const CellValues& stored, std::span<const std::string> sheets,
                   const std::function<bool(const PendingFormula&)>& needed,
                   const std::function<void(const PendingFormula&, const Value&)>& put,
                   std::chrono::milliseconds allowed = MostCalculationTime);

private:
    std::vector<PendingFormula> m_formulas;
    std::unordered_map<uint64_t, size_t> m_where;
};

}  // namespace WorkbookToJson
