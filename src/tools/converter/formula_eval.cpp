// Calculating formulas: the operators and the order in which a workbook's formulas are calculated.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <regex>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/formula_cell.h"
#include "tools/converter/formula_values.h"
#include "tools/converter/number_format.h"

namespace WorkbookToJson {
namespace {

// A crafted workbook could make its formulas read every cell of a sheet again and again.
constexpr size_t MostCellsRead = 200'000'000, MostRowsWanted = 20'000'000;

std::runtime_error tooManyCells() {
    return std::runtime_error(
        "its formulas read more cells than the converter calculates; open it in a spreadsheet program and save it as "
        ".xlsx, which keeps the result of every formula");
}

/// When the calculation of the workbook on this thread must end, if it must; the clock is read every few thousand
/// steps.
struct RunLimit {
    std::optional<std::chrono::steady_clock::time_point> end;
    std::chrono::milliseconds allowed{};
    uint32_t steps = 0;
};
thread_local RunLimit runLimit;

/// A step of the calculation: a part of a formula or a cell that it reads.
void step() {
    if (!runLimit.end || ++runLimit.steps % 4096 != 0 || std::chrono::steady_clock::now() < *runLimit.end) return;
    throw Incalculable(
        fmt::format("the workbook's formulas took more than the {} seconds that the converter gives "
                    "them, and this one was being calculated",
                    runLimit.allowed.count() / 1000.0));
}

uint64_t cellKey(size_t sheet, uint32_t row, uint32_t column) {
    return uint64_t(sheet) << 34 | uint64_t(row) << 14 | column;
}

double checked(double result) {
    if (!std::isfinite(result)) throw errorValue("#NUM!");
    return result;
}

}  // namespace

std::optional<CellPlace> cellAcross(const Area& area, CellPlace place) {
    const CellPlace at{area.top == area.bottom ? area.top : place.row,
                       area.left == area.right ? area.left : place.column};
    if (!area.contains(area.sheet, at.row, at.column)) return std::nullopt;
    return at;
}

// A power too small to hold is no number to the office suite, as one too large is: 0.5^2000 is #NUM!.
double raised(double base, double exponent) {
    if (base == 0 && exponent == 0) throw errorValue("#NUM!");
    const double result = std::pow(base, exponent);
    if (!std::isfinite(result) || (result == 0 && base != 0)) throw errorValue("#NUM!");
    return result;
}

Value known(Value value) {
    if (const auto* error = std::get_if<FormulaError>(&value)) throw *error;
    return value;
}

namespace {

/// A number too large for the sheet is what it calls a wrong number.
Value finite(Value value) {
    if (const auto* number = std::get_if<double>(&value); number && !std::isfinite(*number)) throw errorValue("#NUM!");
    return value;
}

/// A number and a flag of the same worth are never equal: DATE(1900,1,1)=TRUE is FALSE in both programs, and 1<=TRUE
/// TRUE, so the number comes first.
int orderOf(const Value& left, const Value& right) {
    const int order = compareValues(left, right);
    if (order != 0) return order;
    const auto numberAndFlag = [](const Value& number, const Value& flag) {
        return std::holds_alternative<double>(number) && std::holds_alternative<bool>(flag);
    };
    return numberAndFlag(left, right) ? -1 : numberAndFlag(right, left) ? 1 : 0;
}

Value comparison(std::string_view op, const Value& left, const Value& right) {
    const int order = orderOf(left, right);
    if (op == "=") return order == 0 && equalValues(left, right);
    if (op == "<>") return order != 0 || !equalValues(left, right);
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    return order >= 0;
}

Value arithmetic(std::string_view op, double left, double right) {
    if (op == "+") return left + right;
    if (op == "-") return left - right;
    if (op == "*") return checked(left * right);
    if (op == "/") {
        if (right == 0) throw errorValue("#DIV/0!");
        return checked(left / right);
    }
    return raised(left, right);
}

class Evaluator {
public:
    Evaluator(const CellValues& cells, std::optional<CellPlace> place) : m_cells(cells), m_place(place) {}

    Value value(const Expression& formula) const {
        try {
            return unguarded(formula);
        } catch (const FormulaError& error) {
            return error;
        }
    }

