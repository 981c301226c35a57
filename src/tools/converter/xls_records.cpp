#include "tools/converter/xls_records.h"

#include <algorithm>
#include <array>
#include <bit>
#include <fstream>
#include <optional>
#include <span>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/number_format.h"

namespace WorkbookToJson {
namespace {

constexpr std::string_view CompoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr uint32_t LastSector = 0xFFFFFFFE;

// Record types of the workbook stream.
enum : uint16_t {
    Formula = 0x0006,
    EndOfStream = 0x000A,
    DateMode = 0x0022,
    Continue = 0x003C,
    BoundSheet = 0x0085,
    MultipleNumbers = 0x00BD,
    Style = 0x00E0,
    Number = 0x0203,
    Boolean = 0x0205,
    FormulaText = 0x0207,
    SmallNumber = 0x027E,
    NumberFormat = 0x041E,
    Begin = 0x0809,
};

uint64_t little(std::string_view data, size_t at, size_t size) {
    if (at > data.size() || data.size() - at < size) throw Damage("its content is cut short");
    uint64_t value = 0;
    for (size_t byte = size; byte-- > 0;) value = value << 8 | uint8_t(data[at + byte]);
    return value;
}

uint8_t u8(std::string_view data, size_t at) { return uint8_t(little(data, at, 1)); }
uint16_t u16(std::string_view data, size_t at) { return uint16_t(little(data, at, 2)); }
uint32_t u32(std::string_view data, size_t at) { return uint32_t(little(data, at, 4)); }

double f64(std::string_view data, size_t at) { return std::bit_cast<double>(little(data, at, 8)); }

/// The packed numbers of RK records: an integer or the top half of a double, either perhaps in hundredths.
double unpack(uint32_t packed) {
    const double value =
        packed & 2 ? double(int32_t(packed) >> 2) : std::bit_cast<double>(uint64_t(packed & ~3u) << 32);
    return packed & 1 ? value / 100 : value;
}

void appendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += char(code);
    } else if (code < 0x800) {
        text += char(0xC0 | code >> 6), text += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += char(0xE0 | code >> 12), text += char(0x80 | (code >> 6 & 0x3F)), text += char(0x80 | (code & 0x3F));
    } else {
        text += char(0xF0 | code >> 18), text += char(0x80 | (code >> 12 & 0x3F));
        text += char(0x80 | (code >> 6 & 0x3F)), text += char(0x80 | (code & 0x3F));
    }
}

std::string utf8(const std::u16string& units) {
    std::string text;
    for (size_t at = 0; at < units.size(); ++at) {
        char32_t code = units[at];
        const bool pair = code >= 0xD800 && code < 0xDC00 && at + 1 < units.size() && units[at + 1] >= 0xDC00 &&
                          units[at + 1] < 0xE000;
        if (pair) code = 0x10000 + ((code - 0xD800) << 10) + (units[++at] - 0xDC00);
        appendUtf8(text, code >= 0xD800 && code < 0xE000 ? 0xFFFD : code);
    }
    return text;
}

/// A text of `lengthSize` bytes' count and a flags byte, whose characters may go on in the following parts; each
/// further part starts with its own flags byte, as a text continued in another record does.
std::string unicodeText(std::span<const std::string_view> parts, size_t at, size_t lengthSize) {
    const size_t count = lengthSize == 1 ? u8(parts[0], at) : u16(parts[0], at);
    bool wide = u8(parts[0], at + lengthSize) & 1;
    at += lengthSize + 1;
    std::u16string units;
    for (size_t part = 0; units.size() < count;) {
        if (at >= parts[part].size()) {
            if (++part == parts.size()) throw Damage("a text is cut short");
            wide = u8(parts[part], 0) & 1;
            at = 1;
            continue;
        }
        units += char16_t(wide ? u16(parts[part], at) : u8(parts[part], at));
        at += wide ? 2 : 1;
    }
    return utf8(units);
}

std::string unicodeText(std::string_view data, size_t at, size_t lengthSize) {
    return unicodeText(std::span(&data, 1), at, lengthSize);
}

