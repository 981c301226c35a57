#include <boost/json.hpp>

#include "tests/tools/workshop.h"
#include "tools/converter/bytes.h"
#include "tools/converter/compound_file.h"
#include "tools/converter/sheet_reader.h"
#include "tools/converter/xls_text.h"

using namespace WorkbookToJson;
using namespace std::string_literals;
using testing::HasSubstr;

namespace {

struct XlsWorkbooks : Workshop {
    XlsWorkbooks() { write("tables.json", "{}"); }

    void copyIn(const std::string& workbook, const std::string& as) {
        shell("rm -rf input output && mkdir input");
        std::filesystem::copy_file("tests/tools/workbooks/" + workbook, root / "input" / as);
    }

    /// Changes `was` to `is` in one part of an .xlsx workbook, which must hold it.
    void changePart(const std::string& workbook, std::string_view part, std::string_view was, std::string_view is) {
        write("was", std::string(was));
        write("is", std::string(is));
        ASSERT_EQ(
            shell(fmt::format(R"sh(python3 -c "import zipfile as z; a = z.ZipFile('{0}'); b = z.ZipFile('changed', 'w')
was, now, part = open('was').read(), open('is').read(), '{1}'
assert was in a.read(part).decode()
for n in a.namelist(): b.writestr(n, a.read(n).decode().replace(was, now) if n == part else a.read(n))
b.close()" && mv changed '{0}')sh",
                              workbook, part)),
            0)
            << output;
    }

    /// The client's tables of the workbook converted alone, by file name.
    std::map<std::string, std::string> convertAlone(const std::string& workbook) {
        copyIn(workbook, workbook);
        EXPECT_EQ(runTool("tables.json"), 0) << output;
        std::map<std::string, std::string> tables;
        for (const auto& entry : std::filesystem::directory_iterator(root / "output/client"))
            tables[entry.path().filename()] = engine::readFile(entry.path()).value();
        return tables;
    }
};

/// Says where two sets of tables first differ, rather than printing texts of thousands of characters whole.
void expectSameTables(const std::map<std::string, std::string>& read, const std::map<std::string, std::string>& meant) {
    const auto names = [](const std::map<std::string, std::string>& tables) {
        std::vector<std::string> found;
        for (const auto& [name, table] : tables) found.push_back(name);
        return found;
    };
    EXPECT_EQ(names(read), names(meant));
    for (const auto& [name, table] : meant) {
        const std::string& other = read.contains(name) ? read.at(name) : "";
        const size_t at = size_t(std::ranges::mismatch(table, other).in1 - table.begin());
        EXPECT_EQ(other.size(), table.size()) << name;
        EXPECT_EQ(other.substr(std::min(at, other.size()), 40), table.substr(at, 40)) << name << " from byte " << at;
    }
}

std::string little(uint32_t value, size_t size) {
    std::string bytes;
    for (size_t byte = 0; byte < size; ++byte) bytes += char(value >> (8 * byte));
    return bytes;
}
std::string le16(uint32_t value) { return little(value, 2); }
std::string le32(uint32_t value) { return little(value, 4); }

std::string record(uint16_t type, const std::string& data) { return le16(type) + le16(uint32_t(data.size())) + data; }

/// A compound file of 512-byte sectors: its sector table, its directory, then `stream` as its one stream, "Workbook".
std::string compoundFile(std::string stream) {
    stream.resize(std::max<size_t>(stream.size(), 4096), '\0');  // past the size kept in small sectors
    const uint32_t sectors = uint32_t((stream.size() + 511) / 512);
    std::string header = std::string(CompoundSignature) + std::string(16, '\0') + le16(0x3E) + le16(3) + le16(0xFFFE) +
                         le16(9) + le16(6) + std::string(10, '\0') + le32(1) + le32(1) + le32(0) + le32(4096) +
                         le32(0xFFFFFFFE) + le32(0) + le32(0xFFFFFFFE) + le32(0) + le32(0);
    header.resize(512, '\xFF');
    std::string table = le32(0xFFFFFFFD) + le32(0xFFFFFFFE);
    for (uint32_t sector = 2; sector < sectors + 2; ++sector)
        table += le32(sector + 1 < sectors + 2 ? sector + 1 : 0xFFFFFFFE);
    table.resize(512, '\xFF');
    const auto entry = [](std::u16string_view name, uint8_t type, uint32_t start, uint32_t size) {
        std::string bytes;
        for (const char16_t unit : name) bytes += le16(unit);
        bytes.resize(64, '\0');
        bytes += le16(uint32_t(name.size() + 1) * 2) + char(type) + std::string(0x74 - 0x43, '\0') + le32(start) +
                 le32(size) + le32(0);
        return bytes;
    };
    std::string directory = entry(u"Root Entry", 5, 0xFFFFFFFE, 0) + entry(u"Workbook", 2, 2, uint32_t(stream.size()));
    directory.resize(512, '\0');
    stream.resize(size_t(sectors) * 512, '\0');
    return header + table + directory + stream;
}

/// An .xls workbook of the given version with one worksheet, "s", whose records are `cells`.
std::string workbookOf(const std::string& cells, const std::string& globals = "", uint16_t version = 0x0600) {
    const std::string begin = record(0x0809, le16(version) + le16(0x0005) + std::string(12, '\0'));
    const std::string name = version == 0x0600 ? "\x01\0s"s : "\x01s"s;
    const std::string end = record(0x000A, "");
    const size_t sheetAt = begin.size() + globals.size() + 4 + 6 + name.size() + end.size();
    const std::string sheet = record(0x0809, le16(version) + le16(0x0010) + std::string(12, '\0')) + cells + end;
    return compoundFile(begin + globals + record(0x0085, le32(uint32_t(sheetAt)) + le16(0) + name) + end + sheet);
}

/// A cell record's row, column and style.
std::string at(uint16_t row, uint16_t column) { return le16(row) + le16(column) + le16(0); }

size_t characterCount(std::string_view text) {
    return size_t(std::ranges::count_if(text, [](char byte) { return (uint8_t(byte) & 0xC0) != 0x80; }));
}

std::vector<std::string> sharedTexts(const std::vector<std::string>& records) {
    const SharedStrings texts =
        readSharedStrings(XlsBytes(std::vector<std::string_view>(records.begin(), records.end())));
    std::vector<std::string> read;
    for (const uint32_t number : texts.numbers) read.emplace_back(texts.pool->text(number));
    return read;
}

}  // namespace

