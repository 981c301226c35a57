#include "tools/converter/formula_cell.h"

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/bytes.h"
#include "tools/converter/number_format.h"
#include "tools/converter/sheet_reader.h"
#include "tools/converter/xls_text.h"

namespace WorkbookToJson {
namespace {

bool isNumberResult(const XlsFormula& formula) { return u16(formula.result, 6) != 0xFFFF; }

// A shared formula's tokens count from each of its cells; an array formula over several cells gives each of them
// one part of its result, which the converter does not calculate.
Expression parsedXlsFormula(const XlsFormula& formula, const XlsFormulaPlace& place) {
    const TokenPlace at{
        place.sheet,           formula.row, formula.column, place.referencedSheets, place.referencedFunctions,
        place.definedFunctions};
    if (formula.shared.empty()) return parseTokens(formula.tokens, at);
    const std::string_view range = formula.shared;
    const size_t start = formula.sharedIsArray ? 14 : 10;
    const std::string_view tokens = after(range, start).substr(0, u16(range, start - 2));
    if (!formula.sharedIsArray) return parseTokens(tokens, at);
    if (u16(range, 0) != u16(range, 2) || u8(range, 4) != u8(range, 5))
        throw Incalculable("it is an array formula over several cells");
    return parseTokens(tokens, at);
}

// Both spreadsheet programs mark each sheet as calculated before it was saved, and xlwt marks it as not; a formula may
// also ask to be calculated when it is opened. Only such marks vouch for a result saved as the empty text, which xlwt
// writes for every formula.
bool resultsVouchedFor(const XlsFormula& formula) {
    constexpr uint16_t CalculateOnOpening = 0x0002;
    return formula.sheetCalculated && (formula.flags & CalculateOnOpening) == 0;
}

// The functions whose result is a number, a flag or an error, never a text: those that the converter calculates, and
// those that it names but does not calculate, whose saved 0 is as much a result as any other number.
bool givesNoText(std::string_view function) {
    static constexpr std::string_view Names[] = {
        "ABS", "AND", "AVERAGE", "COUNT", "COUNTA", "COUNTIF", "DATE", "EXACT", "FALSE", "INT", "ISBLANK", "ISERROR",
        "ISNA", "ISNUMBER", "ISTEXT", "LEN", "MATCH", "MAX", "MIN", "MOD", "NA", "NOT", "OR", "POWER", "ROUND",
        "ROUNDDOWN", "ROUNDUP", "SIGN", "SQRT", "SUM", "SUMIF", "TRUE", "VALUE",
        // not calculated
        "CODE", "COLUMN", "COLUMNS", "COS", "COUNTBLANK", "DAY", "EXP", "FIND", "HOUR", "LN", "LOG10", "MEDIAN",
        "MINUTE", "MONTH", "NOW", "PI", "PRODUCT", "RAND", "ROW", "ROWS", "SEARCH", "SECOND", "SIN", "SUBTOTAL",
        "SUMPRODUCT", "TIME", "TODAY", "TRUNC", "WEEKDAY", "YEAR"};
    return std::ranges::find(Names, function) != std::end(Names);
}

// Whether the formula can give a text: a text written in, a cell's value, a text function's, or one that IF, CHOOSE or
// IFERROR pass on.
bool mayGiveText(const Expression& formula) {
    switch (formula.kind) {
        case Expression::Kind::Constant: return std::holds_alternative<std::string>(formula.constant);
        case Expression::Kind::Missing: return false;
        case Expression::Kind::Reference: return true;
        case Expression::Kind::Operator:
            return formula.name == "&" || (formula.name == "()" && mayGiveText(formula.operands.at(0)));
        case Expression::Kind::Function: break;
    }
    if (formula.name == "IF" || formula.name == "CHOOSE") {
        const auto passed = std::span(formula.operands).subspan(std::min<size_t>(1, formula.operands.size()));
        return std::ranges::any_of(passed, mayGiveText);
    }
    if (formula.name == "IFERROR") return std::ranges::any_of(formula.operands, mayGiveText);
    return !givesNoText(formula.name);
}

// The office suite saves a text result that it has not calculated as the number 0, so a saved 0 stands at once where
// the formula can give no text; one that cannot be read is calculated, to say why it cannot be. A formula's flag may
// be saved as a number that the cell's format shows as a flag. Every other number, text, flag and error is the result
// that the sheet showed.
bool savedResultStands(const XlsFormula& formula, const XlsFormulaPlace& place) {
    if (u16(formula.result, 6) != 0xFFFF) {
        if (f64(formula.result, 0) != 0) return true;
        if (!resultsVouchedFor(formula)) return false;
        try {
            return !mayGiveText(parsedXlsFormula(formula, place));
        } catch (const Incalculable&) {
            return false;
        }
    }
    return u8(formula.result, 0) != 3 || resultsVouchedFor(formula);
}

}  // namespace

Value storedXlsResult(const XlsFormula& formula) {
    if (isNumberResult(formula)) return f64(formula.result, 0);
    switch (u8(formula.result, 0)) {
        case 0: return formula.text.value_or(std::string());
        case 1: return u8(formula.result, 2) != 0;
        case 2: return FormulaError{errorText(u8(formula.result, 2))};
        case 3: return std::string();  // the empty text, which the sheet shows as an empty cell
        default: return {};
    }
}

std::optional<std::string> takeXlsFormula(const XlsFormula& formula, const XlsFormulaPlace& place,
                                          const NumberFormats& formats, PendingFormulas& pending) {
    const bool number = isNumberResult(formula);
    const uint8_t kind = u8(formula.result, 0);
    if (!number && kind > 3)
        throw Damage(fmt::format("sheet {}, cell {}: its formula's result is of an unknown kind", formula.sheet,
                                 cellName(formula.row, formula.column)));
    if (!number && kind == 0 && !formula.text)
        throw Damage(fmt::format("sheet {}, cell {}: the text that its formula gave is missing", formula.sheet,
                                 cellName(formula.row, formula.column)));
    const Value stored = storedXlsResult(formula);
    if (savedResultStands(formula, place)) return shownValue(stored, formats, formula.style);
    PendingFormula calculated{place.sheet, formula.row, formula.column, formula.style};
    calculated.savedZero = number;
    calculated.zeroUnlessText = number && resultsVouchedFor(formula);
    calculated.array = !formula.shared.empty() && formula.sharedIsArray;
    // The tokens stay in the workbook's stream, which outlasts the calculation.
    calculated.read = [place, row = formula.row, column = formula.column, tokens = formula.tokens,
                       shared = formula.shared, isArray = formula.sharedIsArray] {
        XlsFormula cell{{}, row, column};
        cell.tokens = tokens;
        cell.shared = shared;
        cell.sharedIsArray = isArray;
        return parsedXlsFormula(cell, place);
    };
    pending.add(std::move(calculated));
    return std::nullopt;
}

std::vector<std::pair<uint32_t, uint32_t>> extentsOf(std::span<const Sheet> sheets) {
    std::vector<std::pair<uint32_t, uint32_t>> extents;
    for (const Sheet& sheet : sheets) extents.emplace_back(uint32_t(sheet.rowCount()), uint32_t(sheet.width()));
    return extents;
}

void calculateInto(std::vector<Sheet>& sheets, PendingFormulas& pending, const NumberFormats& formats,
                   const std::function<void(size_t sheet, StoredCells& stored)>& fetch) {
    const std::vector<Area> reads = pending.reads();
    std::vector<std::pair<uint32_t, uint32_t>> extents = extentsOf(sheets);
    pending.reach(extents);
    // The cells that formulas read are marked over their sheet's whole extent, which a formula far out widens before
    // its result would be refused as it is put.
    for (size_t sheet = 0; sheet < sheets.size(); ++sheet)
        sheets[sheet].checkExtent(extents[sheet].first, extents[sheet].second);
    StoredCells stored(reads, std::move(extents), formats.dayCount());
    for (size_t sheet = 0; sheet < sheets.size(); ++sheet)
        if (stored.wantsSheet(sheet)) fetch(sheet, stored);
    std::vector<std::string> names;
    for (const Sheet& sheet : sheets) names.push_back(sheet.name);
    // A draft sheet's formula is calculated only where a table reads it: one that cannot be stops no run.
    const auto needed = [&](const PendingFormula& formula) { return !sheets[formula.sheet].isDraft(); };
    pending.calculate(stored, names, needed, [&](const PendingFormula& formula, const Value& value) {
        sheets[formula.sheet].put(formula.row, formula.column, shownValue(value, formats, formula.style));
    });
}

std::string cellName(size_t row, size_t column) {
    std::string letters;
    for (size_t rest = column + 1; rest > 0; rest = (rest - 1) / 26) letters.insert(0, 1, char('A' + (rest - 1) % 26));
    return letters + engine::toText(row + 1);
}

std::runtime_error incalculableFormula(const PendingFormula& pending, std::string_view sheet, std::string_view formula,
                                       const Incalculable& why) {
    const std::string_view saved = pending.savedZero ? "the .xls saved 0 as its result, which can stand for a text "
                                                       "that was never calculated"
                                                     : "the workbook does not say its result";
    // No program gives a ring a result, so saving the workbook again would not.
    const std::string_view mend = dynamic_cast<const Ring*>(&why)
                                      ? "break the ring in a spreadsheet program, so that no formula on it reads its "
                                        "own result"
                                      : "open the workbook in a spreadsheet program and save it as .xlsx, which keeps "
                                        "the result of every formula";
    return std::runtime_error(fmt::format("sheet {}, cell {}: its formula {}cannot be calculated here ({}), and {}; {}",
                                          sheet, cellName(pending.row, pending.column),
                                          formula.empty() ? "" : std::string(formula) + " ", why.what(), saved, mend));
}

}  // namespace WorkbookToJson
