// The formulas of .xls workbooks, which hold them as programs for a stack: each token pushes a value or takes the
// values on top and pushes its result.
#include <algorithm>
#include <bit>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/formula.h"
#include "tools/converter/formula_cell.h"
#include "tools/converter/xls_text.h"

namespace WorkbookToJson {
namespace {

// Turns the token bytes of one formula into a single expression tree and calculates nothing
// itself. The bytes are read once, front to back, through one cursor: each step reads a token and
// then exactly the bytes that belong to it, since a wrong count would make the next token start in
// the middle of data. Tokens below 0x20 have one form each, and the higher ones are first stripped
// of their class bits. Function numbers become names through a table, and sheet and name indices
// are resolved through the place handed in. Tokens that cannot be turned into a tree end the
// reading with an exception.
struct Function {
    uint16_t id;
    std::string_view name;
    int arguments;  // -1: the token says how many
};

// The built-in functions by their number in the format, with the count of arguments of those of a fixed count. Some
// are here only so that a formula that uses them is named in words where it cannot be calculated.
constexpr Function Functions[] = {
    {0, "COUNT", -1},       {1, "IF", -1},         {2, "ISNA", 1},          {3, "ISERROR", 1},
    {4, "SUM", -1},         {5, "AVERAGE", -1},    {6, "MIN", -1},          {7, "MAX", -1},
    {8, "ROW", -1},         {9, "COLUMN", -1},     {10, "NA", 0},           {15, "SIN", 1},
    {16, "COS", 1},         {19, "PI", 0},         {20, "SQRT", 1},         {21, "EXP", 1},
    {22, "LN", 1},          {23, "LOG10", 1},      {24, "ABS", 1},          {25, "INT", 1},
    {26, "SIGN", 1},        {27, "ROUND", 2},      {28, "LOOKUP", -1},      {29, "INDEX", -1},
    {30, "REPT", 2},        {31, "MID", 3},        {32, "LEN", 1},          {33, "VALUE", 1},
    {34, "TRUE", 0},        {35, "FALSE", 0},      {36, "AND", -1},         {37, "OR", -1},
    {38, "NOT", 1},         {39, "MOD", 2},        {48, "TEXT", 2},         {63, "RAND", 0},
    {64, "MATCH", -1},      {65, "DATE", 3},       {66, "TIME", 3},         {67, "DAY", 1},
    {68, "MONTH", 1},       {69, "YEAR", 1},       {70, "WEEKDAY", -1},     {71, "HOUR", 1},
    {72, "MINUTE", 1},      {73, "SECOND", 1},     {74, "NOW", 0},          {76, "ROWS", 1},
    {77, "COLUMNS", 1},     {78, "OFFSET", -1},    {82, "SEARCH", -1},      {100, "CHOOSE", -1},
    {101, "HLOOKUP", -1},   {102, "VLOOKUP", -1},  {111, "CHAR", 1},        {112, "LOWER", 1},
    {113, "UPPER", 1},      {114, "PROPER", 1},    {115, "LEFT", -1},       {116, "RIGHT", -1},
    {117, "EXACT", 2},      {118, "TRIM", 1},      {119, "REPLACE", 4},     {120, "SUBSTITUTE", -1},
    {121, "CODE", 1},       {124, "FIND", -1},     {127, "ISTEXT", 1},      {128, "ISNUMBER", 1},
    {129, "ISBLANK", 1},    {130, "T", 1},         {148, "INDIRECT", -1},   {169, "COUNTA", -1},
    {183, "PRODUCT", -1},   {197, "TRUNC", -1},    {212, "ROUNDUP", 2},     {213, "ROUNDDOWN", 2},
    {221, "TODAY", 0},      {227, "MEDIAN", -1},   {228, "SUMPRODUCT", -1}, {336, "CONCATENATE", -1},
    {337, "POWER", 2},      {344, "SUBTOTAL", -1}, {345, "SUMIF", -1},      {346, "COUNTIF", 2},
    {347, "COUNTBLANK", 1},
};

// An unlisted number throws with that number in the message. The reference stays valid, because it
// points into the constant table.
const Function& functionNumbered(uint16_t id) {
    const auto found = std::ranges::find(Functions, id, &Function::id);
    if (found == std::end(Functions)) throw Incalculable(fmt::format("it uses the function numbered {}", id));
    return *found;
}

// Binary operators by token, from 0x03 (add) to 0x0E (not equal).
constexpr std::string_view BinaryOperators[] = {"+", "-", "*", "/", "^", "&", "<", "<=", "=", ">=", ">", "<>"};

// The cursor never passes the end of the tokens: every advance is checked first, so the
// subtraction of m_at from the size cannot wrap. A reader serves for one formula, as whole() moves
// the result out.
class TokenReader {
public:
    TokenReader(std::string_view tokens, const TokenPlace& place) : m_tokens(tokens), m_place(place) {}

