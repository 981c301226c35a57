// Formulas as text, as an .xlsx cell holds them and as a sheet's edit line shows them.
#include <algorithm>
#include <charconv>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/formula.h"
#include "tools/converter/number_format.h"

namespace WorkbookToJson {
namespace {

// Both count from 0, as rows and columns do in an area: the last row is 1048575, shown as 1048576,
// and the last column is 16383, shown as XFD.
constexpr uint32_t LastRow = (1 << 20) - 1, LastColumn = (1 << 14) - 1;

constexpr std::string_view Errors[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};

// Takes in $ so that word() gets "$B$7" in one piece, and each byte from 0x80 up so that a letter
// of several UTF-8 bytes is not cut. ':', '!' and '(' end a word, which areaHere() and named()
// rely on. The cast matters, as isalnum is undefined for a negative char.
bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$' || uint8_t(c) >= 0x80;
}

Expression constant(Value value) { return Expression{Expression::Kind::Constant, std::move(value)}; }

Expression node(Expression::Kind kind, std::string name, std::vector<Expression> operands) {
    return formulaNode(kind, std::move(name), std::move(operands));
}

/// One corner of a reference, "$B$7", "B7", or a whole column "B" or row "7" with the other part absent.
struct Corner {
    // Counted from 0, so "B7" is row 6 and column 1.
    std::optional<uint32_t> row, column;
    bool rowFixed = false, columnFixed = false;
};

/// A $ that keeps the part after it, taken.
bool fixedAt(std::string_view text, size_t& at) {
    if (at >= text.size() || text[at] != '$') return false;
    ++at;
    return true;
}

// Reads the whole text as a corner or gives nothing; a rest that is not read, as the "x" of "B7x",
// refuses it.
std::optional<Corner> cornerOf(std::string_view text) {
    Corner corner;
    size_t at = 0;
    corner.columnFixed = fixedAt(text, at);
    const size_t letters = at;
    uint32_t column = 0;
    // Letters are digits from 1 to 26, not from 0: "AB" is 1 * 26 + 2 = 28, kept as column 27. A
    // fourth letter is left standing, where no row number can be read, so that the text is
    // refused.
    while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])) && at - letters < 3)
        column = column * 26 + uint32_t(std::toupper(static_cast<unsigned char>(text[at++])) - 'A' + 1);
    if (at > letters) corner.column = column - 1;
    corner.rowFixed = fixedAt(text, at);
    uint32_t row = 0;
    // Without digits `end` stays where reading began. For "B" that is the end of the text, so a
    // column alone still passes as whole.
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), row);
    if (error == std::errc() && row > 0) corner.row = row - 1;
    const bool whole = end == text.data() + text.size() && (corner.row || corner.column);
    // "XFE" gives column 16384, one past the last, and is no corner; named() may then still read
    // such a word as a function or a sheet.
    if (!whole || (corner.column && *corner.column > LastColumn) || (corner.row && *corner.row > LastRow))
        return std::nullopt;
    return corner;
}

// A part that is absent spans the sheet: "B:D" becomes rows 0 to LastRow of columns 1 to 3.
Expression reference(size_t sheet, const Corner& first, const Corner& last) {
    Expression made{Expression::Kind::Reference};
    made.area = {sheet, first.row.value_or(0), first.column.value_or(0), last.row.value_or(LastRow),
                 last.column.value_or(LastColumn)};
    // Bit 0 keeps the top row, bit 1 the left column, bit 2 the bottom row and bit 3 the right
    // column. "$B7:C$9" gives 2 + 4 = 6. orderedCorners(), shifted() and referenceText() use the
    // same bits.
    made.fixed = uint8_t(first.rowFixed | first.columnFixed << 1 | last.rowFixed << 2 | last.columnFixed << 3);
    return orderedCorners(std::move(made));
}

// Reads a formula by recursive descent: each level of operators asks the next one, which binds
// closer, for its operands, down to primary(). All share the position m_at, and a method leaves it
// after what it took, or throws; areaHere() alone goes back. The text and the sheet names are only
// viewed and must outlive the parser.
class TextParser {
public:
    TextParser(std::string_view text, std::span<const std::string> sheets, size_t sheet)
        : m_text(text), m_sheets(sheets), m_sheet(sheet) {}

