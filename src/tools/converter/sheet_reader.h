#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace WorkbookToJson {

/// The texts of a workbook's cells, end to end; cells hold their numbers, so that a shared text is kept once.
class TextPool {
public:
    /// The number by which the text is found again; 0 is the empty text.
    uint32_t add(std::string_view text);
    std::string_view text(uint32_t number) const {
        if (number == 0) return {};
        const uint32_t start = number == 1 ? 0 : m_ends[number - 2];
        return std::string_view(m_texts).substr(start, m_ends[number - 1] - start);
    }

private:
    std::string m_texts;
    std::vector<uint32_t> m_ends;
};

class Sheet {
public:
    explicit Sheet(std::string name, std::shared_ptr<TextPool> texts = std::make_shared<TextPool>());
    /// From the first row and column, as in a test.
    Sheet(std::string name, const std::vector<std::vector<std::string>>& rows);

    std::string name;

    /// A sheet whose name begins with ~ or # is a draft or a note, which no table is made of.
    bool isDraft() const { return name.starts_with('~') || name.starts_with('#'); }

    /// Counts from 0 and grows the sheet as needed.
    void put(size_t row, size_t column, std::string_view text);
    /// A text of the sheet's pool, by its number.
    void putText(size_t row, size_t column, uint32_t text);

    size_t rowCount() const { return m_rows.size(); }
    /// Every row has this many cells.
    size_t width() const { return m_width; }
    /// Empty outside the sheet.
    std::string_view cell(size_t row, size_t column) const {
        if (row >= m_rows.size() || column >= m_rows[row].size()) return {};
        return m_texts->text(m_rows[row][column]);
    }
    bool rowIsEmpty(size_t row) const;
    /// Throws when the sheet would be larger than the converter reads with that many rows and columns.
    void checkExtent(size_t rows, size_t columns) const;

private:
    std::shared_ptr<TextPool> m_texts;
    std::vector<std::vector<uint32_t>> m_rows;
    size_t m_width = 0;
};

/// A whole workbook in memory, positioned on one of its sheets.
class SheetReader {
public:
    /// Both throw, naming the file, when it cannot be read as that format.
    static SheetReader openXls(const std::filesystem::path& path);
    static SheetReader openXlsx(const std::filesystem::path& path);
    /// The same from the whole file's bytes; `name` stands for the file in what is said.
    static SheetReader readXls(std::string_view bytes, const std::string& name);
    static SheetReader readXlsx(std::string_view bytes, const std::string& name);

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
