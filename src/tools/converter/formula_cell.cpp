#include "tools/converter/formula_cell.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/bytes.h"
#include "tools/converter/number_format.h"
#include "tools/converter/xls_text.h"

namespace WorkbookToJson {
namespace {

/// What the tokens of a formula tell of its result.
struct FormulaShape {
    /// Its last step makes a text.
    bool givesText = false;
    /// Its last step makes a number or a flag: arithmetic, a comparison or a number written into it.
    bool givesNoText = false;
    /// Its text when it joins nothing but texts written into it, with & or CONCATENATE.
    std::optional<std::string> constantText;
};

constexpr uint16_t Concatenate = 336;

bool isTextFunction(uint16_t function) {
    // REPT, MID, TEXT, CHAR, LOWER, UPPER, PROPER, LEFT, RIGHT, TRIM, REPLACE, SUBSTITUTE, T, CONCATENATE
    constexpr std::array<uint16_t, 14> Texts{30, 31, 48, 111, 112, 113, 114, 115, 116, 118, 119, 120, 130, Concatenate};
    return std::ranges::find(Texts, function) != Texts.end();
}

bool isNumberFunction(uint16_t function) {
    // COUNT, ISNA, ISERROR, SUM, AVERAGE, MIN, MAX, ROW, COLUMN, SIN to LOG10, ABS, INT, SIGN, ROUND, LEN, VALUE,
    // TRUE, FALSE, AND, OR, NOT, MOD, DATE, TIME, DAY, MONTH, YEAR, NOW, COUNTA, ROUNDUP, ROUNDDOWN, TODAY, SUMIF,
    // COUNTIF
    constexpr std::array<uint16_t, 42> Numbers{0,  2,  3,  4,  5,  6,  7,  8,  9,   15,  16,  17,  18,  19,
                                               20, 21, 22, 23, 24, 25, 26, 27, 32,  33,  34,  35,  36,  37,
                                               38, 39, 65, 66, 67, 68, 69, 74, 169, 212, 213, 221, 345, 346};
    return std::ranges::find(Numbers, function) != Numbers.end();
}

/// The bytes that follow a token of the given number, or none for a token this reading does not step over.
std::optional<size_t> tokenSize(uint8_t token) {
    if (token >= 0x03 && token <= 0x16) return 0;  // operators, parentheses, a missing argument
    switch (token) {
        case 0x01:
        case 0x02: return 4;
        case 0x1C:
        case 0x1D: return 1;
        case 0x1E: return 2;
        case 0x1F: return 8;
        default: break;
    }
    switch (token < 0x20 ? 0 : (token & 0x1F) | 0x20) {
        case 0x20: return 7;
        case 0x21:
        case 0x29: return 2;
        case 0x22: return 3;
        case 0x23:
        case 0x24:
        case 0x2A:
        case 0x2C: return 4;
        case 0x26:
        case 0x27:
        case 0x28:
        case 0x39:
        case 0x3A:
        case 0x3C: return 6;
        case 0x25:
        case 0x2B:
        case 0x2D: return 8;
        case 0x3B:
        case 0x3D: return 10;
        default: return std::nullopt;
    }
}

FormulaShape shapeOfFormula(std::string_view tokens) {
    FormulaShape shape;
    std::optional<std::vector<std::string>> texts(std::in_place);
    for (size_t at = 0; at < tokens.size();) {
        const uint8_t token = u8(tokens, at++);
        const bool function = token >= 0x20 && ((token & 0x1F) == 0x01 || (token & 0x1F) == 0x02);
        size_t size = 0;
        bool sums = false;
        if (token == 0x17) {
            size = 2 + size_t(u8(tokens, at)) * (u8(tokens, at + 1) & 1 ? 2 : 1);
            if (texts) texts->push_back(XlsBytes(tokens.substr(at)).text(1));
        } else if (token == 0x19) {  // an attribute; a choice carries its jump table
            const uint8_t kind = u8(tokens, at);
            size = 3 + (kind & 0x04 ? (size_t(u16(tokens, at + 1)) + 1) * 2 : 0);
            if (kind & 0x0E) texts.reset();
            sums = kind & 0x10;
        } else if (const std::optional<size_t> known = tokenSize(token)) {
            size = *known;
        } else {
            return {};  // nothing certain past a token that cannot be stepped over
        }
        const uint16_t called = !function ? 0 : u16(tokens, at + ((token & 0x1F) == 0x02 ? 1 : 0)) & 0x7FFF;
        shape.givesText = token == 0x17 || token == 0x08 || (function && isTextFunction(called));
        shape.givesNoText = (token >= 0x03 && token <= 0x07) || (token >= 0x09 && token <= 0x0E) ||
                            (token >= 0x12 && token <= 0x14) || (token >= 0x1D && token <= 0x1F) || sums ||
                            (function && isNumberFunction(called));
        if (texts && token == 0x08 && texts->size() >= 2) {
            texts->at(texts->size() - 2) += texts->back();
            texts->pop_back();
        } else if (texts && function && called == Concatenate && (token & 0x1F) == 0x02 &&
                   u8(tokens, at) <= texts->size()) {
            const auto first = texts->end() - u8(tokens, at);
            std::string joined;
            for (auto text = first; text != texts->end(); ++text) joined += *text;
            texts->erase(first, texts->end());
            texts->push_back(std::move(joined));
        } else if (texts && token != 0x17 && token != 0x15 && token != 0x19) {
            texts.reset();
        }
        at += size;
    }
    if (texts && texts->size() == 1) shape.constantText = texts->front();
    return shape;
}

// Some programs save a formula that makes a text with a number in place of its text.
std::string numberResult(const XlsFormula& formula, const FormulaShape& shape, const NumberFormats& formats) {
    if (!shape.givesText) return formats.text(f64(formula.result, 0), formula.style);
    if (shape.constantText) return *shape.constantText;
    throw std::runtime_error(
        fmt::format("sheet {}, cell {}: its formula makes a text, but the workbook was saved "
                    "with a number in its place; save it as .xlsx, or type the text in",
                    formula.sheet, cellName(formula.row, formula.column)));
}

}  // namespace

// The result's last two bytes are all ones for a text, a flag, an error or an empty text; else it is a number.
std::optional<std::string> xlsFormulaText(const XlsFormula& formula, const NumberFormats& formats) {
    const FormulaShape shape = shapeOfFormula(formula.tokens);
    const std::string_view result = formula.result;
    if (u16(result, 6) != 0xFFFF) return numberResult(formula, shape, formats);
    switch (u8(result, 0)) {
        case 0:
            if (formula.text) return formula.text;
            throw Damage(fmt::format("sheet {}, cell {}: the text that its formula gave is missing", formula.sheet,
                                     cellName(formula.row, formula.column)));
        case 1: return engine::toText(u8(result, 2) != 0);
        case 2: return errorText(u8(result, 2));
        case 3:
            // Writers that cannot calculate leave this in place of the result.
            if (shape.constantText) return shape.constantText;
            if (shape.givesNoText) throw unsavedResult(formula.sheet, formula.row, formula.column);
            return std::nullopt;
        default:
            throw Damage(fmt::format("sheet {}, cell {}: its formula's result is of an unknown kind", formula.sheet,
                                     cellName(formula.row, formula.column)));
    }
}

std::string cellName(size_t row, size_t column) {
    std::string letters;
    for (size_t rest = column + 1; rest > 0; rest = (rest - 1) / 26) letters.insert(0, 1, char('A' + (rest - 1) % 26));
    return letters + engine::toText(row + 1);
}

std::runtime_error unsavedResult(std::string_view sheet, size_t row, size_t column) {
    return std::runtime_error(
        fmt::format("sheet {}, cell {}: its formula was saved without its result; open the "
                    "workbook in a spreadsheet program and save it again",
                    sheet, cellName(row, column)));
}

}  // namespace WorkbookToJson
