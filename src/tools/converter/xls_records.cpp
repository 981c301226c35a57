#include "tools/converter/xls_records.h"

#include <map>
#include <optional>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/bytes.h"
#include "tools/converter/compound_file.h"
#include "tools/converter/formula_cell.h"
#include "tools/converter/number_format.h"
#include "tools/converter/xls_text.h"

namespace WorkbookToJson {
namespace {

// Record types of the workbook stream.
enum : uint16_t {
    Formula = 0x0006,
    EndOfStream = 0x000A,
    ExternalSheets = 0x0017,
    DefinedName = 0x0018,
    ExternalName = 0x0023,
    DateMode = 0x0022,
    FilePass = 0x002F,
    Continue = 0x003C,
    CodePage = 0x0042,
    SaveRecalculated = 0x005F,
    BoundSheet = 0x0085,
    MultipleBlanks = 0x00BE,
    MultipleNumbers = 0x00BD,
    RichLabel = 0x00D6,
    CellStyle = 0x00E0,  // XF: a style of cells, which names its number format
    SharedStringTable = 0x00FC,
    SharedLabel = 0x00FD,
    Blank = 0x0201,
    Number = 0x0203,
    Label = 0x0204,
    Boolean = 0x0205,
    FormulaText = 0x0207,
    ArrayFormula = 0x0221,
    DataTable = 0x0236,
    SmallNumber = 0x027E,
    NumberFormat = 0x041E,
    SharedFormula = 0x04BC,
    SupportingBook = 0x01AE,
    Begin = 0x0809,
};

// The versions of the workbook stream: 1997 on, and 1993 to 1995, whose texts are bytes in a code page.
constexpr uint16_t Biff8 = 0x0600, Biff5 = 0x0500;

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

    /// The record with the CONTINUE records that follow it.
    XlsBytes continued(const Record& first) {
        std::vector<std::string_view> parts{first.data};
        while (nextType() == Continue) parts.push_back(next()->data);
        return XlsBytes(std::move(parts));
    }

private:
    std::string_view m_stream;
    size_t m_at;
};

/// The packed numbers of RK records: an integer or the top half of a double, either perhaps in hundredths.
double unpack(uint32_t packed) {
    const double value =
        packed & 2 ? double(int32_t(packed) >> 2) : std::bit_cast<double>(uint64_t(packed & ~3u) << 32);
    return packed & 1 ? value / 100 : value;
}

struct SheetEntry {
    std::string name;
    uint32_t at = 0;  // where its records begin in the stream
};

/// What the records before the first sheet's say of the whole workbook.
struct Globals {
    uint16_t version = Biff8;
    uint16_t codePage = 1252;
    NumberFormats formats;
    std::vector<SheetEntry> worksheets;
    std::vector<std::string> names;
    SharedStrings shared;
    /// By sheet of every kind, in the workbook's order: its number among the worksheets.
    std::vector<std::optional<size_t>> tabs;
    /// Whether each workbook that references name is this one.
    std::vector<bool> ownBooks;
    /// Of each workbook that references name, the functions that it names when it stands for add-ins; functions
    /// that came after 2003, such as IFERROR, are saved as such.
    std::vector<std::vector<std::string>> bookFunctions;
    bool lastBookIsAddIns = false;
    /// The worksheet of each reference to another sheet that formulas make, and the functions of its workbook.
    std::vector<std::optional<size_t>> referencedSheets;
    std::vector<std::vector<std::string>> referencedFunctions;
    /// Of each defined name, its text where it stands for a function, as the office suite saves IFERROR.
    std::vector<std::string> definedFunctions;