/// The streams of a compound file, which holds them in chains of sectors like a small file system.
class CompoundFile {
public:
    explicit CompoundFile(std::string data) : m_data(std::move(data)) {
        if (!m_data.starts_with(CompoundSignature) || m_data.size() < 512) throw Damage("it is not in the .xls format");
        const uint16_t shift = u16(m_data, 0x1E);
        if (shift != 9 && shift != 12) throw Damage("its sectors have an unknown size");
        m_sectorSize = size_t(1) << shift;
        m_miniCutoff = u32(m_data, 0x38);
        readAllocation();
        m_directory = chain(u32(m_data, 0x30), m_allocation, m_sectorSize, wholeFile());
        m_miniStream = chain(u32(m_directory, 0x74), m_allocation, m_sectorSize, wholeFile());
        m_miniAllocation = numbers(chain(u32(m_data, 0x3C), m_allocation, m_sectorSize, wholeFile()));
    }

    /// The stream of that name in the root folder, compared without case.
    std::optional<std::string> stream(std::string_view name) const {
        for (size_t entry = 0; entry + 128 <= m_directory.size(); entry += 128) {
            const std::string_view record = std::string_view(m_directory).substr(entry, 128);
            const size_t units = std::min<size_t>(u16(record, 0x40) / 2, 32);
            std::string entryName;
            for (size_t unit = 0; unit + 1 < units; ++unit) entryName += char(u16(record, unit * 2));
            if (u8(record, 0x42) != 2 || engine::toLower(entryName) != engine::toLower(name)) continue;
            const uint32_t size = u32(record, 0x78);
            std::string data = size < m_miniCutoff ? chain(u32(record, 0x74), m_miniAllocation, 64, m_miniStream)
                                                   : chain(u32(record, 0x74), m_allocation, m_sectorSize, wholeFile());
            if (data.size() < size) throw Damage("its workbook stream is cut short");
            data.resize(size);
            return data;
        }
        return std::nullopt;
    }

private:
    std::string_view wholeFile() const { return std::string_view(m_data).substr(m_sectorSize); }

    static std::vector<uint32_t> numbers(std::string_view data) {
        std::vector<uint32_t> values(data.size() / 4);
        for (size_t at = 0; at < values.size(); ++at) values[at] = u32(data, at * 4);
        return values;
    }

    /// The sectors from `start` on, joined; `sectors` counts them from its start. A chain longer than the sectors
    /// there are runs in a loop.
    static std::string chain(uint32_t start, const std::vector<uint32_t>& next, size_t sectorSize,
                             std::string_view sectors) {
        std::string data;
        const size_t most = sectors.size() / sectorSize + 1;
        for (uint32_t sector = start, steps = 0; sector != LastSector; sector = next[sector], ++steps) {
            if (sector >= next.size() || steps >= most) throw Damage("a chain of its sectors is broken");
            data += sectors.substr(std::min(sectors.size(), size_t(sector) * sectorSize), sectorSize);
        }
        return data;
    }

    void readAllocation() {
        std::vector<uint32_t> tableSectors = numbers(std::string_view(m_data).substr(0x4C, 109 * 4));
        const size_t perSector = m_sectorSize / 4 - 1, sectorCount = wholeFile().size() / m_sectorSize + 1;
        uint32_t sector = u32(m_data, 0x44);
        for (uint32_t count = u32(m_data, 0x48); count > 0 && sector < LastSector; --count) {
            if (tableSectors.size() > sectorCount * perSector) throw Damage("a chain of its sectors is broken");
            const std::vector<uint32_t> more =
                numbers(wholeFile().substr(std::min(wholeFile().size(), size_t(sector) * m_sectorSize), m_sectorSize));
            if (more.size() <= perSector) throw Damage("its sector table is cut short");
            tableSectors.insert(tableSectors.end(), more.begin(), more.begin() + long(perSector));
            sector = more[perSector];
        }
        const size_t tableCount = u32(m_data, 0x2C);
        if (tableCount > tableSectors.size() || tableCount > sectorCount) throw Damage("its sector table is cut short");
        std::string table;
        for (size_t index = 0; index < tableCount; ++index) {
            const size_t at = size_t(tableSectors[index]) * m_sectorSize;
            if (at >= wholeFile().size()) throw Damage("its sector table is cut short");
            table += wholeFile().substr(at, m_sectorSize);
        }
        m_allocation = numbers(table);
    }

    std::string m_data;
    size_t m_sectorSize = 512;
    uint32_t m_miniCutoff = 4096;
    std::vector<uint32_t> m_allocation, m_miniAllocation;
    std::string m_directory, m_miniStream;
};

struct Record {
    uint16_t type = 0;
    std::string_view data;
};

/// The records of the workbook stream from a position on.
class Records {
public:
    Records(std::string_view stream, size_t at) : m_stream(stream), m_at(at) {}