    // Whatever is left after one full expression is refused, as the second number of "1 2". A
    // leading "=" cannot be read either, so the text has to come without it.
    Expression whole() {
        Expression formula = comparison();
        skipSpaces();
        if (m_at < m_text.size()) fail(fmt::format("\"{}\" where the formula should end", m_text.substr(m_at)));
        return formula;
    }

private:
    [[noreturn]] static void fail(const std::string& what) { throw Incalculable(what); }

    void skipSpaces() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\r')) ++m_at;
    }

    /// The operator of those given that comes next, taken; the longest first.
    std::optional<std::string_view> take(std::initializer_list<std::string_view> operators) {
        // The spaces stay skipped even if no operator follows; failUnclosed() looks back at them.
        skipSpaces();
        // The first match wins, so "<=" has to stand before "<": otherwise "1<=2" would leave
        // "=2", which is no value.
        for (const std::string_view op : operators)
            if (m_text.substr(m_at).starts_with(op)) {
                m_at += op.size();
                return op;
            }
        return std::nullopt;
    }

    template <class Next>
    Expression binary(std::initializer_list<std::string_view> operators, Next next) {
        // Operators of one level group from the left: 8-3-2 is (8-3)-2 = 3, and 2^3^2 is (2^3)^2 =
        // 64. Each turn puts the tree so far under a new node, so a long chain grows deep without
        // recursion here, and formulaNode() is what limits it.
        Expression left = (this->*next)();
        while (const auto op = take(operators))
            left = node(Expression::Kind::Operator, std::string(*op), {left, (this->*next)()});
        return left;
    }

    // Every parenthesis and argument comes back here, as does every sign.
    Expression comparison() {
        // Counted on the way down, before any node exists: formulaNode() sees the depth only once
        // the operands are read, too late to keep a long run of "(" from using up the stack.
        const Nesting inner(m_nesting);
        return binary({"<=", ">=", "<>", "=", "<", ">"}, &TextParser::concatenation);
    }
    Expression concatenation() { return binary({"&"}, &TextParser::sum); }
    Expression sum() { return binary({"+", "-"}, &TextParser::product); }
    Expression product() { return binary({"*", "/"}, &TextParser::power); }
    Expression power() { return binary({"^"}, &TextParser::sign); }

    // A sign binds closer than a power: -2^2 is 4.
    Expression sign() {
        // A run of signs calls itself without passing through comparison(), so it counts its own
        // nesting. A "+" leaves no node, and "+5" is written back as "5".
        if (const auto op = take({"-", "+"})) {
            const Nesting inner(m_nesting);
            return *op == "-" ? node(Expression::Kind::Operator, "neg", {sign()}) : sign();
        }
        // A percent binds closer than a sign, so -5% is the negative of 5%. The loop takes several
        // in a row, as in 5%%.
        Expression value = primary();
        while (take({"%"})) value = node(Expression::Kind::Operator, "%", {value});
        return value;
    }

    Expression primary() {
        skipSpaces();
        if (m_at >= m_text.size()) fail("the formula ends where a value should follow");
        const char next = m_text[m_at];
        if (next == '(') return parenthesised();
        if (next == '"') return constant(quoted('"'));
        if (next == '#') return error();
        if (next == '{') fail("it holds an array of constants");
        // An area is tried before a number because "7:9" means whole rows. For "7" or "1.5"
        // areaHere() finds none and puts m_at back, so number() starts at the first digit.
        if (std::isdigit(static_cast<unsigned char>(next)) || next == '.') {
            if (std::optional<Expression> area = areaHere(m_sheet)) return *area;
            return number();
        }
        if (next == '\'') return sheetReference(quoted('\''));
        return named();
    }

    // The parentheses stay in the tree as a node of their own, since partText() adds none by
    // itself: without the node (1+2)*3 would be written as 1+2*3.
    Expression parenthesised() {
        ++m_at;
        Expression inside = comparison();
        if (take({","})) throw unionOfAreas();
        if (!take({")"})) failUnclosed("a parenthesis is not closed");
        return node(Expression::Kind::Operator, "()", {inside});
    }

    /// Where a parenthesis should close, a value after a space stands for the intersection of two areas.
    [[noreturn]] void failUnclosed(const std::string& why) {
        // take() has just skipped the spaces, so a space right before m_at means that something
        // else follows it, as B1 does in "(A1:A3 B1)".
        if (m_at > 0 && m_at < m_text.size() && m_text[m_at - 1] == ' ') throw intersectionOfAreas();
        fail(why);
    }

    // Starts on the opening quote and ends past the closing one. A doubled quote stands for one:
    // "a""b" gives a"b. Names of sheets in single quotes follow the same rule.
    std::string quoted(char quote) {
        std::string text;
        for (++m_at; m_at < m_text.size(); ++m_at) {
            if (m_text[m_at] != quote) {
                text += m_text[m_at];
            } else if (m_at + 1 < m_text.size() && m_text[m_at + 1] == quote) {
                text += quote, ++m_at;
            } else {
                ++m_at;
                return text;
            }
        }
        fail("a text is not closed");
    }

    Expression error() {
        for (const std::string_view code : Errors)
            if (m_text.substr(m_at).starts_with(code)) {
                m_at += code.size();
                return constant(FormulaError{std::string(code)});
            }
        fail(fmt::format("\"{}\" is no error that a sheet knows", m_text.substr(m_at)));
    }

    // from_chars takes a point as the decimal sign whatever the locale is, and reads exponents
    // too. A number out of the range of a double, as 1e999, is refused, not made infinite.
    Expression number() {
        double value = 0;
        const auto [end, error] = std::from_chars(m_text.data() + m_at, m_text.data() + m_text.size(), value);
        if (error != std::errc()) fail(fmt::format("\"{}\" is no number", m_text.substr(m_at)));
        m_at = size_t(end - m_text.data());
        return constant(value);
    }

    std::string_view word() {
        const size_t start = m_at;
        while (m_at < m_text.size() && isNameCharacter(m_text[m_at])) ++m_at;
        return m_text.substr(start, m_at - start);
    }

    // Names are compared without regard to case; the first match is taken.
    size_t sheetNamed(std::string_view name) const {
        for (size_t index = 0; index < m_sheets.size(); ++index)
            if (engine::toLower(m_sheets[index]) == engine::toLower(name)) return index;
        fail(fmt::format("it refers to sheet {}, which the workbook lacks", name));
    }

    // Needs m_at on the "!" after the name. The name may view a temporary string, as it does for a
    // quoted one, so it must not be kept beyond the call.
    Expression sheetReference(std::string_view name) {
        if (m_at >= m_text.size() || m_text[m_at] != '!')
            fail(fmt::format("it refers to {} of another workbook or several sheets", name));
        ++m_at;
        // Tested before the name is looked for, so that the reason given is the other workbook and
        // not a sheet that is lacking.
        if (name.starts_with('[')) fail("it refers to another workbook");
        std::optional<Expression> area = areaHere(sheetNamed(name));
        if (!area) fail(fmt::format("\"{}\" is no cell of sheet {}", m_text.substr(m_at), name));
        return *area;
    }

    /// A cell or an area that starts here, taken.
    std::optional<Expression> areaHere(size_t sheet) {
        // Kept so that each way out without an area puts m_at back, and the caller can read the
        // same characters as a number or a name.
        const size_t start = m_at;
        const std::optional<Corner> first = cornerOf(word());
        if (m_at < m_text.size() && m_text[m_at] == '(') {  // LOG10( is a function, not a cell
            m_at = start;
            return std::nullopt;
        }
        // Both corners must have the same parts: "A1:B2", "B:D" and "7:9" are areas, "A1:B" is
        // not. A column or row without ":" is no area either, which leaves "B" to be read as a
        // name.
        if (first && m_at < m_text.size() && m_text[m_at] == ':') {
            ++m_at;
            const std::optional<Corner> last = cornerOf(word());
            if (last && first->row.has_value() == last->row.has_value() &&
                first->column.has_value() == last->column.has_value())
                return reference(sheet, *first, *last);
        } else if (first && first->row && first->column) {
            return reference(sheet, *first, *first);
        }
        m_at = start;
        return std::nullopt;
    }

    Expression named() {
        if (std::optional<Expression> area = areaHere(m_sheet)) return *area;
        const size_t start = m_at;
        std::string name = engine::toUpper(word());
        if (name.empty()) fail(fmt::format("\"{}\" cannot be read", m_text.substr(m_at)));
        // The name is passed as it is written, not in capitals, so that messages show it as the
        // formula does.
        if (m_at < m_text.size() && m_text[m_at] == '!') return sheetReference(m_text.substr(start, m_at - start));
        if (name.starts_with("_XLFN.")) name.erase(0, 6);  // functions newer than the format's first version
        // Asked before the flags are, so TRUE() becomes a function without arguments and TRUE a
        // constant. Spaces may stand before the parenthesis.
        if (take({"("})) return call(std::move(name));
        if (name == "TRUE" || name == "FALSE") return constant(name == "TRUE");
        fail(fmt::format("it uses the name {}, which the converter does not read", m_text.substr(start, m_at - start)));
    }

    Expression call(std::string name) {
        std::vector<Expression> arguments;
        // Returned early, as the loop below would take the ")" for one missing argument.
        if (take({")"})) return node(Expression::Kind::Function, std::move(name), {});
        do {
            skipSpaces();
            // An empty place still counts as an argument: IF(A1,,2) has three, the second of them
            // Missing, so those after it keep their positions.
            const bool missing = m_at < m_text.size() && (m_text[m_at] == ',' || m_text[m_at] == ')');
            arguments.push_back(missing ? Expression{Expression::Kind::Missing} : comparison());
        } while (take({","}));
        if (!take({")"})) failUnclosed(fmt::format("the arguments of {} are not closed", name));
        return node(Expression::Kind::Function, std::move(name), std::move(arguments));
    }

    // Counts one level for as long as it lives, so it must be a named local: a temporary would end
    // at once. If the constructor throws, the destructor does not run and the count stays raised,
    // but the exception ends the parse anyway.
    struct Nesting {
        explicit Nesting(size_t& depth) : m_depth(++depth) {
            if (depth > MostFormulaDepth) throw Incalculable("it is nested too deep");
        }
        ~Nesting() { --m_depth; }
        size_t& m_depth;
    };

    std::string_view m_text;
    std::span<const std::string> m_sheets;
    size_t m_sheet;
    size_t m_at = 0, m_nesting = 0;
};

