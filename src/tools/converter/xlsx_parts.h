#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/converter/sheet_reader.h"

namespace WorkbookToJson {

/// The sheets of an .xlsx workbook, each cell as the sheet shows it. A sheet's part is read as it comes out of the
/// archive, so that a large one is never held whole. Throws `Damage` for a broken file.
std::vector<Sheet> readXlsxFile(const std::filesystem::path& path);
/// The same from the whole file's bytes, which must outlast the call.
std::vector<Sheet> readXlsxBytes(std::string_view bytes);

}  // namespace WorkbookToJson