    /// A text at `at` whose count of characters takes `lengthSize` bytes.
    std::string text(std::string_view data, size_t at, size_t lengthSize) const {
        if (version == Biff8) return XlsBytes(after(data, at)).text(lengthSize);
        const size_t count = lengthSize == 1 ? u8(data, at) : u16(data, at);
        const std::string_view bytes = after(data, at + lengthSize);
        if (bytes.size() < count) throw Damage("a text is cut short");
        return codePageText(bytes.substr(0, count), codePage);
    }
};

// A reference names a workbook and a first and last sheet in it; only one sheet of this workbook is a cell's.
void readReferencedSheets(XlsBytes entries, Globals& globals) {
    for (uint16_t count = entries.u16(); count > 0; --count) {
        const uint16_t book = entries.u16(), first = entries.u16(), last = entries.u16();
        const bool own = book < globals.ownBooks.size() && globals.ownBooks[book];
        globals.referencedSheets.push_back(own && first == last && first < globals.tabs.size() ? globals.tabs[first]
                                                                                               : std::nullopt);
        globals.referencedFunctions.push_back(book < globals.bookFunctions.size() ? globals.bookFunctions[book]
                                                                                  : std::vector<std::string>());
    }
}

// A workbook that references name: this one, another, or the add-ins, whose functions the names that follow it name.
void readSupportingBook(std::string_view data, Globals& globals) {
    globals.ownBooks.push_back(data.size() >= 4 && u16(data, 2) == 0x0401);
    globals.lastBookIsAddIns = data.size() >= 4 && u16(data, 2) == 0x3A01;
    globals.bookFunctions.emplace_back();
}

// A defined name holds its count of characters at 3 and its characters, after their flags byte, at 14.
std::string functionNameOf(std::string_view data) {
    constexpr uint16_t IsFunction = 0x0002;
    if (data.size() < 15 || !(u16(data, 0) & IsFunction)) return {};
    return XlsBytes(std::string(1, data[3]) + std::string(after(data, 14))).text(1);
}

void readSheetEntry(std::string_view data, Globals& globals) {
    const bool worksheet = u8(data, 5) == 0;
    globals.tabs.push_back(worksheet ? std::optional(globals.worksheets.size()) : std::nullopt);
    if (!worksheet) return;
    globals.worksheets.push_back({globals.text(data, 6, 1), u32(data, 0)});
    globals.names.push_back(globals.worksheets.back().name);
}

// Only worksheets hold cells; charts, macro sheets and program modules are sheets of other kinds.
void readGlobal(const Record& record, Records& records, Globals& globals) {
    const std::string_view data = record.data;
    switch (record.type) {
        case FilePass:
            throw std::runtime_error(
                "it is protected by a password; open it in a spreadsheet program and save it without one");
        case CodePage: globals.codePage = u16(data, 0); break;
        case DateMode: globals.formats.countDays(u16(data, 0) == 1 ? DayCount::From1904 : DayCount::From1900); break;
        case CellStyle: globals.formats.addStyle(u16(data, 2)); break;
        case NumberFormat:
            globals.formats.addFormat(u16(data, 0), globals.text(data, 2, globals.version == Biff8 ? 2 : 1));
            break;
        case BoundSheet: readSheetEntry(data, globals); break;
        case SupportingBook: readSupportingBook(data, globals); break;
        case DefinedName:
            if (globals.version == Biff8) globals.definedFunctions.push_back(functionNameOf(data));
            break;
        case ExternalName:
            if (globals.lastBookIsAddIns && globals.version == Biff8)
                globals.bookFunctions.back().push_back(globals.text(data, 6, 1));
            break;
        case ExternalSheets:  // before 1997 the record names sheets in another way, for formulas not read there
            if (globals.version == Biff8) readReferencedSheets(records.continued(record), globals);
            break;
        case SharedStringTable: globals.shared = readSharedStrings(records.continued(record)); break;
        default: break;
    }
}

Globals readGlobals(std::string_view stream, uint16_t version) {
    Globals globals;
    globals.version = version;
    Records records(stream, 0);
    records.next();  // the workbook's Begin, already checked
    while (const std::optional<Record> record = records.next()) {
        if (record->type == EndOfStream) return globals;
        readGlobal(*record, records, globals);
    }
    throw Damage("its workbook stream ends before its sheets");
}

/// The cells of one worksheet, read from its records into a sheet; or, once the formulas that must be calculated
/// are known, the values of the cells that they read.
class WorksheetReader {
public:
    WorksheetReader(size_t index, const Globals& globals, PendingFormulas& pending, StoredCells* capture = nullptr)
        : m_index(index),
          m_sheet(globals.worksheets[index].name, globals.shared.pool),
          m_globals(globals),
          m_pending(pending),
          m_capture(capture) {}