// The reverse of the letters in cornerOf(). There is no digit for zero, hence the rest - 1: column
// 27 starts with rest 28, gives B, goes on with 1, gives A, and ends as "AB".
std::string columnLetters(uint32_t column) {
    std::string letters;
    for (uint32_t rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.insert(0, 1, char('A' + (rest - 1) % 26));
    return letters;
}

std::string cornerText(uint32_t row, uint32_t column, bool rowFixed, bool columnFixed) {
    return (columnFixed ? "$" : "") + columnLetters(column) + (rowFixed ? "$" : "") + engine::toText(row + 1);
}

// Both parts of a corner are written, so the whole column "B:B" comes out as "B1:B1048576", the
// same cells.
std::string referenceText(const Expression& formula, std::span<const std::string> sheets, size_t sheet) {
    const Area& area = formula.area;
    std::string text;
    if (area.sheet != sheet && area.sheet < sheets.size()) {
        std::string name = sheets[area.sheet];
        // A quote within the name is doubled, and the search goes on after both; from at + 1 it
        // would find the one just moved and never end.
        for (size_t at = name.find('\''); at != std::string::npos; at = name.find('\'', at + 2))
            name.insert(at, 1, '\'');
        text = "'" + name + "'!";
    }
    text += cornerText(area.top, area.left, formula.fixed & 1, formula.fixed & 2);
    if (area.top != area.bottom || area.left != area.right)
        text += ":" + cornerText(area.bottom, area.right, formula.fixed & 4, formula.fixed & 8);
    return text;
}

std::string constantText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        std::string quoted = "\"";
        for (const char c : *text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        return quoted + "\"";
    }
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "TRUE" : "FALSE";
    if (const auto* error = std::get_if<FormulaError>(&value)) return error->code;
    if (const auto* number = std::get_if<double>(&value)) return numberText(*number, NumberShape::Number);
    return {};
}

