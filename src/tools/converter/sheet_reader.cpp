#include "tools/converter/sheet_reader.h"

#include <cctype>
#include <exception>
#include <fstream>

#include "engine/core/format.h"
#include "engine/platform/files.h"
#include "tools/converter/bytes.h"
#include "tools/converter/compound_file.h"
#include "tools/converter/xls_records.h"
#include "tools/converter/xlsx_parts.h"

namespace WorkbookToJson {
namespace {

/// Readers walk every row to the sheet's width, which one stray cell far out must not make endless.
constexpr size_t MostCells = 50'000'000;
constexpr size_t MostRows = 1 << 20, MostColumns = 1 << 14;

std::runtime_error cellOutside(const std::string& sheet) {
    return std::runtime_error("a cell lies outside sheet " + sheet);
}

/// What is thrown holds the reader's own error, which tells a refusal from a fault of the reader.
template <class Read>
SheetReader readNamingTheFile(const std::string& name, Read read) {
    try {
        return SheetReader(read());
    } catch (const Damage& error) {
        std::throw_with_nested(std::runtime_error(fmt::format("{} is damaged: {}", name, error.what())));
    } catch (const std::exception& error) {
        std::throw_with_nested(std::runtime_error(fmt::format("{} cannot be converted: {}", name, error.what())));
    }
}

/// The start of a file, enough to tell what it is.
std::string fileStart(const std::filesystem::path& path) {
    std::string start(4096, '\0');
    std::ifstream file(path, std::ios::binary);
    file.read(start.data(), std::streamsize(start.size()));
    start.resize(size_t(file.gcount()));
    return start;
}

bool isText(std::string_view start) {
    return std::ranges::none_of(start, [](char byte) { return uint8_t(byte) < 0x20 && !std::isspace(uint8_t(byte)); });
}

/// What a file is when it is surely no workbook of the format that its name says; none when it may be one.
std::optional<std::string> otherKindOfFile(std::string_view start, std::string_view format) {
    // An OpenDocument archive names its kind in its first entry, which it stores unpacked.
    constexpr std::string_view OpenDocument = "mimetypeapplication/vnd.oasis.opendocument.spreadsheet";
    if (start.empty()) return "it is empty";
    if (start.substr(std::min<size_t>(start.size(), 30)).starts_with(OpenDocument))
        return fmt::format("it is an OpenDocument spreadsheet, not an {} workbook; save it as .xlsx or .xls", format);
    if (format == ".xls" && start.starts_with("PK\x03\x04"))
        return "it is a zip archive, as an .xlsx workbook is, not an .xls workbook";
    if (isText(start))
        return fmt::format(
            "it is a text file, such as comma-separated values or a web page, not an {} workbook; "
            "open it in a spreadsheet program and save it as .xlsx or .xls",
            format);
    return std::nullopt;
}

void checkKind(std::string_view start, std::string_view format) {
    if (const std::optional<std::string> other = otherKindOfFile(start, format)) throw std::runtime_error(*other);
}

/// A compound file named .xlsx holds either an .xlsx that a password encrypts, whose package is a stream in it, or an
/// .xls workbook. Throws `Damage` where its tables are broken.
void refuseCompoundXlsx(std::string_view whole) {
    const CompoundFile file(whole);
    if (file.stream("EncryptedPackage"))
        throw std::runtime_error(
            "it is protected by a password; open it in a spreadsheet program and save it without one");
    if (file.stream("Workbook") || file.stream("Book"))
        throw std::runtime_error("it is an .xls workbook named .xlsx; name it .xls");
    throw std::runtime_error("it is a compound file that holds no workbook, not an .xlsx workbook");
}

}  // namespace

uint32_t TextPool::add(std::string_view text) {
    if (text.empty()) return 0;
    if (m_texts.size() + text.size() > UINT32_MAX) throw std::runtime_error("its texts are too large");
    m_texts += text;
    m_ends.push_back(uint32_t(m_texts.size()));
    return uint32_t(m_ends.size());
}

Sheet::Sheet(std::string name, std::shared_ptr<TextPool> texts) : name(std::move(name)), m_texts(std::move(texts)) {}

Sheet::Sheet(std::string name, const std::vector<std::vector<std::string>>& rows) : Sheet(std::move(name)) {
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size(); ++column) put(row, column, rows[row][column]);
}

void Sheet::put(size_t row, size_t column, std::string_view text) {
    if (!text.empty()) putText(row, column, m_texts->add(text));
}

void Sheet::putText(size_t row, size_t column, uint32_t text) {
    if (text == 0) return;
    if (row >= MostRows || column >= MostColumns) throw cellOutside(name);
    if (row >= m_rows.size()) m_rows.resize(row + 1);
    if (column >= m_rows[row].size()) m_rows[row].resize(column + 1);
    m_rows[row][column] = text;
    m_width = std::max(m_width, column + 1);
    checkExtent(m_rows.size(), m_width);
}

void Sheet::checkExtent(size_t rows, size_t columns) const {
    if (rows > MostRows || columns > MostColumns) throw cellOutside(name);
    if (rows * columns > MostCells) throw std::runtime_error("sheet " + name + " is too large");
}

bool Sheet::rowIsEmpty(size_t row) const {
    return row >= m_rows.size() || std::ranges::all_of(m_rows[row], [](uint32_t text) { return text == 0; });
}

SheetReader::SheetReader(std::vector<Sheet> sheets) : m_sheets(std::move(sheets)) {
    if (m_sheets.empty()) throw std::runtime_error("it has no sheet");
}

bool SheetReader::nextSheet() {
    if (m_current + 1 == m_sheets.size()) return false;
    ++m_current;
    return true;
}

// The file is let go once its workbook stream is out, before the sheets are read.
SheetReader SheetReader::openXls(const std::filesystem::path& path) {
    return readNamingTheFile(path.string(), [&] {
        std::optional<std::string> bytes = engine::readFile(path);
        if (!bytes) throw std::runtime_error("it cannot be opened");
        checkKind(std::string_view(*bytes).substr(0, 4096), ".xls");
        const std::string stream = xlsWorkbookStream(*bytes);
        bytes.reset();
        return readXlsStream(stream);
    });
}

SheetReader SheetReader::openXlsx(const std::filesystem::path& path) {
    return readNamingTheFile(path.string(), [&] {
        const std::string start = fileStart(path);
        checkKind(start, ".xlsx");
        if (start.starts_with(CompoundSignature)) refuseCompoundXlsx(engine::readFile(path).value_or(""));
        return readXlsxFile(path);
    });
}

SheetReader SheetReader::readXls(std::string_view bytes, const std::string& name) {
    return readNamingTheFile(name, [&] {
        checkKind(bytes.substr(0, 4096), ".xls");
        return readXlsWorkbook(bytes);
    });
}

SheetReader SheetReader::readXlsx(std::string_view bytes, const std::string& name) {
    return readNamingTheFile(name, [&] {
        checkKind(bytes.substr(0, 4096), ".xlsx");
        if (bytes.starts_with(CompoundSignature)) refuseCompoundXlsx(bytes);
        return readXlsxBytes(bytes);
    });
}

}  // namespace WorkbookToJson