    Sheet read(Records& records) {
        if (records.nextType() != Begin)
            throw Damage(fmt::format("sheet {} does not begin where the workbook says", m_sheet.name));
        for (int depth = 0; const std::optional<Record> record = records.next();) {
            if (record->type == Begin) ++depth;
            if (record->type == EndOfStream && --depth == 0) return std::move(m_sheet);
            if (depth == 1) readCell(*record, records);  // an embedded chart has records of its own
        }
        throw Damage(fmt::format("sheet {} is cut short", m_sheet.name));
    }

private:
    void putNumber(std::string_view data, double value) {
        if (m_capture) return keep(u16(data, 0), u16(data, 2), value);
        m_sheet.put(u16(data, 0), u16(data, 2), m_globals.formats.text(value, u16(data, 4)));
    }

    void putSharedText(std::string_view data) {
        const uint32_t index = u32(data, 6);
        if (index >= m_globals.shared.numbers.size())
            throw Damage(fmt::format("a cell names text {}, which it lacks", index));
        const uint32_t text = m_globals.shared.numbers[index];
        if (m_capture) return keep(u16(data, 0), u16(data, 2), std::string(m_globals.shared.pool->text(text)));
        m_sheet.putText(u16(data, 0), u16(data, 2), text);
    }

    void putText(std::string_view data) {
        std::string text = m_globals.text(data, 6, 2);
        if (m_capture) return keep(u16(data, 0), u16(data, 2), std::move(text));
        m_sheet.put(u16(data, 0), u16(data, 2), text);
    }

    void putNumbers(std::string_view data) {
        const uint16_t row = u16(data, 0);
        for (size_t at = 4, column = u16(data, 2); at + 6 + 2 <= data.size(); at += 6, ++column) {
            const double value = unpack(u32(data, at + 2));
            if (m_capture)
                keep(row, column, value);
            else
                m_sheet.put(row, column, m_globals.formats.text(value, u16(data, at)));
        }
    }

    void putFlagOrError(std::string_view data) {
        const uint8_t value = u8(data, 6);
        if (m_capture)
            return keep(u16(data, 0), u16(data, 2),
                        u8(data, 7) ? Value(FormulaError{errorText(value)}) : Value(value != 0));
        m_sheet.put(u16(data, 0), u16(data, 2), u8(data, 7) ? errorText(value) : engine::toText(value != 0));
    }

    void keep(size_t row, size_t column, Value value) {
        m_capture->keep(m_index, uint32_t(row), uint32_t(column), std::move(value));
    }

    // Blank cells, alone or in a row, carry only a style and read as empty.
    void readCell(const Record& record, Records& records) {
        const std::string_view data = record.data;
        switch (record.type) {
            case SharedLabel: return putSharedText(data);
            case Label:
            case RichLabel: return putText(data);
            case Number: return putNumber(data, f64(data, 6));
            case SmallNumber: return putNumber(data, unpack(u32(data, 6)));
            case MultipleNumbers: return putNumbers(data);
            case Boolean: return putFlagOrError(data);
            case Formula: return readFormula(data, records);
            case SaveRecalculated: m_calculated = u16(data, 0) != 0; return;
            default: return;
        }
    }

