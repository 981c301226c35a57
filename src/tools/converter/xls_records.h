#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace WorkbookToJson {

/// The file is broken, as opposed to one that is fine but beyond what the converter takes.
struct Damage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct XlsCell {
    uint16_t row = 0, column = 0;
    std::string text;
};

/// The cells of one worksheet whose texts come from their numbers: numbers rendered by their formats, and the
/// results that formulas were last saved with.
struct XlsValues {
    std::string sheet;
    std::vector<XlsCell> cells;
};

/// Reads the workbook stream of an .xls file. Throws, naming the sheet and the cell, for a formula whose saved result
/// cannot be read.
std::vector<XlsValues> readXlsValues(const std::filesystem::path& path);

/// "C4" for row 3, column 2, counted from 0.
std::string cellName(size_t row, size_t column);

/// For a formula cell that holds no result, as workbooks written by programs that cannot calculate have.
std::runtime_error unsavedResult(std::string_view sheet, size_t row, size_t column);

}  // namespace WorkbookToJson
