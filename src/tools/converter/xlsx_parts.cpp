/*
 * Reads an .xlsx workbook out of its zip archive and gives each sheet's cells as the text they
 * show. The relations part comes first: it leads to the shared texts and the styles, which cells
 * name by number, and to the sheets' parts. The workbook part then gives the settings and the
 * sheet names, and each sheet is streamed in slices of whole rows. A formula whose saved result
 * cannot be relied on is queued, and the queue is calculated once all sheets are read, with a
 * further pass over a sheet's part for the stored values that the formulas take. The text pool,
 * the number formats and the sheet names are shared by all these steps.
 */
#include "tools/converter/xlsx_parts.h"

#include <zip.h>

#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <span>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/bytes.h"
#include "tools/converter/formula_cell.h"
#include "tools/converter/number_format.h"

namespace WorkbookToJson {
namespace {

/// Writers differ in their namespace prefixes.
std::string_view localName(std::string_view name) { return name.substr(name.find(':') + 1); }

// The nodes found are handles into the parent's document and die with it. A null parent gives an
// empty list, so calls can be chained without a check.
std::vector<pugi::xml_node> childrenNamed(pugi::xml_node parent, std::string_view name) {
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node child : parent)
        if (localName(child.name()) == name) found.push_back(child);
    return found;
}

// Gives a null node when there is no such child. pugixml answers a null node's text and attributes
// with empty values, which the callers build on.
pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name) {
    return parent.find_child([name](pugi::xml_node child) { return localName(child.name()) == name; });
}

// Needed where the attribute itself has a prefix, such as the "r:id" that ties a sheet to its
// part.
pugi::xml_attribute attributeNamed(pugi::xml_node node, std::string_view name) {
    return node.find_attribute([name](pugi::xml_attribute at) { return localName(at.name()) == name; });
}

// An empty text, a minus sign or a number too large for size_t throws.
size_t parseIndex(std::string_view text) {
    size_t value = 0;
    if (std::from_chars(text.begin(), text.end(), value).ec != std::errc())
        throw Damage(fmt::format("\"{}\" is no row, column or text number", text));
    return value;
}

/// "AB12" gives 27.
size_t columnOf(std::string_view reference) {
    // The letters are digits from 1 to 26 in base 26, without a zero: "AB" is 1 * 26 + 2 = 28, and
    // taking off 1 makes it count from 0.
    size_t column = 0;
    for (const char letter : reference.substr(0, reference.find_first_of("0123456789")))
        column = column * 26 + size_t(letter - 'A' + 1);
    return column - 1;
}

/// The format writes control characters, and an underscore that looks like their start, as "_x000D_".
std::string decodeControls(std::string text) {
    // The search goes on after the character just decoded, so that an escaped underscore does not
    // start a new sequence: "_x005F_x000D_" becomes the literal text "_x000D_", not a carriage
    // return.
    for (size_t at = text.find("_x00"); at != std::string::npos; at = text.find("_x00", at + 1)) {
        if (at + 6 >= text.size() || text[at + 6] != '_') continue;
        unsigned code = 0;
        // Both hex digits must be used up, and the code must be below 0x80, where one char is a
        // whole UTF-8 character. Anything else stays as written.
        if (std::from_chars(&text[at + 4], &text[at + 6], code, 16).ptr == &text[at + 6] && code < 0x80)
            text.replace(at, 7, 1, char(code));
    }
    return text;
}

/// The plain text and the styled runs, without the reading aids.
std::string stringItemText(pugi::xml_node item) {
    // An item has either a text of its own or runs; the missing one adds nothing.
    std::string text = childNamed(item, "t").text().get();
    for (const pugi::xml_node run : childrenNamed(item, "r")) text += childNamed(run, "t").text().get();
    return decodeControls(std::move(text));
}

struct Tag {
    std::string_view name;  // without its prefix; empty for a comment, a declaration or character data
    // "</row>" is closing and "<row/>" is empty.
    bool closing = false, empty = false;
    // The offset just past the markup, counted from the start of the searched text, where the next
    // search begins.
    size_t end = 0;
};

