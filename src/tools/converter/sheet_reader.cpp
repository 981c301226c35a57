#include "tools/converter/sheet_reader.h"

#include <freexl.h>
#include <zip.h>

#include <charconv>
#include <fstream>
#include <pugixml.hpp>

#include "engine/core/format.h"
#include "engine/core/strings.h"

namespace WorkbookToJson {
namespace {

/// A stray cell far out must not make the evened-out sheet eat all memory.
constexpr size_t MostCells = 50'000'000;

/// The file is broken, as opposed to one that is fine but beyond what the converter takes.
struct Damage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class Read>
SheetReader readNamingTheFile(const std::filesystem::path& path, Read read) {
    try {
        return SheetReader(read());
    } catch (const Damage& error) {
        throw std::runtime_error(fmt::format("{} is damaged: {}", path.string(), error.what()));
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{} cannot be converted: {}", path.string(), error.what()));
    }
}

void checkXls(int result) {
    switch (result) {
        case FREEXL_OK: return;
        case FREEXL_INSUFFICIENT_MEMORY: throw std::runtime_error("there is not enough memory to read it");
        case FREEXL_FILE_NOT_FOUND: throw std::runtime_error("it cannot be opened");
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE: throw Damage("it is not in the .xls format");
        case FREEXL_INVALID_CHARACTER:
        case FREEXL_UNSUPPORTED_CHARSET: throw Damage("a text is not in the character set that the file names");
        default: throw Damage(fmt::format("its content is cut short or garbled (.xls reader error {})", result));
    }
}

std::string xlsText(const FreeXL_CellValue& cell) {
    switch (cell.type) {
        case FREEXL_CELL_NULL: return {};
        case FREEXL_CELL_INT: return engine::toText(cell.value.int_value);
        case FREEXL_CELL_DOUBLE: return engine::toText(cell.value.double_value);
        default: return cell.value.text_value ? cell.value.text_value : "";
    }
}

Sheet readXlsSheet(const void* workbook, unsigned short index) {
    const char* name = nullptr;
    unsigned rows = 0;
    unsigned short columns = 0;
    checkXls(freexl_get_worksheet_name(workbook, index, &name));
    checkXls(freexl_select_active_worksheet(workbook, index));
    checkXls(freexl_worksheet_dimensions(workbook, &rows, &columns));
    Sheet sheet{name ? name : ""};
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell{};
            checkXls(freexl_get_cell_value(workbook, row, column, &cell));
            sheet.put(row, column, xlsText(cell));
        }
    }
    return sheet;
}

/// Writers differ in their namespace prefixes.
std::string_view localName(std::string_view name) { return name.substr(name.find(':') + 1); }

std::vector<pugi::xml_node> childrenNamed(pugi::xml_node parent, std::string_view name) {
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node child : parent)
        if (localName(child.name()) == name) found.push_back(child);
    return found;
}

pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name) {
    return parent.find_child([name](pugi::xml_node child) { return localName(child.name()) == name; });
}

size_t parseIndex(std::string_view text) {
    size_t value = 0;
    if (std::from_chars(text.begin(), text.end(), value).ec != std::errc())
        throw Damage(fmt::format("\"{}\" is no row, column or text number", text));
    return value;
}

/// "AB12" gives 27.
size_t columnOf(std::string_view reference) {
    size_t column = 0;
    for (const char letter : reference.substr(0, reference.find_first_of("0123456789")))
        column = column * 26 + size_t(letter - 'A' + 1);
    return column - 1;
}

/// The format writes control characters, and an underscore that looks like their start, as "_x000D_".
std::string decodeControls(std::string text) {
    for (size_t at = text.find("_x00"); at != std::string::npos; at = text.find("_x00", at + 1)) {
        if (at + 6 >= text.size() || text[at + 6] != '_') continue;
        unsigned code = 0;
        if (std::from_chars(&text[at + 4], &text[at + 6], code, 16).ptr == &text[at + 6] && code < 0x80)
            text.replace(at, 7, 1, char(code));
    }
    return text;
}

/// The plain text and the styled runs, without the reading aids.
std::string stringItemText(pugi::xml_node item) {
    std::string text = childNamed(item, "t").text().get();
    for (const pugi::xml_node run : childrenNamed(item, "r")) text += childNamed(run, "t").text().get();
    return decodeControls(std::move(text));
}

/// An .xls workbook and an .xlsx one encrypted with a password are both compound files rather than zip archives.
bool isCompoundFile(const std::filesystem::path& path) {
    std::array<char, 8> start{};
    std::ifstream(path, std::ios::binary).read(start.data(), start.size());
    return std::string_view(start.data(), start.size()) == "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
}

class XlsxFile {
public:
    explicit XlsxFile(const std::filesystem::path& path) : m_archive(zip_open(path.c_str(), ZIP_RDONLY, &m_error)) {
        if (m_archive) return;
        zip_error_t error;
        zip_error_init_with_code(&error, m_error);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (m_error == ZIP_ER_NOZIP && isCompoundFile(path))
            throw std::runtime_error("it is encrypted with a password, or it is an .xls workbook named .xlsx");
        if (m_error != ZIP_ER_NOZIP && m_error != ZIP_ER_INCONS)
            throw std::runtime_error("it cannot be opened: " + engine::toLower(reason));
        throw Damage("it is no whole zip archive, as an .xlsx file is (" + engine::toLower(reason) + ")");
    }