    std::optional<Record> next() {
        if (m_at >= m_stream.size()) return std::nullopt;
        const uint16_t type = u16(m_stream, m_at), size = u16(m_stream, m_at + 2);
        if (m_stream.size() - m_at - 4 < size) throw Damage("its last record is cut short");
        m_at += 4 + size;
        return Record{type, m_stream.substr(m_at - size, size)};
    }

    uint16_t nextType() const { return m_at + 2 <= m_stream.size() ? u16(m_stream, m_at) : 0; }

private:
    std::string_view m_stream;
    size_t m_at;
};

struct Globals {
    NumberFormats formats;
    std::vector<std::pair<std::string, uint32_t>> worksheets;  // name and where its records begin
};

std::string errorText(uint8_t code) {
    switch (code) {
        case 0x00: return "#NULL!";
        case 0x07: return "#DIV/0!";
        case 0x0F: return "#VALUE!";
        case 0x17: return "#REF!";
        case 0x1D: return "#NAME?";
        case 0x24: return "#NUM!";
        default: return "#N/A";
    }
}

Globals readGlobals(std::string_view stream) {
    Globals globals;
    Records records(stream, 0);
    while (const std::optional<Record> record = records.next()) {
        const std::string_view data = record->data;
        switch (record->type) {
            case EndOfStream: return globals;
            case DateMode: globals.formats.countFrom1904(u16(data, 0) == 1); break;
            case Style: globals.formats.addStyle(u16(data, 2)); break;
            case NumberFormat: globals.formats.addFormat(u16(data, 0), unicodeText(data, 2, 2)); break;
            case BoundSheet:
                if (u8(data, 5) == 0) globals.worksheets.emplace_back(unicodeText(data, 6, 1), u32(data, 0));
                break;
            default: break;
        }
    }
    throw Damage("its workbook stream ends before its sheets");
}

/// What the tokens of a formula tell of its result.
struct FormulaShape {
    /// Its last step makes a text.
    bool givesText = false;
    /// Its last step makes a number or a flag: arithmetic, a comparison or a number written into it.
    bool givesNoText = false;
    /// Its text when it joins nothing but texts written into it, with & or CONCATENATE.
    std::optional<std::string> constantText;
};

constexpr uint16_t Concatenate = 336;

bool isTextFunction(uint16_t function) {
    // REPT, MID, TEXT, CHAR, LOWER, UPPER, PROPER, LEFT, RIGHT, TRIM, REPLACE, SUBSTITUTE, T, CONCATENATE
    constexpr std::array<uint16_t, 14> Texts{30, 31, 48, 111, 112, 113, 114, 115, 116, 118, 119, 120, 130, Concatenate};
    return std::ranges::find(Texts, function) != Texts.end();
}

bool isNumberFunction(uint16_t function) {
    // COUNT, ISNA, ISERROR, SUM, AVERAGE, MIN, MAX, ROW, COLUMN, SIN to LOG10, ABS, INT, SIGN, ROUND, LEN, VALUE,
    // TRUE, FALSE, AND, OR, NOT, MOD, DATE, TIME, DAY, MONTH, YEAR, NOW, COUNTA, ROUNDUP, ROUNDDOWN, TODAY, SUMIF,
    // COUNTIF
    constexpr std::array<uint16_t, 42> Numbers{0,  2,  3,  4,  5,  6,  7,  8,  9,   15,  16,  17,  18,  19,
                                               20, 21, 22, 23, 24, 25, 26, 27, 32,  33,  34,  35,  36,  37,
                                               38, 39, 65, 66, 67, 68, 69, 74, 169, 212, 213, 221, 345, 346};
    return std::ranges::find(Numbers, function) != Numbers.end();
}

/// The bytes that follow a token of the given number, or none for a token this reading does not step over.
std::optional<size_t> tokenSize(uint8_t token) {
    if (token >= 0x03 && token <= 0x16) return 0;  // operators, parentheses, a missing argument
    switch (token) {
        case 0x01:
        case 0x02: return 4;
        case 0x1C:
        case 0x1D: return 1;
        case 0x1E: return 2;
        case 0x1F: return 8;
        default: break;
    }
    switch (token < 0x20 ? 0 : (token & 0x1F) | 0x20) {
        case 0x20: return 7;
        case 0x21:
        case 0x29: return 2;
        case 0x22: return 3;
        case 0x23:
        case 0x24:
        case 0x2A:
        case 0x2C: return 4;
        case 0x26:
        case 0x27:
        case 0x28:
        case 0x39:
        case 0x3A:
        case 0x3C: return 6;
        case 0x25:
        case 0x2B:
        case 0x2D: return 8;
        case 0x3B:
        case 0x3D: return 10;
        default: return std::nullopt;
    }
}

