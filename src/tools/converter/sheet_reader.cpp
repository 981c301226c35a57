#include "tools/converter/sheet_reader.h"

#include <expat.h>
#include <freexl.h>
#include <zip.h>

#include <charconv>
#include <fstream>
#include <pugixml.hpp>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/number_format.h"
#include "tools/converter/xls_records.h"

namespace WorkbookToJson {
namespace {

/// A stray cell far out must not make the evened-out sheet eat all memory.
constexpr size_t MostCells = 50'000'000;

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

/// The reading library gives texts; numbers and the saved results of formulas, which it skips, are read apart.
Sheet readXlsSheet(const void* workbook, unsigned short index, const std::vector<XlsValues>& values) {
    const char* name = nullptr;
    unsigned rows = 0;
    unsigned short columns = 0;
    checkXls(freexl_get_worksheet_name(workbook, index, &name));
    checkXls(freexl_select_active_worksheet(workbook, index));
    checkXls(freexl_worksheet_dimensions(workbook, &rows, &columns));
    Sheet sheet(name ? name : "");
    const auto own = std::ranges::find(values, sheet.name, &XlsValues::sheet);
    const bool textsOnly = own != values.end();
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell{};
            checkXls(freexl_get_cell_value(workbook, row, column, &cell));
            if (!textsOnly || cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT)
                sheet.put(row, column, xlsText(cell));
        }
    }
    if (textsOnly)
        for (const XlsCell& cell : own->cells) sheet.put(cell.row, cell.column, cell.text);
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

pugi::xml_attribute attributeNamed(pugi::xml_node node, std::string_view name) {
    return node.find_attribute([name](pugi::xml_attribute at) { return localName(at.name()) == name; });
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

/// An .xls workbook and an .xlsx one encrypted with a password are both compound files rather than zip archives.
bool isCompoundFile(const std::filesystem::path& path) {
    std::array<char, 8> start{};
    std::ifstream(path, std::ios::binary).read(start.data(), start.size());
    return std::string_view(start.data(), start.size()) == "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
}

/// Reads a part element by element as it comes out of the archive, so that a large sheet is never held whole.
class XmlStream {
public:
    virtual ~XmlStream() = default;

    void read(zip_file_t* file, const std::string& part) {
        const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                                  &XML_ParserFree);
        if (!parser) throw std::bad_alloc();
        m_parser = parser.get();
        XML_SetUserData(parser.get(), this);
        XML_SetElementHandler(parser.get(), &XmlStream::started, &XmlStream::ended);
        XML_SetCharacterDataHandler(parser.get(), &XmlStream::characters);
        std::array<char, 65536> block{};
        for (zip_int64_t count = 1; count > 0;) {
            count = zip_fread(file, block.data(), block.size());
            if (count < 0) throw Damage("its part " + part + " cannot be read");
            if (XML_Parse(parser.get(), block.data(), int(count), count == 0) == XML_STATUS_ERROR) {
                if (m_error) std::rethrow_exception(m_error);
                throw Damage(fmt::format("its part {} cannot be read: {} at line {}", part,
                                         XML_ErrorString(XML_GetErrorCode(parser.get())),
                                         XML_GetCurrentLineNumber(parser.get())));
            }
        }
    }

protected:
    using Attributes = const XML_Char**;
    static std::string_view attribute(Attributes attributes, std::string_view name) {
        for (; *attributes; attributes += 2)
            if (localName(attributes[0]) == name) return attributes[1];
        return {};
    }

    virtual void start(std::string_view name, Attributes attributes) = 0;
    virtual void end(std::string_view name) = 0;

    /// Character data goes here while `collecting`.
    std::string m_text;
    bool m_collecting = false;

private:
    // A fault thrown inside a handler stops the parser and is thrown again once it has returned.
    template <class Handle>
    static void guarded(void* self, Handle handle) {
        auto* stream = static_cast<XmlStream*>(self);
        if (stream->m_error) return;
        try {
            handle(*stream);
        } catch (...) {
            stream->m_error = std::current_exception();
            XML_StopParser(stream->m_parser, XML_FALSE);
        }
    }
    static void started(void* self, const XML_Char* name, Attributes attributes) {
        guarded(self, [&](XmlStream& stream) { stream.start(localName(name), attributes); });
    }
    static void ended(void* self, const XML_Char* name) {
        guarded(self, [&](XmlStream& stream) { stream.end(localName(name)); });
    }
    static void characters(void* self, const XML_Char* text, int size) {
        auto* stream = static_cast<XmlStream*>(self);
        if (stream->m_collecting) stream->m_text.append(text, size_t(size));
    }

    std::exception_ptr m_error;
    XML_Parser m_parser = nullptr;
};

/// The plain text and the styled runs of each shared text, without the reading aids.
class SharedTexts final : public XmlStream {
public:
    explicit SharedTexts(TextPool& pool) : m_pool(pool) {}
    std::vector<uint32_t> numbers;

private:
    void start(std::string_view name, Attributes) override {
        if (name == "si") m_text.clear();
        if (name == "rPh") m_phonetic = true;
        m_collecting = name == "t" && !m_phonetic;
    }
    void end(std::string_view name) override {
        m_collecting = false;
        if (name == "rPh") m_phonetic = false;
        if (name == "si") numbers.push_back(m_pool.add(decodeControls(std::move(m_text))));
    }