    // INDEX gives a cell of its area, which functions of many values take as they take a reference, and IF and
    // CHOOSE the argument that they choose as it stands.
    void each(const Expression& formula, const Arguments::Visit& visit) const {
        if (formula.kind == Expression::Kind::Function && formula.name == "INDEX") return visit(value(formula), true);
        if (const KnownFunction* function = callOf(formula); function && function->chosen) {
            try {
                if (const std::optional<size_t> chosen = function->chosen(argumentsOf(formula)))
                    return each(formula.operands[*chosen], visit);
            } catch (const FormulaError& error) {
                return visit(error, false);
            }
        }
        const Expression& inside = withoutParentheses(formula);
        if (inside.kind != Expression::Kind::Reference) return visit(value(formula), false);
        const Area area = m_cells.clip(inside.area);
        for (uint32_t row = area.top; row <= area.bottom && area.top <= area.bottom; ++row)
            for (uint32_t column = area.left; column <= area.right; ++column)
                visit(m_cells.value(area.sheet, row, column), true);
    }

private:
    Value unguarded(const Expression& formula) const {
        step();
        switch (formula.kind) {
            case Expression::Kind::Constant: return finite(formula.constant);
            case Expression::Kind::Missing: return {};
            case Expression::Kind::Reference: return cell(formula.area);
            case Expression::Kind::Function: return finite(call(formula));
            case Expression::Kind::Operator: return finite(operation(formula));
        }
        return {};
    }

    // Where the area has no cell across the formula's own, the sheet calls it a wrong value.
    Value cell(const Area& area) const {
        CellPlace at{area.top, area.left};
        if (area.top != area.bottom || area.left != area.right) {
            if (!m_place) throw Incalculable("an array formula reads an area where one value is wanted");
            const std::optional<CellPlace> across = cellAcross(area, *m_place);
            if (!across) throw errorValue("#VALUE!");
            at = *across;
        }
        return known(finite(m_cells.value(area.sheet, at.row, at.column)));
    }

    Value operation(const Expression& formula) const {
        const std::string& op = formula.name;
        Value left = unguarded(formula.operands.at(0));
        if (op == "()") return left;
        if (op == "neg") return -toNumber(left);
        if (op == "%") return toNumber(left) / 100;
        if (op == "&") return checkedText(toText(left) + toText(unguarded(formula.operands.at(1))));
        if (op.find_first_of("<=>") != std::string::npos)
            return comparison(op, known(left), known(unguarded(formula.operands.at(1))));
        // The left side is a number, or a wrong value, before the right one is looked at.
        const double number = toNumber(left);
        return arithmetic(op, number, toNumber(unguarded(formula.operands.at(1))));
    }

    /// The function that the formula calls with as many arguments as it takes; none for anything else.
    static const KnownFunction* callOf(const Expression& formula) {
        if (formula.kind != Expression::Kind::Function) return nullptr;
        const KnownFunction* function = functionNamed(formula.name);
        const size_t count = formula.operands.size();
        return function && count >= function->least && count <= function->most ? function : nullptr;
    }

    Arguments argumentsOf(const Expression& formula) const {
        return Arguments(
            formula, [this](const Expression& operand) { return value(operand); },
            [this](const Expression& operand, const Arguments::Visit& visit) { each(operand, visit); }, m_cells,
            m_place);
    }

    Value call(const Expression& formula) const {
        const KnownFunction* function = callOf(formula);
        if (!functionNamed(formula.name))
            throw Incalculable(fmt::format("the converter does not calculate the function {}", formula.name));
        if (!function)
            throw Incalculable(fmt::format("{} is given {} arguments", formula.name, formula.operands.size()));
        const Value result = function->body(argumentsOf(formula));
        if (const auto* error = std::get_if<FormulaError>(&result)) throw *error;
        return result;
    }

    const CellValues& m_cells;
    std::optional<CellPlace> m_place;
};

void collectAreas(const Expression& formula, std::vector<Area>& areas) {
    if (formula.kind == Expression::Kind::Reference) areas.push_back(formula.area);
    for (const Expression& operand : formula.operands) collectAreas(operand, areas);
}

// One that cannot be read reads nothing; calculating it says why.
std::optional<Expression> readIfItCanBe(const PendingFormula& pending) {
    try {
        return pending.read();
    } catch (const Incalculable&) {
        return std::nullopt;
    }
}

/// A formula that reads another, which reads another, goes deeper each time. Past this many the deepest is calculated
/// first, on its own, so that a long chain, as a running total makes, never runs out of stack.
constexpr size_t MostChain = 200;

struct Deeper {
    size_t index;
};

/// A formula that gives an empty cell's value holds 0 for the formulas that read its cell, as both programs take it
/// (ISBLANK is FALSE there, LEN 1), but for one that IFERROR gives: that stays empty, which ="" meets and ISNUMBER
/// does not, in both.
Value heldInCell(const Expression& formula, Value result) {
    const Expression& outer = withoutParentheses(formula);
    const bool givenByIferror = outer.kind == Expression::Kind::Function && outer.name == "IFERROR";
    return std::holds_alternative<std::monostate>(result) && !givenByIferror ? Value(0.0) : result;
}

Value resultOf(const PendingFormula& pending, const CellValues& cells, std::span<const std::string> sheets) {
    std::optional<Expression> formula;
    try {
        formula = pending.read();
        Value result = heldInCell(
            *formula, evaluate(*formula, cells,
                               pending.array ? std::nullopt : std::optional(CellPlace{pending.row, pending.column})));
        // A calculated sheet's 0 was a text not yet calculated only where the formula gives one.
        if (pending.zeroUnlessText && !std::holds_alternative<std::string>(result)) return 0.0;
        return result;
    } catch (const Incalculable& problem) {
        const auto* unreadable = dynamic_cast<const Unreadable*>(&problem);
        const std::string written = pending.written ? "=" + *pending.written
                                    : formula       ? formulaText(*formula, sheets, pending.sheet)
                                    : unreadable    ? unreadable->written
                                                    : std::string();
        throw incalculableFormula(pending, sheets[pending.sheet], written, problem);
    }
}

/// The workbook's cells as the formulas see them: a pending formula's cell gives its result, calculated on first need.
class Calculation : public CellValues {
public:
    Calculation(std::span<const PendingFormula> formulas, const std::unordered_map<uint64_t, size_t>& where,
                const CellValues& stored, std::span<const std::string> sheets)
        : m_formulas(formulas),
          m_where(where),
          m_stored(stored),
          m_sheets(sheets),
          m_states(formulas.size(), State::Waiting),
          m_results(formulas.size()) {}

