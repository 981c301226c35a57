#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/converter/formula.h"

namespace WorkbookToJson {

class NumberFormats;
class Sheet;

/// A formula cell of an .xls worksheet as the file holds it, with the records that belong to it.
struct XlsFormula {
    std::string_view sheet;
    uint16_t row = 0, column = 0;
    /// The cell's style, which names its number format.
    uint16_t style = 0;
    /// The eight bytes of the result it was saved with: a number, or the kind of a result of another type.
    std::string_view result;
    uint16_t flags = 0;
    /// Whether the sheet says that its writer calculated it before saving, as both spreadsheet programs do; a library
    /// that cannot calculate says not.
    bool sheetCalculated = false;
    /// The formula's tokens; a cell of a shared or array formula has a single token that points to its first cell.
    std::string_view tokens;
    /// The shared or array formula that the tokens point to, as its record holds it; empty for any other formula.
    std::string_view shared;
    bool sharedIsArray = false;
    /// The text that follows a formula whose result is a text.
    std::optional<std::string> text;
};

/// What an .xls formula's reading needs of its workbook.
struct XlsFormulaPlace {
    size_t sheet = 0;
    std::span<const std::string> sheets;
    std::span<const std::optional<size_t>> referencedSheets;
    std::span<const std::vector<std::string>> referencedFunctions;
    std::span<const std::string> definedFunctions;
};

/// The text of the formula's result where the file vouches for it. Any other formula joins `pending`, to be calculated
/// once every sheet is read, and gives none.
std::optional<std::string> takeXlsFormula(const XlsFormula& formula, const XlsFormulaPlace& place,
                                          const NumberFormats& formats, PendingFormulas& pending);

/// The result that the formula was saved with, as a formula that reads its cell takes it.
Value storedXlsResult(const XlsFormula& formula);

/// Each sheet's rows and columns, beyond which a formula reads empty cells.
std::vector<std::pair<uint32_t, uint32_t>> extentsOf(std::span<const Sheet> sheets);

/// Calculates the pending formulas of a workbook and puts each result into its cell. `fetch` keeps the values of the
/// cells that they read from one sheet of the file.
void calculateInto(std::vector<Sheet>& sheets, PendingFormulas& pending, const NumberFormats& formats,
                   const std::function<void(size_t sheet, StoredCells& stored)>& fetch);

/// "C4" for row 3, column 2, counted from 0.
std::string cellName(size_t row, size_t column);

/// For a formula that the converter cannot calculate, whose file does not say its result.
std::runtime_error incalculableFormula(const PendingFormula& pending, std::string_view sheet, std::string_view formula,
                                       const Incalculable& why);

}  // namespace WorkbookToJson