// The counts of texts in the table and of cells that use it come first; a text is its count of characters, a flags
// byte (1: two bytes a character, 4: reading aids follow, 8: styled runs follow) and its characters.
TEST(XlsSharedStrings, TextsReadWholeAcrossTheRecordsThatContinueThem) {
    const std::string one = "\x01\0\0\0\x01\0\0\0"s, two = "\x02\0\0\0\x02\0\0\0"s;
    const struct {
        std::string_view what;
        std::vector<std::string> records;
        std::vector<std::string> texts;
    } cases[] = {
        {"one byte a character, then two in the next record",
         {one + "\x04\0\0ab"s,
          "\x01"
          "c\0d\0"s},
         {"abcd"}},
        {"two bytes a character, then one", {one + "\x03\0\x01\x42\x30"s, "\0xy"s}, {"あxy"}},
        {"a character beyond 16 bits split between records", {one + "\x02\0\x01\x3D\xD8"s, "\x01\0\xDE"s}, {"😀"}},
        {"styled runs and reading aids that go on in the next record",
         {two + "\x01\0\x0C\x02\0\x06\0\0\0x\0\0\0\0\0\0"s, "\0\0\x01\x02\x03\x04\x05\x06\x01\0\0y"s},
         {"x", "y"}},
        {"a record that ends between two texts", {two + "\x01\0\0a"s, "\x01\0\0b"s}, {"a", "b"}},
        {"an empty text", {two + "\0\0\0\x01\0\0z"s}, {"", "z"}},
        // One writer counts such a character once; its tables end where they should only when read its way.
        {"a count that takes a character beyond 16 bits as one", {one + "\x01\0\x01\x3D\xD8\0\xDE"s}, {"😀"}},
        {"the same across records",
         {one + "\x02\0\x01\x3D\xD8"s,
          "\x01\0\xDE"
          "a\0"s},
         {"😀a"}},
    };
    for (const auto& [what, records, texts] : cases) EXPECT_EQ(sharedTexts(records), texts) << what;

    const struct {
        std::string_view what;
        std::vector<std::string> records;
        std::string_view said;
    } broken[] = {
        {"a text cut short", {one + "\x05\0\0ab"s}, "a record is cut short"},
        {"half a character at a record's end", {one + "\x02\0\x01\x41\0\x42"s, "\x01\0"s}, "cut in half a character"},
        {"fewer texts than it counts", {two + "\x01\0\0a"s}, "a record is cut short"},
    };
    for (const auto& [what, records, said] : broken)
        EXPECT_THAT([&] { sharedTexts(records); }, testing::ThrowsMessage<Damage>(HasSubstr(std::string(said))))
            << what;
}