    /// Takes the records that belong to the formula before it: the shared or array formula that begins with it, and
    /// the text of its result.
    void readFormula(std::string_view data, Records& records) {
        if (m_globals.version != Biff8)
            throw std::runtime_error(
                fmt::format("sheet {}, cell {}: the workbook is in an .xls format older than 1997, whose formulas' "
                            "results are not read; save it again as .xls or .xlsx",
                            m_sheet.name, cellName(u16(data, 0), u16(data, 2))));
        XlsFormula formula{m_sheet.name, u16(data, 0), u16(data, 2), u16(data, 4), data.substr(6, 8), u16(data, 14)};
        formula.tokens = after(data, 22).substr(0, u16(data, 20));
        formula.sheetCalculated = m_calculated;
        for (uint16_t type = records.nextType();
             type == SharedFormula || type == ArrayFormula || type == DataTable || type == FormulaText;
             type = records.nextType()) {
            const Record belonging = *records.next();
            if (type == FormulaText) formula.text = wholeText(records.continued(belonging));
            if (type == SharedFormula || type == ArrayFormula)
                m_sharedFormulas[{u16(belonging.data, 0), u8(belonging.data, 4)}] = belonging;
        }
        if (const Record* shared = sharedFormulaOf(formula.tokens)) {
            formula.shared = shared->data;
            formula.sharedIsArray = shared->type == ArrayFormula;
        }
        if (m_capture) return keep(formula.row, formula.column, storedXlsResult(formula));
        const XlsFormulaPlace place{m_index, m_globals.names, m_globals.referencedSheets, m_globals.referencedFunctions,
                                    m_globals.definedFunctions};
        if (const std::optional<std::string> text = takeXlsFormula(formula, place, m_globals.formats, m_pending))
            m_sheet.put(formula.row, formula.column, *text);
    }

    /// A cell of a shared or array formula holds only the first cell of its range.
    const Record* sharedFormulaOf(std::string_view tokens) const {
        if (tokens.size() < 5 || u8(tokens, 0) != 0x01) return nullptr;
        const auto found = m_sharedFormulas.find({u16(tokens, 1), u16(tokens, 3)});
        return found != m_sharedFormulas.end() ? &found->second : nullptr;
    }

    size_t m_index;
    Sheet m_sheet;
    const Globals& m_globals;
    PendingFormulas& m_pending;
    StoredCells* m_capture;
    std::map<std::pair<uint16_t, uint16_t>, Record> m_sharedFormulas;
    bool m_calculated = false;  // whether the sheet says that its writer calculated it before saving
};

}  // namespace

std::string xlsWorkbookStream(std::string_view data) {
    const CompoundFile file(data);
    if (std::optional<std::string> stream = file.stream("Workbook")) return std::move(*stream);
    if (std::optional<std::string> stream = file.stream("Book")) return std::move(*stream);
    throw Damage("it holds no workbook");
}

std::vector<Sheet> readXlsStream(std::string_view stream) {
    Records start(stream, 0);
    const std::optional<Record> begin = start.next();
    if (!begin || begin->type != Begin) throw Damage("its workbook stream does not begin as one");
    const uint16_t version = u16(begin->data, 0);
    // Only the formats of 1993 on keep their workbook in a compound file, and each names its version here.
    if (version != Biff8 && version != Biff5)
        throw Damage(
            fmt::format("its first record names the version {:#06x} of the format, which no .xls workbook has, "
                        "so it is no workbook that the converter can read; open it in a spreadsheet program "
                        "and save it as .xlsx",
                        version));
    const Globals globals = readGlobals(stream, version);
    PendingFormulas pending;
    std::vector<Sheet> sheets;
    for (size_t index = 0; index < globals.worksheets.size(); ++index) {
        Records records(stream, globals.worksheets[index].at);
        sheets.push_back(WorksheetReader(index, globals, pending).read(records));
    }
    if (pending.empty()) return sheets;
    calculateInto(sheets, pending, globals.formats, [&](size_t index, StoredCells& stored) {
        Records records(stream, globals.worksheets[index].at);
        WorksheetReader(index, globals, pending, &stored).read(records);
    });
    return sheets;
}

std::vector<Sheet> readXlsWorkbook(std::string_view file) { return readXlsStream(xlsWorkbookStream(file)); }

}  // namespace WorkbookToJson