FormulaShape shapeOfFormula(std::string_view tokens) {
    FormulaShape shape;
    std::optional<std::vector<std::string>> texts(std::in_place);
    for (size_t at = 0; at < tokens.size();) {
        const uint8_t token = u8(tokens, at++);
        const bool function = token >= 0x20 && ((token & 0x1F) == 0x01 || (token & 0x1F) == 0x02);
        size_t size = 0;
        bool sums = false;
        if (token == 0x17) {
            size = 2 + size_t(u8(tokens, at)) * (u8(tokens, at + 1) & 1 ? 2 : 1);
            if (texts) texts->push_back(unicodeText(tokens, at, 1));
        } else if (token == 0x19) {  // an attribute; a choice carries its jump table
            const uint8_t kind = u8(tokens, at);
            size = 3 + (kind & 0x04 ? (size_t(u16(tokens, at + 1)) + 1) * 2 : 0);
            if (kind & 0x0E) texts.reset();
            sums = kind & 0x10;
        } else if (const std::optional<size_t> known = tokenSize(token)) {
            size = *known;
        } else {
            return {};  // nothing certain past a token that cannot be stepped over
        }
        const uint16_t called = !function ? 0 : u16(tokens, at + ((token & 0x1F) == 0x02 ? 1 : 0)) & 0x7FFF;
        shape.givesText = token == 0x17 || token == 0x08 || (function && isTextFunction(called));
        shape.givesNoText = (token >= 0x03 && token <= 0x07) || (token >= 0x09 && token <= 0x0E) ||
                            (token >= 0x12 && token <= 0x14) || (token >= 0x1D && token <= 0x1F) || sums ||
                            (function && isNumberFunction(called));
        if (texts && token == 0x08 && texts->size() >= 2) {
            texts->at(texts->size() - 2) += texts->back();
            texts->pop_back();
        } else if (texts && function && called == Concatenate && (token & 0x1F) == 0x02 &&
                   u8(tokens, at) <= texts->size()) {
            const auto first = texts->end() - u8(tokens, at);
            std::string joined;
            for (auto text = first; text != texts->end(); ++text) joined += *text;
            texts->erase(first, texts->end());
            texts->push_back(std::move(joined));
        } else if (texts && token != 0x17 && token != 0x15 && token != 0x19) {
            texts.reset();
        }
        at += size;
    }
    if (texts && texts->size() == 1) shape.constantText = texts->front();
    return shape;
}

/// The text result that follows a formula, in a record of its own after any record of a shared formula.
std::optional<std::string> formulaText(Records& records) {
    for (std::optional<Record> record = records.next(); record; record = records.next()) {
        if (record->type == EndOfStream || record->type == Formula || record->type == Begin) return std::nullopt;
        if (record->type != FormulaText) continue;
        std::vector<std::string_view> parts{record->data};
        while (records.nextType() == Continue) parts.push_back(records.next()->data);
        return unicodeText(parts, 0, 2);
    }
    return std::nullopt;
}

class SheetValues {
public:
    SheetValues(std::string name, const NumberFormats& formats) : m_values{std::move(name), {}}, m_formats(formats) {}

    void read(Records& records) {
        if (records.nextType() != Begin)
            throw Damage(fmt::format("sheet {} does not begin where the workbook says", m_values.sheet));
        for (int depth = 0; const std::optional<Record> record = records.next();) {
            if (record->type == Begin) ++depth;
            if (record->type == EndOfStream && --depth == 0) return;
            if (depth == 1) readCell(*record, records);  // an embedded chart has records of its own
        }
    }

    XlsValues take() { return std::move(m_values); }

private:
    void add(size_t row, size_t column, std::string text) {
        m_values.cells.push_back({uint16_t(row), uint16_t(column), std::move(text)});
    }