/// The markup that starts at `at`, or none while it is not whole.
std::optional<Tag> tagAt(std::string_view text, size_t at) {
    // These three may hold '>' and quotes that mean nothing, so each is skipped to its own end
    // mark before the search for a plain tag's end.
    for (const std::string_view open : {"<!--", "<![CDATA[", "<?"}) {
        if (!text.substr(at).starts_with(open)) continue;
        const std::string_view close = open == "<!--" ? "-->" : open == "<?" ? "?>" : "]]>";
        const size_t found = text.find(close, at + open.size());
        if (found == std::string_view::npos) return std::nullopt;
        return Tag{{}, false, false, found + close.size()};
    }
    // A '>' inside a quoted attribute value does not end the tag; `quote` holds the mark that will
    // close the value, or 0 outside one.
    char quote = 0;
    for (size_t end = at + 1; end < text.size(); ++end) {
        if (quote) {
            quote = text[end] == quote ? 0 : quote;
        } else if (text[end] == '"' || text[end] == '\'') {
            quote = text[end];
        } else if (text[end] == '>') {
            std::string_view inner = text.substr(at + 1, end - at - 1);
            Tag tag{{}, inner.starts_with('/'), inner.ends_with('/'), end + 1};
            // The slash must go before the name is cut, since the cut stops at a slash and would
            // leave a closing tag without a name. For "<x:row r="1"/>" the cut gives "x:row" and
            // then "row".
            if (tag.closing) inner.remove_prefix(1);
            tag.name = localName(inner.substr(0, inner.find_first_of(" \t\r\n/")));
            return tag;
        }
    }
    return std::nullopt;
}

/// Reads the next bytes of a part into `block`, giving how many; none at its end. The archive checks the part's sum
/// as its last byte is read, so a part must be read to its end to be known whole.
size_t readBlock(zip_file_t* file, const std::string& part, std::span<char> block) {
    const zip_int64_t count = zip_fread(file, block.data(), block.size());
    if (count >= 0) return size_t(count);
    // A wrong check sum shows only at the end of the part, when items from it may already have
    // been handed over.
    if (zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_CRC)
        throw Damage("the bytes of its part " + part + " do not match the part's check sum");
    throw Damage("its part " + part + " cannot be read");
}

/// Hands over each element named `item` inside the element named `container` of a part, parsing a slice of whole
/// items at a time as the part comes out of the archive, so that a large part is never held whole, as text or as a
/// tree.
void forEachItem(zip_file_t* file, const std::string& part, std::string_view container, std::string_view item,
                 const std::function<void(pugi::xml_node)>& take) {
    // `pending` holds the text not yet handed over. `scanned` is the offset in it up to which
    // markup has been seen, and `itemsEnd` the end of its last whole item, or 0 while there is
    // none.
    std::string pending;
    size_t scanned = 0, itemsEnd = 0;
    bool inside = false;
    // The parser writes into `pending` itself, so the slice must be erased afterwards and never
    // parsed twice. The tree dies on return, so `take` must copy what it wants to keep.
    const auto hand = [&](size_t size) {
        pugi::xml_document slice;
        // A slice has many top elements or none, which only parse_fragment accepts. A text of
        // nothing but spaces is kept where it is an element's only content, as in "<t> </t>".
        const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
        if (!slice.load_buffer_inplace(pending.data(), size, options, pugi::encoding_utf8))
            throw Damage("its part " + part + " cannot be read");
        for (const pugi::xml_node node : slice.children())
            if (localName(node.name()) == item) take(node);
    };
    std::array<char, 65536> block{};
    // Nothing after the container is wanted, but only reading on to the end has the check sum
    // compared.
    const auto readToEnd = [&] {
        while (readBlock(file, part, block) > 0) {
        }
    };
    for (size_t count = 1; count > 0;) {
        count = readBlock(file, part, block);
        pending.append(block.data(), count);
        for (size_t at = pending.find('<', scanned); at != std::string::npos; at = pending.find('<', scanned)) {
            const std::optional<Tag> tag = tagAt(pending, at);
            // The markup is cut off by the block's end. `scanned` stays before it, so the next
            // round finds the same '<' with more bytes behind it.
            if (!tag) break;
            scanned = tag->end;
            if (!inside && tag->name == container && !tag->closing) {
                if (tag->empty) return readToEnd();
                inside = true;
                // From here on offsets count from the first item, so that a slice never includes
                // the container's opening tag, which would have no end.
                pending.erase(0, scanned);
                scanned = 0;
            } else if (inside && tag->name == container && tag->closing) {
                // Earlier slices are already erased, so this hands over just the items since the
                // last one.
                hand(at);
                return readToEnd();
            } else if (inside && tag->name == item && (tag->closing || tag->empty)) {
                itemsEnd = scanned;
            }
        }
        // Markup before the container is dropped as it is passed, or a long preamble would pile
        // up.
        if (!inside) {
            pending.erase(0, scanned);
            scanned = 0;
        }
        // No item is whole yet. An item longer than a block makes `pending` grow until its end
        // arrives.
        if (itemsEnd == 0) continue;
        hand(itemsEnd);
        pending.erase(0, itemsEnd);
        // `itemsEnd` was copied from `scanned`, so this cannot go below 0: with 65000 scanned and
        // items up to 60000, the rest starts at the next item and has 5000 scanned.
        scanned -= itemsEnd;
        itemsEnd = 0;
    }
    // A part that lacks the container altogether passes, having handed nothing over.
    if (inside) throw Damage("its part " + part + " ends inside its " + std::string(container));
}