    TextPool& m_pool;
    bool m_phonetic = false;
};

/// Empty rows and cells are left out of the file; one without a reference follows the one before.
class SheetCells final : public XmlStream {
public:
    SheetCells(Sheet& sheet, const std::vector<uint32_t>& shared, const NumberFormats& formats)
        : m_sheet(sheet), m_shared(shared), m_formats(formats) {}

private:
    struct Cell {
        std::string type, style;
        bool inline_ = false, formula = false, phonetic = false;
    };

    void start(std::string_view name, Attributes attributes) override {
        if (name == "row") {
            if (const std::string_view number = attribute(attributes, "r"); !number.empty())
                m_row = parseIndex(number) - 1;
            m_column = 0;
        } else if (name == "c") {
            if (const std::string_view reference = attribute(attributes, "r"); !reference.empty())
                m_column = columnOf(reference);
            m_cell = {std::string(attribute(attributes, "t")), std::string(attribute(attributes, "s"))};
            m_cell.inline_ = m_cell.type == "inlineStr";
            m_text.clear();
        } else if (name == "f") {
            m_cell.formula = true;
        } else if (name == "rPh") {
            m_cell.phonetic = true;
        }
        m_collecting = m_cell.inline_ ? name == "t" && !m_cell.phonetic : name == "v";
    }

    void end(std::string_view name) override {
        m_collecting = false;
        if (name == "rPh") m_cell.phonetic = false;
        if (name == "c") putCell();
        if (name == "row") ++m_row;
    }

    void putCell() {
        const size_t column = m_column++;
        // A text formula may give the empty text; any other formula gives something.
        if (m_cell.formula && m_text.empty() && !m_cell.inline_ && m_cell.type != "str")
            throw unsavedResult(m_sheet.name, m_row, column);
        if (m_cell.type == "s" && !m_text.empty()) {
            const size_t index = parseIndex(m_text);
            if (index >= m_shared.size()) throw Damage(fmt::format("a cell names text {}, which it lacks", index));
            return m_sheet.putText(m_row, column, m_shared[index]);
        }
        m_sheet.put(m_row, column, cellText());
    }

    std::string cellText() const {
        const std::string_view type = m_cell.type.empty() ? std::string_view("n") : std::string_view(m_cell.type);
        if (m_cell.inline_ || m_text.empty()) return decodeControls(m_text);
        if (type == "b") return engine::toText(m_text != "0" && m_text != "false");
        if (type != "n") return decodeControls(m_text);
        return m_formats.text(parseDouble(m_text), m_cell.style.empty() ? 0 : parseIndex(m_cell.style));
    }

    static double parseDouble(std::string_view text) {
        double value = 0;
        if (std::from_chars(text.begin(), text.end(), value).ec != std::errc())
            throw Damage(fmt::format("\"{}\" is no number", text));
        return value;
    }