    Value value(size_t sheet, uint32_t row, uint32_t column) const override {
        if (++m_read > MostCellsRead) throw tooManyCells();
        step();
        const auto pending = m_where.find(cellKey(sheet, row, column));
        return pending == m_where.end() ? m_stored.value(sheet, row, column) : calculated(pending->second);
    }
    Area clip(const Area& area) const override { return m_stored.clip(area); }
    DayCount dayCount() const override { return m_stored.dayCount(); }

    /// Past a deep chain the formulas of the chain wait, still marked as being calculated, while its deepest is
    /// calculated on its own; then the chain is calculated again from its first. A formula that reads one of those
    /// waiting reads its own result, as it would in one long calculation, however long the ring.
    Value result(size_t index) const {
        struct Waiting {
            size_t first;
            std::vector<size_t> chain;
        };
        for (std::vector<Waiting> toCalculate{{index, {}}}; !toCalculate.empty();) {
            try {
                calculated(toCalculate.back().first);
                toCalculate.pop_back();
                if (!toCalculate.empty())
                    for (const size_t waiting : toCalculate.back().chain) m_states[waiting] = State::Waiting;
            } catch (const Deeper& deeper) {
                toCalculate.back().chain = std::exchange(m_chain, {});
                toCalculate.push_back({deeper.index, {}});
            }
        }
        return m_results[index];
    }

private:
    enum class State { Waiting, Calculating, Done };

    Value calculated(size_t index) const {
        if (m_states[index] == State::Done) return m_results[index];
        const PendingFormula& pending = m_formulas[index];
        if (m_states[index] == State::Calculating)
            throw Ring(fmt::format("it reads its own result, through cell {} of sheet {}",
                                   cellName(pending.row, pending.column), m_sheets[pending.sheet]));
        if (m_chain.size() >= MostChain) throw Deeper{index};
        m_states[index] = State::Calculating;
        m_chain.push_back(index);
        m_results[index] = resultOf(pending, *this, m_sheets);
        m_states[index] = State::Done;
        m_chain.pop_back();
        return m_results[index];
    }

    std::span<const PendingFormula> m_formulas;
    const std::unordered_map<uint64_t, size_t>& m_where;
    const CellValues& m_stored;
    std::span<const std::string> m_sheets;
    // A calculation changes these as formulas read cells, which the evaluator asks for as a constant source.
    mutable std::vector<State> m_states;
    mutable std::vector<Value> m_results;
    mutable std::vector<size_t> m_chain;  // the formulas being calculated, each reading the next
    mutable size_t m_read = 0;
};

}  // namespace

Incalculable textTooLong() {
    return Incalculable("it makes a text of more than 32,767 characters, which no cell of the formats holds");
}

std::string checkedText(std::string text) {
    constexpr size_t MostCharacters = 32767;
    const auto characters = std::ranges::count_if(text, [](char byte) { return (uint8_t(byte) & 0xC0) != 0x80; });
    if (size_t(characters) > MostCharacters) throw textTooLong();
    return text;
}

Value evaluate(const Expression& formula, const CellValues& cells, std::optional<CellPlace> place) {
    const TextDaysOf days(cells.dayCount());
    return Evaluator(cells, place).value(formula);
}

// An empty result, as a reference to an empty cell gives, shows as 0.
std::string shownValue(const Value& value, const NumberFormats& formats, size_t style) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* flag = std::get_if<bool>(&value)) return engine::toText(*flag);
    if (const auto* error = std::get_if<FormulaError>(&value)) return error->code;
    const auto* number = std::get_if<double>(&value);
    return formats.text(number ? *number : 0, style);
}