// Serves one call of readSheets, since the names, texts and pending formulas pile up in its
// members. The pending formulas point back to this object, so it must live until they are
// calculated.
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
        // libzip takes the source over only when opening succeeds; after a failure it is still
        // ours to free.
        zip_source_free(source);
        const int code = zip_error_code_zip(&error);
        // The message belongs to `error`, so it is copied before the error is released.
        const std::string reason = engine::toLower(zip_error_strerror(&error));
        zip_error_fini(&error);
        // Only these two codes say that the bytes are no sound zip archive. Other failures do not
        // prove the file broken, so they are not reported as Damage.
        if (code != ZIP_ER_NOZIP && code != ZIP_ER_INCONS) throw std::runtime_error("it cannot be opened: " + reason);
        throw Damage("it is no whole zip archive, as an .xlsx file is (" + reason + ")");
    }

    std::vector<Sheet> readSheets() {
        std::map<std::string, std::string> parts;
        const pugi::xml_document relations = readPart("xl/_rels/workbook.xml.rels");
        for (const pugi::xml_node relation : relations.document_element()) {
            const std::string target = relation.attribute("Target").value();
            // Targets are relative to "xl/" unless they start with a slash:
            // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and "/xl/styles.xml" gives
            // "xl/styles.xml".
            const std::string part = target.starts_with('/') ? target.substr(1) : "xl/" + target;
            parts[relation.attribute("Id").value()] = part;
            const std::string_view type = relation.attribute("Type").value();
            // Only the end is compared, as the strict and the transitional form of the format
            // begin their type names differently.
            if (type.ends_with("/sharedStrings")) readStrings(part);
            if (type.ends_with("/styles")) readStyles(part);
        }
        const pugi::xml_document workbook = readPart("xl/workbook.xml");
        const pugi::xml_node root = workbook.document_element();
        // Must come before the sheets: the day count decides how dates are shown, and the
        // recalculation mark decides which formulas are queued.
        readWorkbookSettings(root);
        std::vector<std::string> sheetParts;
        for (const pugi::xml_node entry : childrenNamed(childNamed(root, "sheets"), "sheet")) {
            m_names.push_back(entry.attribute("name").value());
            const auto part = parts.find(attributeNamed(entry, "id").value());
            if (part == parts.end())
                throw Damage(fmt::format(
                    "the workbook's list of parts holds no part for sheet {}; open it in a spreadsheet program and "
                    "save it again",
                    m_names.back()));
            sheetParts.push_back(part->second);
        }
        std::vector<Sheet> sheets;
        // One index serves m_names, sheetParts, sheets and the pending formulas, so the four must
        // stay in step.
        for (size_t index = 0; index < m_names.size(); ++index) {
            sheets.emplace_back(m_names[index], m_texts);
            readSheet(sheets.back(), index, sheetParts[index]);
        }
        if (m_pending.empty()) return sheets;
        // The callback reads a sheet's part once more and keeps only the cells that are asked for,
        // so that the first pass need not hold the values of every cell.
        calculateInto(sheets, m_pending, m_formats, [&](size_t index, StoredCells& stored) {
            forEachCell(sheetParts[index], [&](size_t row, size_t column, pugi::xml_node cell) {
                if (stored.wants(index, uint32_t(row), uint32_t(column)))
                    stored.keep(index, uint32_t(row), uint32_t(column), storedValue(cell));
            });
        });
        return sheets;
    }

