#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace WorkbookToJson {

class NumberFormats;

/// A formula cell of an .xls worksheet as the file holds it, with the records that belong to it.
struct XlsFormula {
    std::string_view sheet;
    uint16_t row = 0, column = 0;
    /// The cell's style, which names its number format.
    uint16_t style = 0;
    /// The eight bytes of the result it was saved with: a number, or the kind of a result of another type.
    std::string_view result;
    uint16_t flags = 0;
    /// The formula's tokens; a cell of a shared or array formula has a single token that points to its first cell.
    std::string_view tokens;
    /// The shared or array formula that the tokens point to, as its record holds it; empty for any other formula.
    std::string_view shared;
    /// The text that follows a formula whose result is a text.
    std::optional<std::string> text;
};

/// What a formula cell reads as; none for a cell that reads as empty. Throws, naming the sheet and the cell, for a
/// formula whose value the file does not tell.
std::optional<std::string> xlsFormulaText(const XlsFormula& formula, const NumberFormats& formats);

/// "C4" for row 3, column 2, counted from 0.
std::string cellName(size_t row, size_t column);

/// For a formula cell that holds no result, as workbooks written by programs that cannot calculate have.
std::runtime_error unsavedResult(std::string_view sheet, size_t row, size_t column);

}  // namespace WorkbookToJson