    // 1+2*3 comes as 1, 2, 3, 0x05, 0x03: the 0x05 makes 2*3 of the top two nodes, and the 0x03
    // adds that to the 1 below, leaving one node.
    Expression whole() {
        while (m_at < m_tokens.size()) step();
        // Empty tokens leave no node and unused operands leave several; neither is a formula.
        if (m_stack.size() != 1) throw Incalculable("its tokens do not make one value");
        return std::move(m_stack.back());
    }

private:
    uint64_t little(size_t size) {
        if (m_tokens.size() - m_at < size) throw Incalculable("its tokens are cut short");
        uint64_t value = 0;
        // The lowest byte comes first, so the loop runs from the last byte down: 34 12 gives 0x12,
        // then 0x1234. The cast keeps bytes from 0x80 up from being sign-extended where char is
        // signed.
        for (size_t byte = size; byte-- > 0;) value = value << 8 | uint8_t(m_tokens[m_at + byte]);
        m_at += size;
        return value;
    }
    uint8_t u8() { return uint8_t(little(1)); }
    void skip(size_t size) {
        if (m_tokens.size() - m_at < size) throw Incalculable("its tokens are cut short");
        m_at += size;
    }
    uint16_t u16() { return uint16_t(little(2)); }

    Expression pop() {
        if (m_stack.empty()) throw Incalculable("its tokens do not make one value");
        Expression top = std::move(m_stack.back());
        m_stack.pop_back();
        return top;
    }

    void push(Expression::Kind kind, std::string name, size_t operands) {
        // This has to come before the iterators are formed, which would otherwise point before the
        // start of the stack. Zero operands are fine: PI takes none.
        if (m_stack.size() < operands) throw Incalculable("its tokens do not make one value");
        // The operands keep the order in which they were pushed, so 5-3 gives 5 and then 3.
        std::vector<Expression> taken(std::make_move_iterator(m_stack.end() - long(operands)),
                                      std::make_move_iterator(m_stack.end()));
        m_stack.resize(m_stack.size() - operands);
        m_stack.push_back(formulaNode(kind, std::move(name), std::move(taken)));
    }

    void pushConstant(Value value) { m_stack.push_back(Expression{Expression::Kind::Constant, std::move(value)}); }

    void step() {
        const uint8_t token = u8();
        if (token >= 0x03 && token <= 0x0E)
            return push(Expression::Kind::Operator, std::string(BinaryOperators[token - 3]), 2);
        if (token >= 0x20) return classified(token);
        switch (token) {
            case 0x0F: throw intersectionOfAreas();
            case 0x10: throw unionOfAreas();
            case 0x12: return;  // a plus sign changes nothing
            case 0x13: return push(Expression::Kind::Operator, "neg", 1);
            case 0x14: return push(Expression::Kind::Operator, "%", 1);
            // Parentheses stay in the tree as a node of their own with one operand.
            case 0x15: return push(Expression::Kind::Operator, "()", 1);
            // An omitted argument still takes a place on the stack, so that IF(A1,,2) finds its
            // three operands.
            case 0x16: return m_stack.push_back(Expression{Expression::Kind::Missing});
            case 0x17: return pushConstant(text());
            case 0x19: return attribute();
            case 0x1C: return pushConstant(FormulaError{errorText(u8())});
            case 0x1D: return pushConstant(u8() != 0);
            case 0x1E: return pushConstant(double(u16()));
            // The eight bytes are assembled as an integer first, then reinterpreted bit for bit as
            // a double.
            case 0x1F: return pushConstant(std::bit_cast<double>(little(8)));
            default:
                throw Incalculable(fmt::format("it holds a token ({:#04x}) that the converter does not read", token));
        }
    }