// A formula's text result goes on in further records; the second spreadsheet program lets it go straight on, without
// the flags byte that the format puts at the start of each, even in the middle of a character.
TEST(XlsTexts, AFormulasTextReadsWholeEitherWayItGoesOn) {
    const struct {
        std::string_view what;
        std::vector<std::string> records;
    } cases[] = {
        {"with a flags byte",
         {"\x03\0\x01"
          "a\0"s,
          "\x01"
          "b\0c\0"s}},
        {"straight on, in the middle of a character",
         {"\x03\0\x01"
          "a\0b"s,
          "\0c\0"s}},
        {"straight on, a byte a character",
         {"\x03\0\0"
          "ab"s,
          "c"s}},
    };
    for (const auto& [what, records] : cases)
        EXPECT_EQ(wholeText(XlsBytes(std::vector<std::string_view>(records.begin(), records.end()))), "abc") << what;

    const SheetReader reader = SheetReader::openXls("tests/tools/workbooks/formula-text.second-program.xls");
    std::string meant = "😀a";
    for (int time = 0; time < 3000; ++time) meant += "日😀";
    EXPECT_EQ(reader.sheet().cell(3, 1), meant);
}

// Each .xls was saved from its .xlsx by another writer: the office suite, the second spreadsheet program, a library,
// and the second program in the format of 1993 to 1995 (a text in its code page, flags, a hidden sheet).
TEST_F(XlsWorkbooks, EveryWritersXlsReadsAsTheSameWorkbookAsXlsx) {
    const std::pair<std::string, std::string> pairs[] = {
        {"long-texts.office-suite.xls", "long-texts.xlsx"},      {"long-texts.second-program.xls", "long-texts.xlsx"},
        {"long-texts.library.xls", "long-texts.xlsx"},           {"1904.office-suite.xls", "1904.office-suite.xlsx"},
        {"1904.second-program.xls", "1904.second-program.xlsx"}, {"before-1997.xls", "before-1997.xlsx"},
    };
    for (const auto& [xls, xlsx] : pairs) {
        SCOPED_TRACE(xls);
        const std::map<std::string, std::string> tables = convertAlone(xlsx);
        EXPECT_FALSE(tables.empty());
        expectSameTables(convertAlone(xls), tables);
    }
}