// Writes operators just as they stand in the tree and adds no parentheses for precedence. A tree
// from the parser has its own as "()" nodes; one built by hand needs them too, or its text may
// mean another formula.
std::string partText(const Expression& formula, std::span<const std::string> sheets, size_t sheet) {
    const auto operand = [&](size_t index) { return partText(formula.operands.at(index), sheets, sheet); };
    switch (formula.kind) {
        case Expression::Kind::Constant: return constantText(formula.constant);
        case Expression::Kind::Reference: return referenceText(formula, sheets, sheet);
        // Empty, but still joined with commas, so IF(A1,,2) keeps its empty place.
        case Expression::Kind::Missing: return {};
        case Expression::Kind::Function: {
            std::vector<std::string> arguments;
            for (size_t index = 0; index < formula.operands.size(); ++index) arguments.push_back(operand(index));
            return formula.name + "(" + engine::join(arguments, ",") + ")";
        }
        case Expression::Kind::Operator:
            if (formula.name == "()") return "(" + operand(0) + ")";
            if (formula.name == "neg") return "-" + operand(0);
            if (formula.name == "%") return operand(0) + "%";
            return operand(0) + formula.name + operand(1);
    }
    return {};
}

}  // namespace

Expression formulaNode(Expression::Kind kind, std::string name, std::vector<Expression> operands) {
    Expression made{kind};
    made.name = std::move(name);
    made.operands = std::move(operands);
    // A node is one deeper than its deepest operand. The limit also bounds the recursion of
    // partText() and shifted(), which go down the same tree.
    for (const Expression& operand : made.operands) made.depth = std::max<uint16_t>(made.depth, operand.depth + 1);
    if (made.depth > MostFormulaDepth) throw Incalculable("it is nested too deep");
    return made;
}