    Sheet& m_sheet;
    const std::vector<uint32_t>& m_shared;
    const NumberFormats& m_formats;
    Cell m_cell;
    size_t m_row = 0, m_column = 0;
};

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
            const std::string_view type = relation.attribute("Type").value();
            if (type.ends_with("/sharedStrings")) readStrings(part);
            if (type.ends_with("/styles")) readStyles(part);
        }
        std::vector<Sheet> sheets;
        const pugi::xml_document workbook = readPart("xl/workbook.xml");
        const pugi::xml_node root = workbook.document_element();
        const std::string_view from1904 = attributeNamed(childNamed(root, "workbookPr"), "date1904").value();
        m_formats.countFrom1904(from1904 == "1" || from1904 == "true");
        for (const pugi::xml_node entry : childrenNamed(childNamed(root, "sheets"), "sheet")) {
            sheets.emplace_back(entry.attribute("name").value(), m_texts);
            readSheet(sheets.back(), parts[attributeNamed(entry, "id").value()]);
        }
        return sheets;
    }

private:
    using File = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

    File open(const std::string& name) const {
        File file(zip_fopen(m_archive.get(), name.c_str(), 0), &zip_fclose);
        if (!file) throw Damage("it lacks the part " + name);
        return file;
    }

    pugi::xml_document readPart(const std::string& name) const {
        const File file = open(name);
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

    void stream(const std::string& part, XmlStream& reader) const { reader.read(open(part).get(), part); }

    void readStrings(const std::string& part) {
        SharedTexts texts(*m_texts);
        stream(part, texts);
        m_shared = std::move(texts.numbers);
    }

    void readStyles(const std::string& part) {
        const pugi::xml_document styles = readPart(part);
        const pugi::xml_node root = styles.document_element();
        for (const pugi::xml_node format : childrenNamed(childNamed(root, "numFmts"), "numFmt"))
            m_formats.addFormat(format.attribute("numFmtId").as_uint(), format.attribute("formatCode").value());
        for (const pugi::xml_node style : childrenNamed(childNamed(root, "cellXfs"), "xf"))
            m_formats.addStyle(style.attribute("numFmtId").as_uint());
    }

    void readSheet(Sheet& sheet, const std::string& part) const {
        SheetCells cells(sheet, m_shared, m_formats);
        stream(part, cells);
    }

    struct Discard {
        void operator()(zip_t* archive) const { zip_discard(archive); }
    };

    int m_error = ZIP_ER_OK;
    std::unique_ptr<zip_t, Discard> m_archive;
    std::shared_ptr<TextPool> m_texts = std::make_shared<TextPool>();
    std::vector<uint32_t> m_shared;
    NumberFormats m_formats;
};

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
    constexpr size_t MostRows = 1 << 20, MostColumns = 1 << 14;
    if (text == 0) return;
    if (row >= MostRows || column >= MostColumns) throw std::runtime_error("a cell lies outside sheet " + name);
    if (row >= m_rows.size()) m_rows.resize(row + 1);
    if (column >= m_rows[row].size()) m_rows[row].resize(column + 1);
    m_rows[row][column] = text;
    m_width = std::max(m_width, column + 1);
    if (m_width * m_rows.size() > MostCells) throw std::runtime_error("sheet " + name + " is too large");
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

SheetReader SheetReader::openXls(const std::filesystem::path& path) {
    return readNamingTheFile(path, [&] {
        const void* handle = nullptr;
        const int opened = freexl_open(path.c_str(), &handle);
        const std::unique_ptr<const void, decltype(&freexl_close)> workbook(handle, &freexl_close);
        checkXls(opened);
        unsigned count = 0;
        checkXls(freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count));
        const std::vector<XlsValues> values = readXlsValues(path);
        std::vector<Sheet> sheets;
        for (unsigned index = 0; index < count; ++index)
            sheets.push_back(readXlsSheet(handle, static_cast<unsigned short>(index), values));
        return sheets;
    });
}

SheetReader SheetReader::openXlsx(const std::filesystem::path& path) {
    return readNamingTheFile(path, [&] { return XlsxFile(path).readSheets(); });
}

}  // namespace WorkbookToJson
