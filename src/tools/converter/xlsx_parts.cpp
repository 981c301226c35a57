#include "tools/converter/xlsx_parts.h"

#include <zip.h>

#include <charconv>
#include <functional>
#include <map>
#include <pugixml.hpp>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/bytes.h"
#include "tools/converter/formula_cell.h"
#include "tools/converter/number_format.h"

namespace WorkbookToJson {
namespace {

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

/// The plain text and the styled runs, without the reading aids.
std::string stringItemText(pugi::xml_node item) {
    std::string text = childNamed(item, "t").text().get();
    for (const pugi::xml_node run : childrenNamed(item, "r")) text += childNamed(run, "t").text().get();
    return decodeControls(std::move(text));
}

struct Tag {
    std::string_view name;  // without its prefix; empty for a comment, a declaration or character data
    bool closing = false, empty = false;
    size_t end = 0;
};

/// The markup that starts at `at`, or none while it is not whole.
std::optional<Tag> tagAt(std::string_view text, size_t at) {
    for (const std::string_view open : {"<!--", "<![CDATA[", "<?"}) {
        if (!text.substr(at).starts_with(open)) continue;
        const std::string_view close = open == "<!--" ? "-->" : open == "<?" ? "?>" : "]]>";
        const size_t found = text.find(close, at + open.size());
        if (found == std::string_view::npos) return std::nullopt;
        return Tag{{}, false, false, found + close.size()};
    }
    char quote = 0;
    for (size_t end = at + 1; end < text.size(); ++end) {
        if (quote) {
            quote = text[end] == quote ? 0 : quote;
        } else if (text[end] == '"' || text[end] == '\'') {
            quote = text[end];
        } else if (text[end] == '>') {
            std::string_view inner = text.substr(at + 1, end - at - 1);
            Tag tag{{}, inner.starts_with('/'), inner.ends_with('/'), end + 1};
            if (tag.closing) inner.remove_prefix(1);
            tag.name = localName(inner.substr(0, inner.find_first_of(" \t\r\n/")));
            return tag;
        }
    }
    return std::nullopt;
}

/// Hands over each element named `item` inside the element named `container` of a part, parsing a slice of whole
/// items at a time as the part comes out of the archive, so that a large part is never held whole, as text or as a
/// tree.
void forEachItem(zip_file_t* file, const std::string& part, std::string_view container, std::string_view item,
                 const std::function<void(pugi::xml_node)>& take) {
    std::string pending;
    size_t scanned = 0, itemsEnd = 0;
    bool inside = false;
    const auto hand = [&](size_t size) {
        pugi::xml_document slice;
        const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
        if (!slice.load_buffer_inplace(pending.data(), size, options, pugi::encoding_utf8))
            throw Damage("its part " + part + " cannot be read");
        for (const pugi::xml_node node : slice.children())
            if (localName(node.name()) == item) take(node);
    };
    std::array<char, 65536> block{};
    for (zip_int64_t count = 1; count > 0;) {
        count = zip_fread(file, block.data(), block.size());
        if (count < 0) throw Damage("its part " + part + " cannot be read");
        pending.append(block.data(), size_t(count));
        for (size_t at = pending.find('<', scanned); at != std::string::npos; at = pending.find('<', scanned)) {
            const std::optional<Tag> tag = tagAt(pending, at);
            if (!tag) break;
            scanned = tag->end;
            if (!inside && tag->name == container && !tag->closing) {
                if (tag->empty) return;
                inside = true;
                pending.erase(0, scanned);
                scanned = 0;
            } else if (inside && tag->name == container && tag->closing) {
                return hand(at);
            } else if (inside && tag->name == item && (tag->closing || tag->empty)) {
                itemsEnd = scanned;
            }
        }
        if (!inside) {
            pending.erase(0, scanned);
            scanned = 0;
        }
        if (itemsEnd == 0) continue;
        hand(itemsEnd);
        pending.erase(0, itemsEnd);
        scanned -= itemsEnd;
        itemsEnd = 0;
    }
    if (inside) throw Damage("its part " + part + " ends inside its " + std::string(container));
}

class XlsxFile {
public:
    /// Takes the source over.
    explicit XlsxFile(zip_source_t* source) {
        zip_error_t error;
        zip_error_init(&error);
        m_archive.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
        if (m_archive) {
            zip_error_fini(&error);
            return;
        }
        zip_source_free(source);
        const int code = zip_error_code_zip(&error);
        const std::string reason = engine::toLower(zip_error_strerror(&error));
        zip_error_fini(&error);
        if (code != ZIP_ER_NOZIP && code != ZIP_ER_INCONS) throw std::runtime_error("it cannot be opened: " + reason);
        throw Damage("it is no whole zip archive, as an .xlsx file is (" + reason + ")");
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

    void readItems(const std::string& part, std::string_view container, std::string_view item,
                   const std::function<void(pugi::xml_node)>& take) const {
        forEachItem(open(part).get(), part, container, item, take);
    }

    void readStrings(const std::string& part) {
        readItems(part, "sst", "si",
                  [&](pugi::xml_node text) { m_shared.push_back(m_texts->add(stringItemText(text))); });
    }

    void readStyles(const std::string& part) {
        const pugi::xml_document styles = readPart(part);
        const pugi::xml_node root = styles.document_element();
        for (const pugi::xml_node format : childrenNamed(childNamed(root, "numFmts"), "numFmt"))
            m_formats.addFormat(format.attribute("numFmtId").as_uint(), format.attribute("formatCode").value());
        for (const pugi::xml_node style : childrenNamed(childNamed(root, "cellXfs"), "xf"))
            m_formats.addStyle(style.attribute("numFmtId").as_uint());
    }

    // Empty rows and cells are left out of the file; one without a reference follows the one before.
    void readSheet(Sheet& sheet, const std::string& part) const {
        size_t row = 0;
        readItems(part, "sheetData", "row", [&](pugi::xml_node cells) {
            if (const auto number = cells.attribute("r")) row = parseIndex(number.value()) - 1;
            size_t column = 0;
            for (const pugi::xml_node cell : childrenNamed(cells, "c")) {
                if (const auto reference = cell.attribute("r")) column = columnOf(reference.value());
                putCell(sheet, row, column++, cell);
            }
            ++row;
        });
    }

    void putCell(Sheet& sheet, size_t row, size_t column, pugi::xml_node cell) const {
        const std::string_view type = cell.attribute("t").as_string("n");
        const pugi::xml_text saved = childNamed(cell, "v").text();
        const std::string_view value = saved.get();
        if (type == "inlineStr") return sheet.put(row, column, stringItemText(childNamed(cell, "is")));
        // A text formula may give the empty text; any other formula gives something.
        if (value.empty() && childNamed(cell, "f") && type != "str") throw unsavedResult(sheet.name, row, column);
        if (value.empty()) return;
        if (type == "s") {
            const size_t index = parseIndex(value);
            if (index >= m_shared.size()) throw Damage(fmt::format("a cell names text {}, which it lacks", index));
            return sheet.putText(row, column, m_shared[index]);
        }
        if (type == "b") return sheet.put(row, column, engine::toText(saved.as_bool()));
        if (type != "n") return sheet.put(row, column, decodeControls(std::string(value)));
        sheet.put(row, column, m_formats.text(saved.as_double(), cell.attribute("s").as_uint()));
    }

    struct Discard {
        void operator()(zip_t* archive) const { zip_discard(archive); }
    };

    std::unique_ptr<zip_t, Discard> m_archive;
    std::shared_ptr<TextPool> m_texts = std::make_shared<TextPool>();
    std::vector<uint32_t> m_shared;
    NumberFormats m_formats;
};

zip_source_t* checked(zip_source_t* source, zip_error_t& error) {
    if (source) return source;
    const std::string reason = engine::toLower(zip_error_strerror(&error));
    zip_error_fini(&error);
    throw std::runtime_error("it cannot be opened: " + reason);
}

}  // namespace

std::vector<Sheet> readXlsxFile(const std::filesystem::path& path) {
    zip_error_t error;
    zip_error_init(&error);
    return XlsxFile(checked(zip_source_file_create(path.c_str(), 0, 0, &error), error)).readSheets();
}

std::vector<Sheet> readXlsxBytes(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    return XlsxFile(checked(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), error)).readSheets();
}

}  // namespace WorkbookToJson
