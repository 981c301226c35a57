#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace WorkbookToJson {

struct Sheet {
    std::string name;
    /// From the sheet's first row and column; every row has the same number of cells.
    std::vector<std::vector<std::string>> rows;

    /// Counts from 0 and grows the sheet as needed. Rows are evened out by SheetReader.
    void put(size_t row, size_t column, std::string text);
};

/// A whole workbook in memory, positioned on one of its sheets.
class SheetReader {
public:
    /// Both throw, naming the file, when it cannot be read as that format.
    static SheetReader openXls(const std::filesystem::path& path);
    static SheetReader openXlsx(const std::filesystem::path& path);

    /// Throws without a sheet.
    explicit SheetReader(std::vector<Sheet> sheets);

    const Sheet& sheet() const { return m_sheets[m_current]; }
    /// False on the last sheet.
    bool nextSheet();

private:
    std::vector<Sheet> m_sheets;
    size_t m_current = 0;
};

}  // namespace WorkbookToJson