    void readCell(const Record& record, Records& records) {
        const std::string_view data = record.data;
        switch (record.type) {
            case Number: add(u16(data, 0), u16(data, 2), m_formats.text(f64(data, 6), u16(data, 4))); break;
            case SmallNumber:
                add(u16(data, 0), u16(data, 2), m_formats.text(unpack(u32(data, 6)), u16(data, 4)));
                break;
            case MultipleNumbers:
                for (size_t at = 4, column = u16(data, 2); at + 6 + 2 <= data.size(); at += 6, ++column)
                    add(u16(data, 0), column, m_formats.text(unpack(u32(data, at + 2)), u16(data, at)));
                break;
            case Boolean:
                add(u16(data, 0), u16(data, 2),
                    u8(data, 7) ? errorText(u8(data, 6)) : engine::toText(u8(data, 6) != 0));
                break;
            case Formula: readFormula(data, records); break;
            default: break;
        }
    }

    // The result's last two bytes are all ones for a text, a flag, an error or an empty text; else it is a number.
    void readFormula(std::string_view data, Records& records) {
        const size_t row = u16(data, 0), column = u16(data, 2);
        const FormulaShape shape = shapeOfFormula(data.substr(std::min<size_t>(data.size(), 22), u16(data, 20)));
        if (u16(data, 12) != 0xFFFF) return readNumberResult(data, shape, row, column);
        switch (u8(data, 6)) {
            case 0:
                if (std::optional<std::string> text = formulaText(records)) return add(row, column, *text);
                throw Damage(fmt::format("sheet {}, cell {}: the text that its formula gave is missing", m_values.sheet,
                                         cellName(row, column)));
            case 1: return add(row, column, engine::toText(u8(data, 8) != 0));
            case 2: return add(row, column, errorText(u8(data, 8)));
            case 3:
                // Writers that cannot calculate leave this in place of the result.
                if (shape.constantText) return add(row, column, *shape.constantText);
                if (shape.givesNoText) throw unsavedResult(m_values.sheet, row, column);
                return;
            default:
                throw Damage(fmt::format("sheet {}, cell {}: its formula's result is of an unknown kind",
                                         m_values.sheet, cellName(row, column)));
        }
    }

    // Some programs save a formula that makes a text with a number in place of its text.
    void readNumberResult(std::string_view data, const FormulaShape& shape, size_t row, size_t column) {
        if (!shape.givesText) return add(row, column, m_formats.text(f64(data, 6), u16(data, 4)));
        if (shape.constantText) return add(row, column, *shape.constantText);
        throw std::runtime_error(
            fmt::format("sheet {}, cell {}: its formula makes a text, but the workbook was saved "
                        "with a number in its place; save it as .xlsx, or type the text in",
                        m_values.sheet, cellName(row, column)));
    }

    XlsValues m_values;
    const NumberFormats& m_formats;
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file && !file.eof()) throw std::runtime_error("it cannot be read");
    return data;
}

bool holdsFormulas(std::string_view stream) {
    Records records(stream, 0);
    while (const std::optional<Record> record = records.next())
        if ((record->type & 0xFF) == Formula) return true;
    return false;
}

}  // namespace

std::string cellName(size_t row, size_t column) {
    std::string letters;
    for (size_t rest = column + 1; rest > 0; rest = (rest - 1) / 26) letters.insert(0, 1, char('A' + (rest - 1) % 26));
    return letters + engine::toText(row + 1);
}

std::runtime_error unsavedResult(std::string_view sheet, size_t row, size_t column) {
    return std::runtime_error(
        fmt::format("sheet {}, cell {}: its formula was saved without its result; open the "
                    "workbook in a spreadsheet program and save it again",
                    sheet, cellName(row, column)));
}

std::vector<XlsValues> readXlsValues(const std::filesystem::path& path) {
    const CompoundFile file(readFile(path));
    std::optional<std::string> stream = file.stream("Workbook");
    if (!stream) stream = file.stream("Book");
    if (!stream) throw Damage("it holds no workbook");
    Records start(*stream, 0);
    const std::optional<Record> begin = start.next();
    if (!begin || begin->type != Begin || u16(begin->data, 0) != 0x0600) {
        // Older workbooks keep their texts in a character set of their own; their numbers are read as they are.
        if (holdsFormulas(*stream))
            throw std::runtime_error(
                "it is in an .xls format older than 1997 and holds formulas, whose results are "
                "read only from later ones; save it again as .xls or .xlsx");
        return {};
    }
    const Globals globals = readGlobals(*stream);
    std::vector<XlsValues> sheets;
    for (const auto& [name, at] : globals.worksheets) {
        Records records(*stream, at);
        SheetValues values(name, globals.formats);
        values.read(records);
        sheets.push_back(values.take());
    }
    return sheets;
}

}  // namespace WorkbookToJson