    std::string text() {
        const size_t start = m_at;
        const size_t count = u8();
        // The size covers the count byte and the flag byte too, as the slice starts at the count.
        // The count is of characters, and the low flag bit makes each two bytes wide: 3 wide
        // characters take 2 + 3 * 2 = 8 bytes.
        const size_t size = 2 + count * (u8() & 1 ? 2 : 1);
        if (m_tokens.size() - start < size) throw Incalculable("its tokens are cut short");
        m_at = start + size;
        return XlsBytes(m_tokens.substr(start, size)).text(1);
    }

    // Attributes tell how the value was reached, which the stack does not need, except a SUM of one argument.
    void attribute() {
        const uint8_t kind = u8();
        const uint16_t data = u16();
        // The table has one entry of two bytes more than data says: 3 skips 8 bytes.
        if (kind & 0x04) skip((size_t(data) + 1) * 2);  // the jump table of a choice
        // This SUM has no function token of its own, so its node is made here from the operand
        // already on the stack.
        if (kind & 0x10) push(Expression::Kind::Function, "SUM", 1);
    }

    void classified(uint8_t token) {
        // The same token comes in several classes that differ only in the upper bits: 0x24, 0x44
        // and 0x64 are all read as 0x24.
        switch ((token & 0x1F) | 0x20) {
            case 0x21: return function(u16(), std::nullopt);
            case 0x22: {
                // The count stands before the function number, so it is read in its own statement;
                // the order in which the arguments of one call are evaluated is not fixed.
                const uint8_t count = u8() & 0x7F;
                return function(u16(), count);
            }
            case 0x24: return cellReference(m_place.sheet, false);
            case 0x25: return areaReference(m_place.sheet, false);
            case 0x26:
            case 0x27:
            case 0x28: skip(6); return;  // the tokens that follow give the value
            case 0x29: skip(2); return;
            // A lost reference still carries the bytes of a live one, 4 for a cell and 8 for an
            // area, or 6 and 10 with a sheet index. They are skipped to reach the next token.
            case 0x2A: skip(4); return pushConstant(FormulaError{"#REF!"});
            case 0x2B: skip(8); return pushConstant(FormulaError{"#REF!"});
            case 0x2C: return cellReference(m_place.sheet, true);
            case 0x2D: return areaReference(m_place.sheet, true);
            case 0x3A: return cellReference(otherSheet(), false);
            case 0x3B: return areaReference(otherSheet(), false);
            case 0x3C: skip(6); return pushConstant(FormulaError{"#REF!"});
            case 0x3D: skip(10); return pushConstant(FormulaError{"#REF!"});
            case 0x23: return definedName();
            case 0x39: return externalName();
            default:
                throw Incalculable(fmt::format("it holds a token ({:#04x}) that the converter does not read", token));
        }
    }

    /// A function of an add-in, or one that came after the format, is called as the function numbered 255 with its
    /// name as the first argument. Standing alone, the name is what the sheet calls an unknown name.
    void externalName() {
        const uint16_t reference = u16(), index = u16();
        skip(2);
        // The index counts from 1, so 0 names nothing. Without a name an empty string goes on,
        // which functionName refuses.
        const bool named = reference < m_place.referencedFunctions.size() && index >= 1 &&
                           index <= m_place.referencedFunctions[reference].size();
        functionName(named ? m_place.referencedFunctions[reference][index - 1] : std::string());
    }

    void definedName() {
        const uint16_t index = u16();
        skip(2);
        const bool named = index >= 1 && index <= m_place.definedFunctions.size();
        functionName(named ? m_place.definedFunctions[index - 1] : std::string());
    }

    void functionName(std::string name) {
        if (name.empty()) throw Incalculable("it uses a name that the converter does not read");
        if (name.starts_with("_xlfn.")) name.erase(0, 6);
        Expression unknown{Expression::Kind::Constant, FormulaError{"#NAME?"}};
        // The name on the constant is what namedFunction looks for; constants made by pushConstant
        // have none. Left alone, the node is simply the error #NAME?.
        unknown.name = engine::toUpper(name);
        m_stack.push_back(std::move(unknown));
    }