    std::vector<Sheet> readSheets() {
        std::map<std::string, std::string> parts;
        const pugi::xml_document relations = readPart("xl/_rels/workbook.xml.rels");
        for (const pugi::xml_node relation : relations.document_element()) {
            const std::string target = relation.attribute("Target").value();
            const std::string part = target.starts_with('/') ? target.substr(1) : "xl/" + target;
            parts[relation.attribute("Id").value()] = part;
            if (std::string_view(relation.attribute("Type").value()).ends_with("/sharedStrings")) readStrings(part);
        }
        std::vector<Sheet> sheets;
        const pugi::xml_document workbook = readPart("xl/workbook.xml");
        for (const pugi::xml_node entry : childrenNamed(childNamed(workbook.document_element(), "sheets"), "sheet")) {
            const auto id = entry.find_attribute([](pugi::xml_attribute at) { return localName(at.name()) == "id"; });
            sheets.push_back(readSheet(entry.attribute("name").value(), parts[id.value()]));
        }
        return sheets;
    }

private:
    pugi::xml_document readPart(const std::string& name) const {
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(m_archive.get(), name.c_str(), 0),
                                                                      &zip_fclose);
        if (!file) throw Damage("it lacks the part " + name);
        std::string text;
        std::array<char, 16384> block{};
        zip_int64_t count = 0;
        while ((count = zip_fread(file.get(), block.data(), block.size())) > 0)
            text.append(block.data(), size_t(count));
        pugi::xml_document document;
        if (count < 0 ||
            !document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
            throw Damage("its part " + name + " cannot be read");
        return document;
    }

    void readStrings(const std::string& part) {
        const pugi::xml_document strings = readPart(part);
        for (const pugi::xml_node item : childrenNamed(strings.document_element(), "si"))
            m_strings.push_back(stringItemText(item));
    }

    // Empty rows and cells are left out of the file; one without a reference follows the one before.
    Sheet readSheet(std::string name, const std::string& part) const {
        Sheet sheet{std::move(name)};
        const pugi::xml_document document = readPart(part);
        size_t row = 0;
        for (const pugi::xml_node cells : childrenNamed(childNamed(document.document_element(), "sheetData"), "row")) {
            if (const auto number = cells.attribute("r")) row = parseIndex(number.value()) - 1;
            size_t column = 0;
            for (const pugi::xml_node cell : childrenNamed(cells, "c")) {
                if (const auto reference = cell.attribute("r")) column = columnOf(reference.value());
                sheet.put(row, column++, cellText(cell));
            }
            ++row;
        }
        return sheet;
    }

    std::string cellText(pugi::xml_node cell) const {
        const std::string_view type = cell.attribute("t").as_string("n");
        const pugi::xml_text value = childNamed(cell, "v").text();
        if (type == "inlineStr") return stringItemText(childNamed(cell, "is"));
        if (value.empty()) return {};
        if (type == "s") {
            const size_t index = parseIndex(value.get());
            if (index >= m_strings.size()) throw Damage(fmt::format("a cell names text {}, which it lacks", index));
            return m_strings[index];
        }
        if (type == "b") return engine::toText(value.as_bool());
        return type == "n" ? engine::toText(value.as_double()) : decodeControls(value.get());
    }

    struct Discard {
        void operator()(zip_t* archive) const { zip_discard(archive); }
    };

    int m_error = ZIP_ER_OK;
    std::unique_ptr<zip_t, Discard> m_archive;
    std::vector<std::string> m_strings;
};

}  // namespace

void Sheet::put(size_t row, size_t column, std::string text) {
    constexpr size_t MostRows = 1 << 20, MostColumns = 1 << 14;
    if (text.empty()) return;
    if (row >= MostRows || column >= MostColumns) throw std::runtime_error("a cell lies outside sheet " + name);
    if (row >= rows.size()) rows.resize(row + 1);
    if (column >= rows[row].size()) rows[row].resize(column + 1);
    rows[row][column] = std::move(text);
}

SheetReader::SheetReader(std::vector<Sheet> sheets) : m_sheets(std::move(sheets)) {
    if (m_sheets.empty()) throw std::runtime_error("it has no sheet");
    for (Sheet& sheet : m_sheets) {
        size_t width = 0;
        for (const auto& row : sheet.rows) width = std::max(width, row.size());
        if (width * sheet.rows.size() > MostCells) throw std::runtime_error("sheet " + sheet.name + " is too large");
        for (auto& row : sheet.rows) row.resize(width);
    }
}

bool SheetReader::nextSheet() {
    if (m_current + 1 == m_sheets.size()) return false;
    ++m_current;
    return true;
}

SheetReader SheetReader::openXls(const std::filesystem::path& path) {
    return readNamingTheFile(path, [&] {
        const void* handle = nullptr;
        const int opened = freexl_open(path.c_str(), &handle);
        const std::unique_ptr<const void, decltype(&freexl_close)> workbook(handle, &freexl_close);
        checkXls(opened);
        unsigned count = 0;
        checkXls(freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count));
        std::vector<Sheet> sheets;
        for (unsigned index = 0; index < count; ++index)
            sheets.push_back(readXlsSheet(handle, static_cast<unsigned short>(index)));
        return sheets;
    });
}

SheetReader SheetReader::openXlsx(const std::filesystem::path& path) {
    return readNamingTheFile(path, [&] { return XlsxFile(path).readSheets(); });
}

}  // namespace WorkbookToJson