TEST_F(XlsWorkbooks, LongTextsComeOutWhole) {
    for (const std::string workbook : {"long-texts.office-suite.xls", "long-texts.second-program.xls",
                                       "long-texts.library.xls", "long-texts.xlsx"}) {
        SCOPED_TRACE(workbook);
        const std::map<std::string, std::string> tables = convertAlone(workbook);
        ASSERT_TRUE(tables.contains("次のシート😀.json"));
        EXPECT_EQ(tables.at("次のシート😀.json"), R"({"1":{"text":"next sheet"}})");
        const boost::json::object table = boost::json::parse(tables.at("long.json")).as_object();
        const auto text = [&](const char* key, const char* field) {
            return std::string_view(table.at(key).as_object().at(field).as_string());
        };
        EXPECT_EQ(characterCount(text("1", "text")), 12'000);
        EXPECT_THAT(text("1", "text"), HasSubstr("😀"));
        EXPECT_EQ(text("2", "text").size(), 30'000);
        EXPECT_EQ(characterCount(text("3", "text")), 9'000);
        EXPECT_EQ(characterCount(text("4", "after")), 5'000);
        EXPECT_EQ(text("5", "after"), "五");
    }
}

TEST_F(XlsWorkbooks, AFileThatIsNoWorkbookOfItsFormatSaysWhatItIs) {
    // A row with `part` has the text `was` in that part of its workbook changed to `is`.
    const struct {
        std::string_view from, as, said, part, was, is;
    } cases[] = {
        {"protected.xls", "protected.xls",
         "protected.xls cannot be converted: it is protected by a password; open it in a spreadsheet program and "
         "save it without one"},
        // A compound file whose one stream is named as an encrypted .xlsx's package.
        {"protected.xlsx", "protected.xlsx",
         "protected.xlsx cannot be converted: it is protected by a password; open it in a spreadsheet program and "
         "save it without one"},
        {"protected.xls", "data.xlsx",
         "data.xlsx cannot be converted: it is an .xls workbook named .xlsx; name it .xls"},
        {"opendocument.ods", "data.xlsx",
         "data.xlsx cannot be converted: it is an OpenDocument spreadsheet, not an .xlsx workbook; save it as .xlsx"},
        {"opendocument.ods", "data.xls",
         "data.xls cannot be converted: it is an OpenDocument spreadsheet, not an .xls"},
        {"long-texts.xlsx", "data.xls",
         "data.xls cannot be converted: it is a zip archive, as an .xlsx workbook is, not an .xls workbook"},
        {"", "data.xls",
         "data.xls cannot be converted: it is a text file, such as comma-separated values or a web page, not an .xls "
         "workbook; open it in a spreadsheet program and save it as .xlsx or .xls"},
        {"", "data.xlsx", "data.xlsx cannot be converted: it is a text file, such as comma-separated values"},
        {"office-suite.xlsx", "data.xlsx",
         "data.xlsx is damaged: the workbook's list of parts holds no part for sheet #notes; open it in a spreadsheet "
         "program and save it again",
         "xl/workbook.xml", "r:id=\"rId3\"", "r:id=\"rId9\""},
        {"office-suite.xlsx", "data.xlsx",
         "data.xlsx cannot be converted: the name of sheet ../item holds \"/\", so it cannot be the name of its file; "
         "rename the sheet without \"/\" or \"\\\"",
         "xl/workbook.xml", "name=\"item\"", "name=\"../item\""},
    };
    for (const auto& [from, as, said, part, was, is] : cases) {
        SCOPED_TRACE(said);
        if (from.empty()) {
            shell("rm -rf input output && mkdir input");
            write("input/" + std::string(as), "id,name\n101,\"Sword\"\n");
        } else {
            copyIn(std::string(from), std::string(as));
        }
        if (!part.empty()) changePart("input/" + std::string(as), part, was, is);
        EXPECT_EQ(runTool("tables.json"), 1);
        EXPECT_THAT(output, HasSubstr(std::string(said)));
        shell("find . -path './output/*' -type f");
        EXPECT_EQ(output, "");
    }
}

// A formula record's saved result is a number, or a kind of result and 0xFFFF; 1+1, "a"&"b" and a formula that reads
// its own cell. A saved number other than 0 is what the sheet showed. Where the sheet says that its writer calculated
// it before saving (both spreadsheet programs do, xlwt says not and writes the empty text for every result), the empty
// text stands, and so does a 0 where the formula gives no text: a 0 can stand for a text that was never calculated.
TEST(XlsCells, EverySavedResultStandsThatTheWriterCalculated) {
    const std::string nine = "\0\0\0\0\0\0\x22\x40"s, zero(8, '\0'), nothing = "\x03\0\0\0\0\0\xFF\xFF"s;
    const std::string onePlusOne = "\x1E\x01\0\x1E\x01\0\x03"s, itself = "\x24\0\0\0\xC0"s;
    const std::string joined = "\x17\x01\0a\x17\x01\0b\x08"s, cellB1 = "\x24\0\0\x01\xC0"s;
    const std::string sumProductOfB1 = cellB1 + "\x42\x01\xE4\0"s;
    const std::string substituteInB1 = cellB1 + "\x17\x01\0a\x17\x01\0b\x42\x03\x78\0"s;
    const std::string numberInB1 = record(0x0203, at(0, 1) + "\0\0\0\0\0\0\x14\x40"s);  // 5
    const std::string textInB1 = record(0x0204, at(0, 1) + le16(1) + "\0x"s);
    const std::string refused =
        "cells.xls cannot be converted: sheet s, cell A1: its formula =A1 cannot be calculated here (it reads its own "
        "result, through cell A1 of sheet s), and ";
    const std::string notCalculated = record(0x005F, le16(0)), calculated = record(0x005F, le16(1));
    const uint16_t onOpening = 0x0002;
    const struct {
        std::string sheetSays, saved, tokens;
        uint16_t flags;
        std::string shown;
    } cases[] = {
        {"", nine, onePlusOne, 0, "9"},
        {"", zero, onePlusOne, 0, "2"},
        {"", nothing, onePlusOne, 0, "2"},
        {notCalculated, zero, onePlusOne, 0, "2"},
        {notCalculated, nothing, onePlusOne, 0, "2"},
        {calculated, zero, onePlusOne, 0, "0"},
        {calculated, nothing, onePlusOne, 0, ""},
        {calculated, zero, onePlusOne, onOpening, "2"},
        {calculated, nothing, onePlusOne, onOpening, "2"},
        {calculated, zero, joined, 0, "ab"},
        {calculated, nothing, joined, 0, ""},
        // A formula that can give a text is calculated: its 0 stands unless it gives one.
        {calculated + numberInB1, zero, cellB1, 0, "0"},
        {calculated + textInB1, zero, cellB1, 0, "x"},
        // A function that the converter does not calculate: a saved 0 stands where it gives no text.
        {calculated, zero, sumProductOfB1, 0, "0"},
        {calculated, zero, substituteInB1, 0,
         "cells.xls cannot be converted: sheet s, cell A1: its formula =SUBSTITUTE(B1,\"a\",\"b\") cannot be "
         "calculated here (the converter does not calculate the function SUBSTITUTE), and the .xls saved 0 as its "
         "result"},
        {numberInB1, zero, cellB1, 0, "5"},
        {"", nine, itself, 0, "9"},
        {calculated, nothing, itself, 0, ""},
        {"", zero, itself, 0,
         refused + "the .xls saved 0 as its result, which can stand for a text that was never calculated; break the "
                   "ring in a spreadsheet program, so that no formula on it reads its own result"},
        {calculated, zero, itself, 0, refused + "the .xls saved 0 as its result"},
        {"", nothing, itself, 0, refused + "the workbook does not say its result; break the ring"},
        {"", nothing, cellB1 + cellB1 + "\x0F"s, 0,
         "cells.xls cannot be converted: sheet s, cell A1: its formula cannot be calculated here (it takes the "
         "intersection of areas (a space between them), which the converter does not calculate)"},
        {"", nothing, cellB1 + cellB1 + "\x10"s, 0,
         "cells.xls cannot be converted: sheet s, cell A1: its formula cannot be calculated here (it takes the union "
         "of areas (a comma between them inside parentheses), which the converter does not calculate)"},
    };
    for (const auto& [sheetSays, saved, tokens, flags, shown] : cases) {
        SCOPED_TRACE(shown + (sheetSays.starts_with(calculated) ? " calculated" : ""));
        const std::string cells = sheetSays + record(0x0006, at(0, 0) + saved + le16(flags) + le32(0) +
                                                                 le16(uint32_t(tokens.size())) + tokens);
        if (!shown.starts_with("cells.xls")) {
            EXPECT_EQ(SheetReader::readXls(workbookOf(cells), "cells.xls").sheet().cell(0, 0), shown);
            continue;
        }
        EXPECT_THAT([&] { SheetReader::readXls(workbookOf(cells), "cells.xls"); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(shown)));
    }
}

// Eight bytes that are no number (a NaN), saved in a cell or written in a formula, are a wrong number to every
// function, DATE too.
TEST(XlsCells, BytesThatAreNoNumberAreAWrongNumber) {
    const std::string noNumber = "\0\0\0\0\0\0\xF8\x7F"s, nothing = "\x03\0\0\0\0\0\xFF\xFF"s;
    const std::string oneOne = "\x1E\x01\0\x1E\x01\0"s, date = "\x21\x41\0"s;
    const auto formulaIn = [&](uint16_t column, const std::string& tokens) {
        return record(0x0006, at(0, column) + nothing + le16(0) + le32(0) + le16(uint32_t(tokens.size())) + tokens);
    };
    const std::string cells = record(0x0203, at(0, 0) + noNumber) + formulaIn(1, "\x1F"s + noNumber + oneOne + date) +
                              formulaIn(2, "\x24\0\0\0\xC0"s + oneOne + date) +
                              formulaIn(3, "\x24\0\0\0\xC0\x1E\x01\0\x03"s);
    const SheetReader reader = SheetReader::readXls(workbookOf(cells), "cells.xls");
    for (uint32_t column = 0; column < 4; ++column) EXPECT_EQ(reader.sheet().cell(0, column), "#NUM!") << column;
}

// Cell records that the writers above do not use, and a formula's text that goes on in a second record.
TEST(XlsCells, EveryKindOfCellRecordReads) {
    std::string units;  // of two bytes each
    for (int unit = 0; unit < 1000; ++unit) units += "b\0"s;
    const std::string formulaText =
        record(0x0207, le16(9000) + "\0"s + std::string(8000, 'a')) + record(0x003C, "\x01"s + units);
    const std::string cells =
        record(0x0204, at(0, 0) + le16(5) + "\0label"s) +                                   // a text of its own
        record(0x00D6, at(0, 1) + le16(2) + "\x01\xE5\x65\x2C\x67"s + le16(1) + le32(0)) +  // with styled runs
        record(0x00BE, at(0, 2) + le16(0) + le16(4)) + record(0x0201, at(0, 5)) +           // blanks
        record(0x0205, at(1, 0) + "\x07\x01"s) + record(0x0205, at(1, 1) + "\x01\0"s) +     // an error, a flag
        record(0x00BD, le16(1) + le16(2) + le16(0) + le32(5 << 2 | 2) + le16(0) + le32(1234 << 2 | 3) + le16(3)) +
        record(0x0203, at(1, 4) + "\0\0\0\0\0\0\xE0\x3F"s) +  // 0.5
        record(0x0006, at(2, 0) + "\0\0\0\0\0\0\xFF\xFF"s + le16(0) + le32(0) + le16(5) + "\x24\0\0\0\0"s) +
        formulaText;
    const SheetReader reader = SheetReader::readXls(workbookOf(cells), "cells.xls");
    const Sheet& sheet = reader.sheet();
    EXPECT_EQ(sheet.name, "s");
    EXPECT_THAT((std::vector{sheet.cell(0, 0), sheet.cell(0, 1), sheet.cell(0, 2), sheet.cell(0, 5)}),
                testing::ElementsAre("label", "日本", "", ""));
    EXPECT_THAT((std::vector{sheet.cell(1, 0), sheet.cell(1, 1), sheet.cell(1, 2), sheet.cell(1, 3), sheet.cell(1, 4)}),
                testing::ElementsAre("#DIV/0!", "True", "5", "12.34", "0.5"));
    EXPECT_EQ(sheet.cell(2, 0), std::string(8000, 'a') + std::string(1000, 'b'));

    // Before 1997 a text is bytes in the workbook's code page, here Japanese.
    const SheetReader old = SheetReader::readXls(
        workbookOf(record(0x0204, at(0, 0) + le16(4) + "\x93\xFA\x96\x7B"s), record(0x0042, le16(932)), 0x0500),
        "old.xls");
    EXPECT_EQ(old.sheet().cell(0, 0), "日本");
    EXPECT_THAT(
        [] { SheetReader::readXls(workbookOf("", record(0x002F, le16(1))), "locked.xls"); },
        testing::ThrowsMessage<std::runtime_error>(HasSubstr("locked.xls cannot be converted: it is protected")));
}