Expression parseFormula(std::string_view text, std::span<const std::string> sheets, size_t sheet) {
    return TextParser(text, sheets, sheet).whole();
}

// Rows and columns are put in order separately, so "C7:B9" swaps its columns alone and becomes
// B7:C9.
Expression orderedCorners(Expression reference) {
    Area& area = reference.area;
    const auto swapFixed = [&](int first, int second) {
        // The marks move along with the coordinates they belong to: "B$9:B7" becomes "B7:B$9", its
        // fixed row now in bit 2 instead of bit 0.
        const bool a = reference.fixed >> first & 1, b = reference.fixed >> second & 1;
        reference.fixed = uint8_t((reference.fixed & ~(1 << first | 1 << second)) | b << first | a << second);
    };
    if (area.top > area.bottom) std::swap(area.top, area.bottom), swapFixed(0, 2);
    if (area.left > area.right) std::swap(area.left, area.right), swapFixed(1, 3);
    return reference;
}

Expression shifted(Expression formula, long rows, long columns) {
    if (formula.kind == Expression::Kind::Reference) {
        Area& area = formula.area;
        const auto move = [](uint32_t& at, long by, uint32_t last) {
            // Added as a signed number, so that row 0 moved by -1 is seen as below 0 instead of
            // wrapping to a huge row.
            const long moved = long(at) + by;
            if (moved < 0 || moved > long(last)) throw Incalculable("a copy of its shared formula leaves the sheet");
            at = uint32_t(moved);
        };
        if (!(formula.fixed & 1)) move(area.top, rows, LastRow);
        if (!(formula.fixed & 2)) move(area.left, columns, LastColumn);
        if (!(formula.fixed & 4)) move(area.bottom, rows, LastRow);
        if (!(formula.fixed & 8)) move(area.right, columns, LastColumn);
        // Moving only some parts can turn an area over: "A1:B$5" moved 6 rows down has its top at
        // row 7 and its bottom still at 5, and becomes "A$5:B7".
        formula = orderedCorners(std::move(formula));
    }
    for (Expression& operand : formula.operands) operand = shifted(std::move(operand), rows, columns);
    return formula;
}

// `sheet` is the one the formula stands on; references to its cells are written without a sheet
// name. The "=" put in front has to be removed before parseFormula() can read the text again.
std::string formulaText(const Expression& formula, std::span<const std::string> sheets, size_t sheet) {
    return "=" + partText(formula, sheets, sheet);
}

}  // namespace WorkbookToJson