StoredCells::StoredCells(std::span<const Area> wanted, std::vector<std::pair<uint32_t, uint32_t>> extents,
                         DayCount count)
    : m_extents(std::move(extents)),
      m_wanted(m_extents.size()),
      m_anyWanted(m_extents.size()),
      m_values(m_extents.size()),
      m_count(count) {
    std::vector<std::tuple<size_t, uint32_t, uint32_t, uint32_t, uint32_t>> areas;
    for (const Area& area : wanted) {
        const Area inside = clip(area);
        if (inside.sheet < m_extents.size() && inside.top <= inside.bottom && inside.left <= inside.right)
            areas.emplace_back(inside.sheet, inside.top, inside.left, inside.bottom, inside.right);
    }
    std::ranges::sort(areas);
    areas.erase(std::unique(areas.begin(), areas.end()), areas.end());
    size_t rows = 0;
    for (const auto& [sheet, top, left, bottom, right] : areas) {
        rows += bottom - top + 1;
        if (rows > MostRowsWanted) throw tooManyCells();
        mark({sheet, top, left, bottom, right});
    }
}

void StoredCells::mark(const Area& inside) {
    const uint32_t width = m_extents[inside.sheet].second;
    std::vector<bool>& cells = m_wanted[inside.sheet];
    cells.resize(size_t(m_extents[inside.sheet].first) * width);
    m_anyWanted[inside.sheet] = true;
    for (uint32_t row = inside.top; row <= inside.bottom; ++row)
        std::fill_n(cells.begin() + long(size_t(row) * width + inside.left), inside.right - inside.left + 1, true);
}

bool StoredCells::wants(size_t sheet, uint32_t row, uint32_t column) const {
    if (!wantsSheet(sheet) || row >= m_extents[sheet].first || column >= m_extents[sheet].second) return false;
    return m_wanted[sheet][size_t(row) * m_extents[sheet].second + column];
}

void StoredCells::keep(size_t sheet, uint32_t row, uint32_t column, Value value) {
    if (wants(sheet, row, column)) m_values[sheet][cellKey(0, row, column)] = std::move(value);
}

Value StoredCells::value(size_t sheet, uint32_t row, uint32_t column) const {
    if (sheet >= m_values.size()) return {};
    const auto found = m_values[sheet].find(cellKey(0, row, column));
    return found == m_values[sheet].end() ? Value() : found->second;
}

// Beyond the last row or column that holds a cell, every cell is empty.
Area StoredCells::clip(const Area& area) const {
    if (area.sheet >= m_extents.size()) return {area.sheet, 1, 1, 0, 0};
    const auto [rows, columns] = m_extents[area.sheet];
    Area inside = area;
    inside.bottom = std::min(area.bottom, rows == 0 ? 0 : rows - 1);
    inside.right = std::min(area.right, columns == 0 ? 0 : columns - 1);
    if (rows == 0 || columns == 0) inside.top = inside.bottom + 1;
    return inside;
}

void PendingFormulas::add(PendingFormula formula) {
    m_where[cellKey(formula.sheet, formula.row, formula.column)] = m_formulas.size();
    m_formulas.push_back(std::move(formula));
}

std::vector<Area> PendingFormulas::reads() const {
    std::vector<Area> areas;
    for (const PendingFormula& pending : m_formulas)
        if (const std::optional<Expression> formula = readIfItCanBe(pending)) collectAreas(*formula, areas);
    return areas;
}

void PendingFormulas::reach(std::vector<std::pair<uint32_t, uint32_t>>& extents) const {
    for (const PendingFormula& pending : m_formulas) {
        if (pending.sheet >= extents.size()) extents.resize(pending.sheet + 1);
        auto& [rows, columns] = extents[pending.sheet];
        rows = std::max(rows, pending.row + 1);
        columns = std::max(columns, pending.column + 1);
    }
}

void PendingFormulas::calculate(const CellValues& stored, std::span<const std::string> sheets,
                                const std::function<bool(const PendingFormula&)>& needed,
                                const std::function<void(const PendingFormula&, const Value&)>& put,
                                std::chrono::milliseconds allowed) {
    struct Limited {
        explicit Limited(std::chrono::milliseconds allowed) {
            runLimit = {std::chrono::steady_clock::now() + allowed, allowed};
        }
        ~Limited() { runLimit = {}; }
    } limited(allowed);
    Calculation calculation(m_formulas, m_where, stored, sheets);
    for (size_t index = 0; index < m_formulas.size(); ++index)
        if (needed(m_formulas[index])) put(m_formulas[index], calculation.result(index));
}

}  // namespace WorkbookToJson