private:
    using File = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

    File open(const std::string& name) const {
        File file(zip_fopen(m_archive.get(), name.c_str(), 0), &zip_fclose);
        if (!file) throw Damage("it lacks the part " + name);
        return file;
    }

    // For parts that are small enough to hold whole. load_buffer copies the text, so the document
    // stands on its own after `text` is gone.
    pugi::xml_document readPart(const std::string& name) const {
        const File file = open(name);
        std::string text;
        std::array<char, 16384> block{};
        for (size_t count = 0; (count = readBlock(file.get(), name, block)) > 0;) text.append(block.data(), count);
        pugi::xml_document document;
        if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
            throw Damage("its part " + name + " cannot be read");
        return document;
    }

    void readItems(const std::string& part, std::string_view container, std::string_view item,
                   const std::function<void(pugi::xml_node)>& take) const {
        // The opened part is a temporary that lives to the end of this statement, and so through
        // the whole reading.
        forEachItem(open(part).get(), part, container, item, take);
    }

    void readStrings(const std::string& part) {
        // Cells name a text by its place in the table, so each item must add one entry, even an
        // empty one, or all later numbers would shift. The entry is the text's number in the pool.
        readItems(part, "sst", "si",
                  [&](pugi::xml_node text) { m_shared.push_back(m_texts->add(stringItemText(text))); });
    }

    void readStyles(const std::string& part) {
        const pugi::xml_document styles = readPart(part);
        const pugi::xml_node root = styles.document_element();
        for (const pugi::xml_node format : childrenNamed(childNamed(root, "numFmts"), "numFmt"))
            m_formats.addFormat(format.attribute("numFmtId").as_uint(), format.attribute("formatCode").value());
        // A cell's "s" attribute counts these elements from 0, so they are added in the file's
        // order.
        for (const pugi::xml_node style : childrenNamed(childNamed(root, "cellXfs"), "xf"))
            m_formats.addStyle(style.attribute("numFmtId").as_uint());
    }

    // Libraries that cannot calculate mark the workbook to be calculated when it is opened, and save 0 or nothing as
    // each formula's result. The office suite's days before 1 March 1900 count from 30 December 1899.
    void readWorkbookSettings(pugi::xml_node workbook) {
        const std::string_view from1904 = attributeNamed(childNamed(workbook, "workbookPr"), "date1904").value();
        const std::string_view recalculate = attributeNamed(childNamed(workbook, "calcPr"), "fullCalcOnLoad").value();
        m_recalculate = recalculate == "1" || recalculate == "true";
        const bool fromSuite = writer().starts_with("LibreOffice");
        // The 1904 mark goes before the writer's own day count.
        m_formats.countDays(from1904 == "1" || from1904 == "true" ? DayCount::From1904
                            : fromSuite                           ? DayCount::From1899
                                                                  : DayCount::From1900);
    }

    /// The program that saved the workbook, as it names itself; empty when the workbook does not say.
    std::string writer() const {
        // This part is optional, while readPart would throw for a missing one.
        if (zip_name_locate(m_archive.get(), "docProps/app.xml", 0) < 0) return {};
        const pugi::xml_document properties = readPart("docProps/app.xml");
        return childNamed(properties.document_element(), "Application").text().get();
    }

    // Empty rows and cells are left out of the file; one without a reference follows the one before.
    template <class Visit>
    void forEachCell(const std::string& part, Visit visit) const {
        // `row` and `column` count from 0 and hold the place that comes next. After a row with
        // r="5", which is row 4, a row without a number is row 5; after cell "C5", column 2, a
        // cell without a reference is column 3.
        size_t row = 0;
        readItems(part, "sheetData", "row", [&](pugi::xml_node cells) {
            if (const auto number = cells.attribute("r")) row = parseIndex(number.value()) - 1;
            size_t column = 0;
            for (const pugi::xml_node cell : childrenNamed(cells, "c")) {
                if (const auto reference = cell.attribute("r")) column = columnOf(reference.value());
                visit(row, column++, cell);
            }
            ++row;
        });
    }

    void readSheet(Sheet& sheet, size_t index, const std::string& part) {
        // Shared formulas are numbered per sheet, so one left from the sheet before could be taken
        // for this sheet's own.
        m_sharedFormulas.clear();
        forEachCell(part, [&](size_t row, size_t column, pugi::xml_node cell) {
            if (const pugi::xml_node formula = formulaOf(cell)) {
                // Noted before the check below, even when this cell's saved result is used,
                // because other cells may still need the text. The first cell also looks its own
                // formula up here when it is queued.
                noteSharedFormula(formula, row, column);
                if (!vouches(cell)) return addPending(index, row, column, cell, formula);
            }
            putCell(sheet, row, column, cell);
        });
    }

    // The format puts a cell's formula before its value, so that a cell without one costs a single look.
    static pugi::xml_node formulaOf(pugi::xml_node cell) {
        const pugi::xml_node first = cell.first_child();
        return localName(first.name()) == "f" ? first : pugi::xml_node();
    }

    void putCell(Sheet& sheet, size_t row, size_t column, pugi::xml_node cell) const {
        const std::string_view type = cell.attribute("t").as_string("n");
        const pugi::xml_text saved = childNamed(cell, "v").text();
        const std::string_view value = saved.get();
        // An inline text lies in "is" instead of "v", so it is handled before an empty value ends
        // the method.
        if (type == "inlineStr") return sheet.put(row, column, stringItemText(childNamed(cell, "is")));
        if (value.empty()) return;
        if (type == "s") return sheet.putText(row, column, sharedText(value));
        if (type == "b") return sheet.put(row, column, engine::toText(saved.as_bool()));
        // A date saved as text becomes a day number first, so that it goes through the cell's
        // format like any number. A cell without a style number takes style 0.
        if (type == "d") return sheet.put(row, column, m_formats.text(dayNumber(value), cell.attribute("s").as_uint()));
        // What is left, such as a formula's text result or an error, is shown as saved.
        if (type != "n") return sheet.put(row, column, decodeControls(std::string(value)));
        sheet.put(row, column, m_formats.text(saved.as_double(), cell.attribute("s").as_uint()));
    }

    uint32_t sharedText(std::string_view value) const {
        const size_t index = parseIndex(value);
        if (index >= m_shared.size()) throw Damage(fmt::format("a cell names text {}, which it lacks", index));
        return m_shared[index];
    }

    double dayNumber(std::string_view value) const {
        // Uses the same day count as the formats, so that a number made here is shown as the date
        // it came from.
        const std::optional<double> number = dayNumberOf(value, m_formats.dayCount());
        if (!number) throw Damage(fmt::format("\"{}\" is no date", value));
        return *number;
    }

    /// A cell's value as a formula that reads it takes it.
    static Value orEmpty(std::string text) { return text.empty() ? Value() : Value(std::move(text)); }

    // The counterpart of putCell for formulas: it gives the value itself, not its formatted text,
    // so that numbers, truth values and errors keep their kind.
    Value storedValue(pugi::xml_node cell) const {
        const std::string_view type = cell.attribute("t").as_string("n");
        const pugi::xml_text saved = childNamed(cell, "v").text();
        const std::string_view value = saved.get();
        // A cell of an empty text is an empty cell to the spreadsheet programs, as a library writes "".
        if (type == "inlineStr") return orEmpty(stringItemText(childNamed(cell, "is")));
        // Comes before the check for an empty value, so that a formula's empty text result stays a
        // text and does not become an empty cell.
        if (type == "str") return decodeControls(std::string(value));
        if (value.empty()) return {};
        if (type == "s") return orEmpty(std::string(m_texts->text(sharedText(value))));
        if (type == "b") return saved.as_bool();
        if (type == "e") return FormulaError{std::string(value)};
        if (type == "d") return dayNumber(value);
        return saved.as_double();
    }

    // An empty text is the only result that is saved as nothing.
    bool vouches(pugi::xml_node cell) const {
        // "<v></v>" in a cell of type "str" is a result, the empty text; a formula cell without
        // "v" has none and must be calculated. A workbook marked for recalculation has no result
        // accepted.
        const pugi::xml_node saved = childNamed(cell, "v");
        const bool emptyText = saved && cell.attribute("t").as_string() == std::string_view("str");
        return !m_recalculate && (!std::string_view(saved.text().get()).empty() || emptyText);
    }

    /// The first cell of a shared formula holds its text; the others name it by its number.
    void noteSharedFormula(pugi::xml_node formula, size_t row, size_t column) {
        // Cells that only name the formula have no text and must not replace the first cell's
        // entry.
        if (formula.attribute("t").as_string() != std::string_view("shared") || !*formula.text().get()) return;
        m_sharedFormulas[formula.attribute("si").as_uint()] = {
            std::make_shared<const std::string>(formula.text().get()), uint32_t(row), uint32_t(column)};
    }

    void addPending(size_t index, size_t row, size_t column, pugi::xml_node cell, pugi::xml_node formula) {
        PendingFormula pending{index, uint32_t(row), uint32_t(column), cell.attribute("s").as_uint()};
        // Copied because the node dies with its slice, long before the formula is read.
        auto written = std::make_shared<const std::string>(formula.text().get());
        pending.read = readingOf(formula, written, index, row, column);
        // readingOf has taken its own pointer by now, so this one may be moved away. `written`
        // stays unset for a cell that only names a shared formula.
        if (!written->empty()) pending.written = std::move(written);
        pending.array = formula.attribute("t").as_string() == std::string_view("array");
        m_pending.add(std::move(pending));
    }

    /// How the formula is read when it is needed; the text in a shared formula's first cell serves all its cells.
    std::function<Expression()> readingOf(pugi::xml_node formula, std::shared_ptr<const std::string> text, size_t index,
                                          size_t row, size_t column) const {
        // Nothing is parsed or thrown here. Each problem is wrapped in the returned function, so
        // that it comes up only if the formula is really read.
        const std::string_view kind = formula.attribute("t").as_string();
        long rows = 0, columns = 0;
        // An array formula over a single cell has no ':' in its "ref" and is read like any other.
        if (kind == "array" && std::string_view(formula.attribute("ref").as_string()).find(':') != std::string::npos)
            return
                [text]() -> Expression { throw Unreadable("=" + *text, "it is an array formula over several cells"); };
        if (kind == "shared") {
            const auto first = m_sharedFormulas.find(formula.attribute("si").as_uint());
            if (first == m_sharedFormulas.end())
                return []() -> Expression { throw Incalculable("it names a shared formula that the sheet lacks"); };
            text = first->second.text;
            // The distance from the first cell, signed because a cell may lie to its left. With
            // the first cell at C2, cell B5 gives 3 rows and -1 columns.
            rows = long(row) - long(first->second.row);
            columns = long(column) - long(first->second.column);
        }
        // The text is held by the function itself, but m_names is reached through `this`.
        return [this, text, index, rows, columns] {
            try {
                return shifted(parseFormula(*text, m_names, index), rows, columns);
            } catch (const Incalculable& problem) {
                throw Unreadable("=" + *text, problem.what());
            }
        };
    }

    struct Discard {
        // Closes the archive without writing anything back.
        void operator()(zip_t* archive) const { zip_discard(archive); }
    };

    struct SharedFormula {
        std::shared_ptr<const std::string> text;
        uint32_t row = 0, column = 0;
    };

    std::unique_ptr<zip_t, Discard> m_archive;
    std::vector<std::string> m_names;
    bool m_recalculate = false;
    std::map<unsigned, SharedFormula> m_sharedFormulas;
    PendingFormulas m_pending;
    std::shared_ptr<TextPool> m_texts = std::make_shared<TextPool>();
    // Maps a text's place in the shared table to its number in m_texts.
    std::vector<uint32_t> m_shared;
    NumberFormats m_formats;
};

// Passes a created source through and turns a failed creation into an exception, so that XlsxFile
// never gets a null source.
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
    // The temporary XlsxFile lives until readSheets has returned, which the pending formulas need.
    return XlsxFile(checked(zip_source_file_create(path.c_str(), 0, 0, &error), error)).readSheets();
}

std::vector<Sheet> readXlsxBytes(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    return XlsxFile(checked(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), error)).readSheets();
}

}  // namespace WorkbookToJson