    // The count includes the name, which lies below the arguments. For IFERROR(A1,0) the count is
    // 3: the name is third from the top, push takes the two above it, and the call then replaces
    // the name.
    void namedFunction(size_t arguments) {
        if (arguments == 0 || m_stack.size() < arguments) throw Incalculable("its tokens do not make one value");
        const Expression& name = m_stack[m_stack.size() - arguments];
        if (name.kind != Expression::Kind::Constant || name.name.empty())
            throw Incalculable("its tokens call a function without its name");
        // Copied, because the reference points into the stack that push is about to change.
        std::string called = name.name;
        push(Expression::Kind::Function, std::move(called), arguments - 1);
        Expression call = pop();
        pop();  // the name
        m_stack.push_back(std::move(call));
    }

    void function(uint16_t id, std::optional<uint8_t> count) {
        // The top bit is not part of the number. Number 255 without a count falls through to the
        // table, which does not list it, and throws.
        if ((id & 0x7FFF) == 255 && count) return namedFunction(*count);
        const Function& called = functionNumbered(id & 0x7FFF);
        const int arguments = count ? int(*count) : called.arguments;
        // Checked before the conversion to size_t, which would turn -1 into a huge count.
        if (arguments < 0) throw Incalculable(fmt::format("its tokens give {} no count of arguments", called.name));
        push(Expression::Kind::Function, std::string(called.name), size_t(arguments));
    }

    size_t otherSheet() {
        const uint16_t index = u16();
        // The index picks an entry of the workbook's reference list, not a sheet directly; an
        // entry may hold no sheet.
        if (index >= m_place.referencedSheets.size() || !m_place.referencedSheets[index])
            throw Incalculable("it refers to another workbook or to several sheets");
        return *m_place.referencedSheets[index];
    }

    /// A row and a column, which in a shared formula count from the cell where they are marked relative.
    std::pair<uint32_t, uint32_t> corner(uint16_t row, uint16_t column, bool fromCell, uint8_t& fixed, int shift) {
        // The column word carries both marks in its top two bits: 0xC002 is column 2 with row and
        // column relative.
        const bool rowRelative = column & 0x8000, columnRelative = column & 0x4000;
        // Bit shift marks a fixed row and the next bit a fixed column, so A$1 sets only the lower
        // one. An area uses shift 0 for its first corner and 2 for its second.
        fixed |= uint8_t((!rowRelative) << shift | (!columnRelative) << (shift + 1));
        long r = row, c = column & 0x3FFF;
        // The offset is signed: 0xFFFF is -1, so from row 10 it gives row 9. Columns do the same
        // with their low byte.
        if (fromCell && rowRelative) r = long(m_place.row) + int16_t(row);
        if (fromCell && columnRelative) c = long(m_place.column) + int8_t(column & 0xFF);
        // Outside the 65,536 rows and 256 columns of the format an offset comes round again.
        return {uint32_t(r & 0xFFFF), uint32_t(c & 0xFF)};
    }

    void cellReference(size_t sheet, bool fromCell) {
        const uint16_t row = u16(), column = u16();
        Expression made{Expression::Kind::Reference};
        const auto [r, c] = corner(row, column, fromCell, made.fixed, 0);
        made.area = {sheet, r, c, r, c};
        // One cell is both corners of its area, so the marks of the first are copied to the
        // second: 3 becomes 15, and 1 becomes 5.
        made.fixed |= uint8_t((made.fixed & 3) << 2);
        m_stack.push_back(std::move(made));
    }

    void areaReference(size_t sheet, bool fromCell) {
        // Both rows come before both columns, so the corners can be put together only after all
        // four are read.
        const uint16_t top = u16(), bottom = u16(), left = u16(), right = u16();
        Expression made{Expression::Kind::Reference};
        const auto [t, l] = corner(top, left, fromCell, made.fixed, 0);
        const auto [b, r] = corner(bottom, right, fromCell, made.fixed, 2);
        made.area = {sheet, t, l, b, r};
        // Offsets that wrap can leave the first corner beyond the second: one row down from 65,535
        // is row 0. The whole node is passed, with its marks as well as its area.
        m_stack.push_back(orderedCorners(std::move(made)));
    }

    // The tokens and the place are borrowed and must outlive the reader.
    std::string_view m_tokens;
    const TokenPlace& m_place;
    size_t m_at = 0;
    std::vector<Expression> m_stack;
};

}  // namespace

Expression parseTokens(std::string_view tokens, const TokenPlace& place) { return TokenReader(tokens, place).whole(); }

}  // namespace WorkbookToJson
