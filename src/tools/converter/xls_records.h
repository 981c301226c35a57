#pragma once

#include <string_view>
#include <vector>

#include "tools/converter/sheet_reader.h"

namespace WorkbookToJson {

/// The worksheets of an .xls workbook, from the whole file's bytes, each cell as the sheet shows it. Throws `Damage`
/// for a broken file, and a plain error, naming the sheet and the cell where there is one, for what the converter does
/// not take.
std::vector<Sheet> readXlsWorkbook(std::string_view file);

/// The same in two steps, so that the file need not be held while its sheets are read: the workbook stream of the
/// file, then the sheets of that stream.
std::string xlsWorkbookStream(std::string_view file);
std::vector<Sheet> readXlsStream(std::string_view stream);

}  // namespace WorkbookToJson
