#include <limits>

#include "tests/tools/workshop.h"
#include "tools/converter/formula.h"
#include "tools/converter/number_format.h"
#include "tools/converter/workbook_to_json_converter.h"

using namespace WorkbookToJson;
using testing::HasSubstr;

namespace {

constexpr const char* GameData = R"({
  "item": [["version:3", "", "owner:design"],
           ["export_all", "export_all", "export_client", "export_server", "export_all"],
           ["$id", "name", "icon", "rate", "#memo"],
           [101, "Sword", "sw_01", 5, "first"], [], [102, "Shield", "sh_01", 3]],
  "reward": [[], ["export_all", "export_all", "export_all", "export_all"], ["*stage", "%rank", "item", "count"],
             [1, 1, 301, 100], [1, 2, 302, 5], [2, 1, 301, 200]],
  "文": [[], ["export_all", "export_all", "export_all"], ["a", "b", "c"], ["剣と방패", "", 0.1]],
  "~draft": [["x"]]})";

struct Converting : Workshop {
    Converting() { write("tables.json", "{}"); }

    /// b.xlsx: a workbook of one sheet whose part holds `xml`.
    SheetReader readSheetPart(const std::string& xml) {
        writeWorkbook("data.xlsx", R"({"one": []})");
        write("sheet.xml", xml);
        EXPECT_EQ(
            shell(R"sh(python3 -c "import zipfile as z; a = z.ZipFile('input/data.xlsx'); b = z.ZipFile('b.xlsx', 'w')
for n in a.namelist(): b.writestr(n, open('sheet.xml', 'rb').read() if 'sheet1' in n else a.read(n))
b.close()")sh"),
            0)
            << output;
        return SheetReader::openXlsx(root / "b.xlsx");
    }
};

/// The cases of make_formulas.py as the office suite shows them when it calculates.
std::string formulasSheet(std::string_view early, std::string_view flag = "True") {
    const std::vector<std::pair<std::string_view, std::string_view>> shown{
        {"if", "small"},
        {"shared1", "small"},
        {"shared2", "big"},
        {"shared3", "big"},
        {"ref", "Sword"},
        {"join", "sw_01"},
        {"joinnumber", "1/6"},
        {"upper", "SWORD"},
        {"lower", "abc"},
        {"left", "Sw"},
        {"right", "d"},
        {"mid", "hie"},
        {"len", "8"},
        {"trim", "a b"},
        {"concatenate", "a1bSword"},
        {"arithmetic", "7"},
        {"negative", "-1.9"},
        {"round", "3 -3 1200 1.01"},
        {"int", "-3"},
        {"mod", "2"},
        {"abs", "4"},
        {"min", "1"},
        {"max", "7"},
        {"sum", "10"},
        {"and", "True"},
        {"or", "False"},
        {"not", "False"},
        {"compare", "same less one"},
        {"typedflag", "True"},
        {"flag", flag},
        {"divide", "#DIV/0!"},
        {"empty", ""},
        {"emptyref", "0"},
        {"emptyjoin", "x"},
        {"chain", "smallSword"},
        {"other", "far5"},
        {"date", "2026-12-29"},
        {"early", early},
        {"typedearly", early},
    };
    std::string json = R"({"version":"1")";
    for (const auto& [name, value] : shown) json += fmt::format(R"(,"{}":{{"value":"{}"}})", name, value);
    return json + "}";
}

std::string repeated(std::string_view text, int times) {
    std::string whole;
    for (int time = 0; time < times; ++time) whole += text;
    return whole;
}

/// Cells of the sheet "s" read from a formula of its own: A1:D2 and the text "5" in F1.
class SomeCells : public CellValues {
public:
    Value value(size_t sheet, uint32_t row, uint32_t column) const override {
        if (sheet != 0 || row > 1 || column > 5) return {};
        if (row == 1) return std::array<Value, 6>{3.0, std::string("Shield"), 5.0, Value()}[column];
        return std::array<Value, 6>{
            2.0, std::string("Sword"), true, FormulaError{"#N/A"}, Value(), std::string("5")}[column];
    }
    Area clip(const Area& area) const override {
        Area inside = area;
        inside.bottom = std::min<uint32_t>(area.bottom, 1);
        inside.right = std::min<uint32_t>(area.right, 5);
        return inside;
    }
};

/// The same in a workbook whose days count from 1904.
class CellsOf1904 : public SomeCells {
public:
    DayCount dayCount() const override { return DayCount::From1904; }
};

std::string convert(std::vector<std::vector<std::string>> rows) {
    rows.insert(rows.begin() + 1, std::vector<std::string>(rows.at(1).size(), "export_all"));
    const SheetReader reader({Sheet("sheet", rows)});
    return WorkbookToJsonConverter().GetWorkbookSheetData(&reader).value().text();
}

}  // namespace

TEST_F(Converting, BothFormatsGiveTheSameTablesForEachTarget) {
    for (const char* workbook : {"data.xlsx", "data.xls"}) {
        SCOPED_TRACE(workbook);
        shell("rm -rf input output");
        writeWorkbook(workbook, GameData);
        shell("cd input && touch '~$data.xlsx' Other.XLSX");
        ASSERT_EQ(runTool("tables.json --server"), 0) << output;
        ASSERT_EQ(runTool("tables.json"), 0) << output;
        EXPECT_THAT(output, HasSubstr("Converter: 1 workbook files found."));
        EXPECT_EQ(read("output/client/item.json"),
                  R"({"version":"3","owner":"design","101":{"name":"Sword","icon":"sw_01"},)"
                  R"("102":{"name":"Shield","icon":"sh_01"}})");
        EXPECT_EQ(read("output/server/item.json"),
                  R"({"version":"3","owner":"design","101":{"name":"Sword","rate":"5"},)"
                  R"("102":{"name":"Shield","rate":"3"}})");
        EXPECT_EQ(read("output/client/reward.json"),
                  R"({"1":{"1":{"%rank":"1","item":"301","count":"100"},"2":{"%rank":"2","item":"302","count":"5"}},)"
                  R"("2":{"1":{"%rank":"1","item":"301","count":"200"}}})");
        EXPECT_EQ(read("output/client/文.json"), R"({"a":"剣と방패","b":"","c":"0.1"})");
        EXPECT_FALSE(exists(root / "output/client/~draft.json"));
    }
}

TEST_F(Converting, AMissingOutputFolderNamedFromTheRootIsMade) {
    writeWorkbook("data.xlsx", GameData);
    write("tables.json", fmt::format(R"({{"input": "{}", "output": "{}"}})", (root / "input").string(),
                                     (root / "made/deep").string()));
    ASSERT_EQ(runTool("tables.json", "timeout 60"), 0) << output;
    EXPECT_TRUE(exists(root / "made/deep/client/item.json"));
}

TEST_F(Converting, InlineStringsAndCellsWithoutReferencesAreRead) {
    const SheetReader reader = readSheetPart(R"(<x:worksheet xmlns:x="x"><x:sheetData><x:row r="2">
        <x:c t="inlineStr"><x:is><x:r><x:t>日</x:t></x:r><x:r><x:t> _x000D_</x:t></x:r><x:rPh><x:t>ひ</x:t></x:rPh></x:is></x:c>
        <x:c t="b"><x:v>1</x:v></x:c><x:c r="D2"><x:v>1.1000000000000001</x:v></x:c></x:row></x:sheetData></x:worksheet>)");
    EXPECT_THAT((std::vector{reader.sheet().cell(1, 0), reader.sheet().cell(1, 1), reader.sheet().cell(1, 2),
                             reader.sheet().cell(1, 3)}),
                testing::ElementsAre("日 \r", "True", "", "1.1"));
}

// The part is read in slices of whole rows as it comes out of the archive, in blocks of 64 KiB.
TEST_F(Converting, ALargeSheetKeepsEveryRowAcrossTheSlicesItIsReadIn) {
    std::string rows;
    for (int row = 1; row <= 4000; ++row)
        rows += fmt::format(R"(<row r="{0}" spans="1:2"><c r="A{0}" t="inlineStr"><is><t>a&gt;{0}</t></is></c>)"
                            R"(<c r="B{0}" s="0"><v>{0}</v></c></row>)",
                            row);
    const std::string end =
        R"(<row r="4001"/><!-- <row r="1"> --><row r="4002" x="&gt;>"><c r="B4002"><v>7</v></c></row>)";
    const std::string xml = R"(<?xml version="1.0"?><worksheet><sheetPr/><sheetData>)" + rows + end;
    const SheetReader reader = readSheetPart(xml + "</sheetData><pageMargins/></worksheet>");
    const Sheet& sheet = reader.sheet();
    EXPECT_EQ(sheet.rowCount(), 4002);
    for (const size_t row : {0, 1999, 3999}) {
        EXPECT_EQ(sheet.cell(row, 0), fmt::format("a>{}", row + 1));
        EXPECT_EQ(sheet.cell(row, 1), std::to_string(row + 1));
    }
    EXPECT_TRUE(sheet.rowIsEmpty(4000));
    EXPECT_EQ(sheet.cell(4001, 1), "7");
    EXPECT_THAT([&] { readSheetPart(xml); },
                testing::ThrowsMessage<std::runtime_error>(
                    HasSubstr("b.xlsx is damaged: its part xl/worksheets/sheet1.xml ends inside its sheetData")));
}

TEST_F(Converting, AnOfficeSuitesWorkbookReadsAsItsSheetShowsInBothFormats) {
    // The cells as the sheet shows them: formulas C4*3, C5*3 and CONCATENATE("a";"b"), a date, and the office suite's
    // flags, which it saves as the numbers 1 and 0.
    const std::string client =
        R"({"version":"3","owner":"デザイナー","1001":{"name":"回復薬 \"小\"","price":"0.1","rate":"0.25",)"
        R"("start":"2026-12-29","total":"0.3","flag":"1"},"1002":{"name":"검 <큰> & 방패","price":"12345678901",)"
        R"("rate":"1","start":"","total":"37037036703","flag":"0"},"1003":{"name":"line one\nline two",)"
        R"("price":"-7.5","rate":"","start":"","total":"ab","flag":""}})";
    for (const char* workbook : {"office-suite.xls", "office-suite.xlsx"}) {
        SCOPED_TRACE(workbook);
        shell(fmt::format("rm -rf input output && mkdir input && cp '{}' input/",
                          std::filesystem::absolute(std::string("tests/tools/workbooks/") + workbook).string()));
        ASSERT_EQ(runTool("tables.json"), 0) << output;
        ASSERT_EQ(runTool("tables.json --server"), 0) << output;
        EXPECT_EQ(read("output/client/item.json"), client);
        EXPECT_THAT(read("output/server/item.json"),
                    HasSubstr(R"("rate":"0.25","start":"2026-12-29","secret":"x","total":"0.3")"));
        EXPECT_FALSE(exists(root / "output/client/#notes.json"));
    }
}

TEST_F(Converting, DatesTimesFlagsAndFormulasOfLibraryWorkbooksReadAlikeInBothFormats) {
    const std::string sheets = R"({"s": [[], ["export_all", "export_all", "export_all", "export_all", "export_all",
        "export_all"], ["date", "time", "moment", "flags", "decimal", "id"],
        [{"date": "2026-12-29"}, {"time": "12:30:00"}, {"moment": "2026-12-29 12:30:05"}, true, 0.30000000000000004,
         1234567890123456],
        [{"date": "1900-01-01"}, {"time": "23:59:59"}, {"moment": "1904-01-01 00:00:00"}, false, 1e-7, -7]]})";
    for (const std::string workbook : {"data.xls", "data.xlsx"}) {
        SCOPED_TRACE(workbook);
        shell("rm -rf input output");
        writeWorkbook(workbook, sheets);
        ASSERT_EQ(runTool("tables.json"), 0) << output;
        EXPECT_EQ(read("output/client/s.json"),
                  R"({"date":"2026-12-29","time":"12:30:00","moment":"2026-12-29 12:30:05","flags":"True",)"
                  R"("decimal":"0.3","id":"1234567890123456","date":"1900-01-01","time":"23:59:59",)"
                  R"("moment":"1904-01-01 00:00:00","flags":"False","decimal":"1E-07","id":"-7"})");
    }
}

// These libraries save formulas without their results, which the converter then calculates, or stops where it cannot.
TEST_F(Converting, AFormulaSavedWithoutItsResultIsCalculatedOrStopsTheRunInBothFormats) {
    const struct {
        std::string_view formula, shown;
    } cases[] = {
        {"1/3", "0.333333333333333"},
        {"SUM(1, 2)", "3"},
        {R"(\"\")", ""},
        {"A4&B4", "xy"},
        {R"(TEXT(1, \"0\"))", "1"},
        {R"(VLOOKUP(\"X\", A4:B4, 2, FALSE) & INDEX(A4:B4, 1) & MATCH(\"y\", A4:B4, 0))", "yx2"},
        {R"(HLOOKUP(\"z\", A5:A5, 1, 0) & COUNTIF(A4:B4, \"<>x\") & SUMIF(A4:A5, \"z\", A4:A5))", "z10"},
        {"PRODUCT(2,3)",
         "cell B5: its formula =PRODUCT(2,3) cannot be calculated here (the converter does not calculate the "
         "function PRODUCT)"},
        {R"(PROPER(\"a\"))",
         R"(cell B5: its formula =PROPER("a") cannot be calculated here (the converter does not calculate the )"
         R"(function PROPER), and the workbook does not say its result; open the workbook in a spreadsheet program )"
         R"(and save it as .xlsx)"},
        {"B5+1", "cell B5: its formula =B5+1 cannot be calculated here (it reads its own result"},
        // C5 gives the empty D4, which is 0 to a formula that reads C5.
        {R"(ISBLANK(C5)&COUNT(C5)&C5&\"|\")", "FALSE10|"},
        // A draft's formula counts where a table reads it; those that none reads, TODAY() among them, stop no run.
        {"'~d'!A1*2", "10"},
    };
    for (const std::string workbook : {"data.xls", "data.xlsx"})
        for (const auto& [formula, shown] : cases) {
            SCOPED_TRACE(workbook + " " + std::string(formula));
            shell("rm -rf input output");
            writeWorkbook(workbook, fmt::format(R"j({{"~d": [[{{"formula": "2+3"}}], [{{"formula": "TODAY()"}}]],
                                                "#n": [[{{"formula": "PRODUCT(2,3)"}}]],
                                                "s": [[], ["export_all", "export_all"], ["a", "b"], ["x", "y"],
                                                      ["z", {{"formula": "{}"}}, {{"formula": "D4"}}]]}})j",
                                                formula));
            if (!shown.starts_with("cell ")) {
                ASSERT_EQ(runTool("tables.json"), 0) << output;
                EXPECT_EQ(read("output/client/s.json"), fmt::format(R"({{"a":"x","b":"y","a":"z","b":"{}"}})", shown));
                continue;
            }
            EXPECT_EQ(runTool("tables.json"), 1);
            EXPECT_THAT(output, HasSubstr(workbook + " cannot be converted: sheet s, " + std::string(shown)));
            EXPECT_FALSE(exists(root / "output/client/s.json"));
        }
    // Given through IFERROR, an empty cell's value stays empty for the formulas that read it, as both programs take it.
    const SheetReader sheet = readSheetPart(R"(<worksheet><sheetData><row r="1"><c r="A1"><f>IFERROR(C1,1)</f></c>
        <c r="B1"><f>(A1="")&amp;ISNUMBER(A1)&amp;(A1=0)</f></c></row></sheetData></worksheet>)");
    EXPECT_EQ(sheet.sheet().cell(0, 1), "TRUEFALSETRUE");
}

TEST_F(Converting, EveryWritersWorkbookReadsAsTheSheetShowsIt) {
    const std::string_view Lookups =
        R"({"version":"1","vlookup":{"value":"Bear"},"vlookupnumber":{"value":"two"},"vlookupnearest":{"value":"two"},)"
        R"("hlookup":{"value":"Y1"},"index":{"value":"Bear"},"indexmatch":{"value":"Cat"},"countif":{"value":"3"},)"
        R"("sumif":{"value":"2"},"choose":{"value":"y"},"iferror":{"value":"none"},"other":{"value":"six"}})";
    // IFERROR of an empty cell: the office suite saves 0, the second program the empty text.
    const auto savedResults = [](std::string_view emptyGiven) {
        return fmt::format(R"({{"version":"1","wildcard":{{"value":"0"}},"time":{{"value":"0"}},)"
                           R"("emptyformat":{{"value":""}},"emptygiven":{{"value":"{}"}},"emptyjoined":{{"value":""}},)"
                           R"("text":{{"value":"ab"}},"product":{{"value":"0"}}}})",
                           emptyGiven);
    };
    const std::string suiteSaved = savedResults("0"), secondSaved = savedResults("");
    const struct {
        std::string_view workbook, sheet, json, flag = "True";
    } cases[] = {
        // Saved by the office suite; in the .xls every text result is the number 0 and each flag a number.
        {"textformulas.xls", "texts",
         R"({"version":"1","1":{"name":"Sword","size":"small","joined":"sw_01"},)"
         R"("2":{"name":"Sword","size":"big","joined":"sh_01"}})"},
        {"textformulas.xlsx", "texts",
         R"({"version":"1","1":{"name":"Sword","size":"small","joined":"sw_01"},)"
         R"("2":{"name":"Sword","size":"big","joined":"sh_01"}})"},
        // Its comparison's flag is saved as the number 1, in a cell of the general format: both programs show 1.
        {"formulas-uncalculated.office-suite.xls", "formulas", "", "1"},
        {"formulas.office-suite.xls", "formulas", ""},
        // Its .xlsx counts the days before 1 March 1900 from 30 December 1899.
        {"formulas.office-suite.xlsx", "formulas", "1900-01-13"},
        {"flags.office-suite.xls", "flags", R"({"version":"1","1":{"typed":"True","formula":"True","text":"yes"}})"},
        {"flags.office-suite.xlsx", "flags", R"({"version":"1","1":{"typed":"True","formula":"True","text":"yes"}})"},
        // Lookups, conditions and IFERROR, which the .xls names as a function of its own; uncalculated, every text
        // result is the number 0.
        {"lookups-uncalculated.office-suite.xls", "lookups", Lookups},
        {"lookups.second-program.xls", "lookups", Lookups},
        {"formulas.second-program.xls", "formulas", ""},
        // Each program's saved 0 and empty text stand: the converter does not count with a wildcard's "~*", and
        // calculates neither TEXT of the format "" nor the office suite's "0:0" alike, nor SUMPRODUCT.
        {"saved-results.office-suite.xls", "saved", suiteSaved},
        {"saved-results.second-program.xls", "saved", secondSaved},
        {"formulas.second-program.xlsx", "formulas", ""},
        // Libraries that cannot calculate: no result, or 0 with the workbook marked to be calculated on opening.
        {"formulas.openpyxl.xlsx", "formulas", ""},
        {"formulas.xlsxwriter.xlsx", "formulas", ""},
        {"library-zero.xlsx", "texts", R"({"version":"1","1":{"joined":"sw_01","upper":"SWORD"}})"},
        {"isodates.xlsx", "d", R"({"version":"1","date":"2026-12-29","moment":"2026-12-29 12:30:05"})"},
        {"1904.second-program.xls", "mac", ""},
        {"1904.second-program.xlsx", "mac", ""},
        {"1904.office-suite.xls", "mac", ""},
        {"1904.office-suite.xlsx", "mac", ""},
    };
    const std::string from1904 =
        R"({"version":"1","date":"2026-12-29","first":"1904-01-01","moment":"2026-12-29 12:30:05","elapsed":"36:00:00"})";
    for (const auto& [workbook, sheet, json, flag] : cases) {
        SCOPED_TRACE(workbook);
        shell(fmt::format("rm -rf input output && mkdir input && cp '{}' input/",
                          std::filesystem::absolute("tests/tools/workbooks/" + std::string(workbook)).string()));
        ASSERT_EQ(runTool("tables.json"), 0) << output;
        const std::string expected = sheet == "mac"        ? from1904
                                     : sheet != "formulas" ? std::string(json)
                                                           : formulasSheet(json.empty() ? "1900-01-14" : json, flag);
        EXPECT_EQ(read("output/client/" + std::string(sheet) + ".json"), expected);
    }
}

// A library's shared formula: its first cell holds the text, the others its number; $ keeps a row or a column. A
// formula that lies beyond every other cell is read by an area too.
TEST_F(Converting, SharedAndArrayFormulasOfAnXlsxSheetAreCalculatedInEachCell) {
    const SheetReader reader = readSheetPart(R"(<worksheet><sheetData>
        <row r="1"><c r="A1"><v>1</v></c><c r="B1"><f t="shared" ref="B1:B3" si="0">A1*10+$A$1</f><v>0</v></c>
                   <c r="C1"><f t="array" ref="C1">SUM(A1:A3)</f><v>0</v></c><c r="D1"><f>SUM(E1:E9)</f></c></row>
        <row r="2"><c r="A2"><v>2</v></c><c r="B2"><f t="shared" si="0"/><v>0</v></c></row>
        <row r="3"><c r="A3"><v>3</v></c><c r="B3"><f t="shared" si="0"/><v>0</v></c></row>
        <row r="5"><c r="E5"><f>2+3</f></c></row>
        </sheetData></worksheet>)");
    EXPECT_THAT(
        [&] {
            readSheetPart(R"(<worksheet><sheetData><row r="1"><c r="A1"><f t="array" ref="A1:A2">B1:B2</f>)"
                          R"(<v>0</v></c></row></sheetData></worksheet>)");
        },
        testing::ThrowsMessage<std::runtime_error>(
            HasSubstr("sheet one, cell A1: its formula =B1:B2 cannot be calculated here (it is an array formula over "
                      "several cells)")));
    EXPECT_THAT((std::vector{reader.sheet().cell(0, 1), reader.sheet().cell(1, 1), reader.sheet().cell(2, 1),
                             reader.sheet().cell(0, 2), reader.sheet().cell(0, 3)}),
                testing::ElementsAre("11", "21", "31", "6", "5"));
}

// DATE(2027,3,1) of a workbook that counts from 1904 is 2027-03-01, not the day 1,462 days on.
TEST_F(Converting, DateGivesTheDayAskedForInAWorkbookThatCountsFrom1904) {
    ASSERT_EQ(shell(R"sh(mkdir input && /usr/bin/python3 -c "
import openpyxl, openpyxl.utils.datetime as dates, xlwt
book = openpyxl.Workbook(); book.epoch = dates.CALENDAR_MAC_1904; sheet = book.active; sheet.title = 'a'
old = xlwt.Workbook(); old.dates_1904 = True; old_sheet = old.add_sheet('b')
for row, value in enumerate(['export_all', 'v']): sheet.cell(row + 2, 1, value); old_sheet.write(row + 1, 0, value)
sheet['A4'] = '=DATE(2027,3,1)'; sheet['A4'].number_format = 'yyyy-mm-dd'; book.save('input/a.xlsx')
old_sheet.write(3, 0, xlwt.Formula('DATE(2027,3,1)'), xlwt.easyxf(num_format_str='yyyy-mm-dd')); old.save('input/b.xls')")sh"),
              0)
        << output;
    ASSERT_EQ(runTool("tables.json"), 0) << output;
    EXPECT_EQ(read("output/client/a.json"), R"({"v":"2027-03-01"})");
    EXPECT_EQ(read("output/client/b.json"), R"({"v":"2027-03-01"})");
}

// Each cell reads the one below it, 5,000 deep, and a running total reads the one above.
TEST_F(Converting, LongChainsOfFormulasAreCalculated) {
    std::string rows = R"([{"formula": "A5+1"}, 1],)";
    for (int row = 5; row < 5004; ++row)
        rows += fmt::format(R"([{{"formula": "A{}+1"}}, {{"formula": "B{}+1"}}],)", row + 1, row - 1);
    for (const std::string workbook : {"data.xls", "data.xlsx"}) {
        SCOPED_TRACE(workbook);
        shell("rm -rf input output");
        writeWorkbook(workbook, R"({"s": [[], ["export_all", "export_all"], ["a", "b"], )" + rows + "[0, 0]]}");
        ASSERT_EQ(runTool("tables.json"), 0) << output;
        EXPECT_THAT(read("output/client/s.json"), testing::StartsWith(R"({"a":"5000","b":"1","a":"4999","b":"2",)"));
        EXPECT_THAT(read("output/client/s.json"), testing::EndsWith(R"("a":"1","b":"5000","a":"0","b":"0"})"));
    }
}

// A ring longer than the chain that is calculated in one go is refused as a short one is, without a hang: each ring
// reads A1 from its last cell, and in the last case A987 reads A188 in a chain of 10,000.
TEST_F(Converting, RingsOfFormulasOfAnyLengthAreRefusedNamingACellOnThem) {
    const struct {
        int formulas, closing, reads;
    } cases[] = {{2, 2, 1}, {150, 150, 1}, {201, 201, 1}, {250, 250, 1}, {1000, 1000, 1}, {10000, 987, 188}};
    for (const auto& [formulas, closing, reads] : cases) {
        SCOPED_TRACE(formulas);
        std::string rows;
        for (int row = 1; row <= formulas; ++row)
            rows += fmt::format(R"(<row r="{0}"><c r="A{0}"><f>A{1}+1</f></c></row>)", row,
                                row == closing ? reads : row + 1);
        EXPECT_THAT([&] { readSheetPart("<worksheet><sheetData>" + rows + "</sheetData></worksheet>"); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(fmt::format(
                        "sheet one, cell A{0}: its formula =A{1}+1 cannot be calculated here (it reads its own result, "
                        "through cell A{1} of sheet one)",
                        closing, reads))));
    }
}

// A refused formula is quoted as its cell holds it, not as the converter reads it (=SUMPRODUCT(B1,B1)).
TEST_F(Converting, ARefusedFormulaIsQuotedAsItsCellHoldsIt) {
    EXPECT_THAT(
        [&] {
            readSheetPart(R"(<worksheet><sheetData><row r="1"><c r="A1"><f>SUMPRODUCT(B1:B1, B1:B1)</f></c></row>)"
                          R"(</sheetData></worksheet>)");
        },
        testing::ThrowsMessage<std::runtime_error>(HasSubstr("cell A1: its formula =SUMPRODUCT(B1:B1, B1:B1) cannot")));
}

// The cells that formulas read are counted, so that a crafted workbook cannot make a run endless.
TEST_F(Converting, FormulasThatReadTooManyCellsAreRefusedInWords) {
    std::string rows;
    for (int row = 1; row <= 21; ++row)
        rows += fmt::format(R"(<row r="{0}"><c r="B{0}"><f>SUM(A{0}:A1048576)</f></c></row>)", row);
    rows += R"(<row r="1048576"><c r="A1048576"><v>1</v></c></row>)";
    EXPECT_THAT([&] { readSheetPart("<worksheet><sheetData>" + rows + "</sheetData></worksheet>"); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr(
                    "b.xlsx cannot be converted: its formulas read more cells than the converter calculates")));
}

// A run of a workbook's formulas has a time of its own: past it, the formula being calculated is named.
TEST(Calculations, AWorkbookWhoseFormulasTakeTooLongEndsNamingTheCellBeingCalculated) {
    const std::vector<std::string> sheets{"s"};
    PendingFormulas formulas;
    for (uint32_t row = 0; row < 3; ++row)
        formulas.add({0, row, 1, 0, [&] { return parseFormula(R"(COUNTIF(A1:A1000000,"<>x"))", sheets, 0); }});
    const StoredCells stored(formulas.reads(), {{1'000'000, 2}});
    size_t given = 0;
    const auto calculate = [&](std::chrono::milliseconds allowed) {
        formulas.calculate(
            stored, sheets, [](const PendingFormula&) { return true; },
            [&](const PendingFormula&, const Value&) { ++given; }, allowed);
    };
    EXPECT_THAT([&] { calculate(std::chrono::milliseconds(0)); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr(
                    "sheet s, cell B1: its formula =COUNTIF(A1:A1000000,\"<>x\") cannot be calculated here (the "
                    "workbook's formulas took more than the 0 seconds that the converter gives them, and this one was "
                    "being calculated)")));
    EXPECT_EQ(given, 0);
    calculate(MostCalculationTime);
    EXPECT_EQ(given, 3);
}

// Each part of the office suite's workbook, stored, is read to its end, where the archive checks its sum; the first
// row changes nothing.
TEST_F(Converting, APartWhoseBytesWereChangedIsRefusedAsDamagedNamingIt) {
    const struct {
        std::string_view was, is, part;
    } cases[] = {
        {"", "", ""},
        {"<v>12345678901</v>", "<v>92345678901</v>", "xl/worksheets/sheet1.xml"},
        {"version:3", "version:4", "xl/sharedStrings.xml"},
        {R"(name="item")", R"(name="itex")", "xl/workbook.xml"},
    };
    for (const auto& [was, is, part] : cases) {
        SCOPED_TRACE(part);
        shell("rm -rf input output && mkdir input");
        write("was", std::string(was));
        write("is", std::string(is));
        ASSERT_EQ(shell(fmt::format(R"sh(python3 -c "import zipfile as z; a = z.ZipFile('{}'); b = z.ZipFile('b', 'w')
for n in a.namelist(): b.writestr(n, a.read(n))
b.close(); was, now = open('was', 'rb').read(), open('is', 'rb').read(); bytes = open('b', 'rb').read()
assert not was or bytes.count(was) == 1
open('input/data.xlsx', 'wb').write(bytes.replace(was, now))")sh",
                                    std::filesystem::absolute("tests/tools/workbooks/office-suite.xlsx").string())),
                  0)
            << output;
        if (part.empty()) {
            ASSERT_EQ(runTool("tables.json"), 0) << output;
            EXPECT_THAT(read("output/client/item.json"), HasSubstr(R"({"version":"3",)"));
            EXPECT_THAT(read("output/client/item.json"), HasSubstr(R"("price":"12345678901")"));
            continue;
        }
        EXPECT_EQ(runTool("tables.json"), 1);
        EXPECT_THAT(output,
                    HasSubstr(fmt::format(
                        "data.xlsx is damaged: the bytes of its part {} do not match the part's check sum", part)));
        EXPECT_FALSE(exists(root / "output/client/item.json"));
    }
}

// Broken sector tables and chains of the compound file, made from a good workbook.
TEST_F(Converting, AnXlsFileWithBrokenSectorsIsSaidDamaged) {
    const std::string good = engine::readFile("tests/tools/workbooks/office-suite.xls").value();
    const auto number = [&](size_t at) {
        uint32_t value = 0;
        for (size_t byte = 4; byte-- > 0;) value = value << 8 | uint8_t(good[at + byte]);
        return value;
    };
    const auto put = [](std::string& file, size_t at, uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) file[at + size_t(byte)] = char(value >> (8 * byte));
    };
    const size_t firstTableSector = 512 + size_t(number(0x4C)) * 512, directory = number(0x30);
    const struct {
        std::string_view what;
        std::vector<std::pair<size_t, uint32_t>> changes;
        std::string_view said;
    } cases[] = {
        // A further sector table in a sector that names itself as the next, "for ever".
        {"endless tables", {{0x44, 0}, {0x48, 0xFFFFFFFF}, {512 + 508, 0}}, "a chain of its sectors is broken"},
        {"more tables than sectors", {{0x2C, 0xFFFFFFFF}}, "its sector table is cut short"},
        {"directory in a loop",
         {{firstTableSector + directory * 4, uint32_t(directory)}},
         "a chain of its sectors is broken"},
    };
    for (const auto& [what, changes, said] : cases) {
        SCOPED_TRACE(what);
        std::string file = good;
        for (const auto& [at, value] : changes) put(file, at, value);
        write("broken.xls", file);
        EXPECT_THAT(
            [&] { SheetReader::openXls(root / "broken.xls"); },
            testing::ThrowsMessage<std::runtime_error>(HasSubstr("broken.xls is damaged: " + std::string(said))));
    }
}

TEST_F(Converting, OnlyChangedWorkbooksAreConvertedAgain) {
    writeWorkbook("data.xlsx", GameData);
    const auto convertsAfter = [&](const std::string& command) {
        shell(command);
        EXPECT_EQ(runTool("tables.json --changed"), 0) << output;
        return output.find("No updates to workbook files") == std::string::npos;
    };
    EXPECT_TRUE(convertsAfter("true"));
    EXPECT_FALSE(convertsAfter("true"));
    EXPECT_TRUE(convertsAfter("rm output/client/reward.json"));
    EXPECT_TRUE(convertsAfter("touch -d tomorrow input/data.xlsx"));
}

TEST_F(Converting, BadInputFailsClearlyAndWritesNothing) {
    EXPECT_EQ(runTool("tables.json"), 1);
    EXPECT_THAT(output, HasSubstr("input does not exist"));
    for (const char* notAnObject : {"[]", "\"input\"", "null"}) {
        write("tables.json", notAnObject);
        EXPECT_EQ(runTool("tables.json"), 1);
        EXPECT_THAT(output, HasSubstr("tables.json must hold a JSON object")) << notAnObject;
    }
    write("tables.json", "{}");
    for (const std::string workbook : {"data.xlsx", "data.xls"}) {
        writeWorkbook(workbook, GameData);
        shell("truncate -s 700 input/*");
        EXPECT_EQ(runTool("tables.json"), 1);
        EXPECT_THAT(output, HasSubstr(workbook + " is damaged: "));
        EXPECT_THAT(output, testing::Not(testing::ContainsRegex("damaged: [^a-z]")));
        shell("rm input/*");
    }
    // A header without a colon names the workbook; an .xls whose first record names no version of the format is
    // no workbook that can be read.
    writeWorkbook("header.xlsx", R"({"item": [["version3"], ["export_all"], ["a"], ["1"]]})");
    EXPECT_EQ(runTool("tables.json"), 1);
    EXPECT_THAT(output,
                HasSubstr("header.xlsx cannot be converted: sheet item: header cell \"version3\" has no colon"));
    shell("rm input/*");
    writeWorkbook("version.xls", GameData);
    shell(
        "/usr/bin/python3 -c \"import sys; p='input/version.xls'; b=open(p,'rb').read(); "
        "i=b.index(bytes([9,8,16,0,0,6])); open(p,'wb').write(b[:i+4]+bytes([1,6])+b[i+6:])\"");
    EXPECT_EQ(runTool("tables.json"), 1);
    EXPECT_THAT(output, HasSubstr("version.xls is damaged: its first record names the version 0x0601 of the format, "
                                  "which no .xls workbook has, so it is no workbook that the converter can read"));
    shell("rm input/*");
    writeWorkbook("old.xls", GameData);
    shell("mv input/old.xls input/old.xlsx");
    EXPECT_EQ(runTool("tables.json"), 1);
    EXPECT_THAT(output, HasSubstr("old.xlsx cannot be converted: it is an .xls workbook named .xlsx; name it .xls"));
    shell("rm input/*");
    writeWorkbook("crafted.xlsx", R"({"fine": [], "../escape": []})");
    WorkbookToJsonConverter converter;
    int failures = 0;
    converter.ConversionToJsonFailed.add([&] { ++failures; });
    EXPECT_FALSE(converter.ConvertWorkbookFilesToJson(root / "input", root / "output/client", false, false));
    EXPECT_EQ(failures, 1);
    shell("find output -type f");
    EXPECT_EQ(output, "");
    EXPECT_ANY_THROW(WorkbookToJsonConverter::WriteTextToFile("{}", root / "nowhere/a.json"));
}

TEST(SheetConvention, KeysGroupsAndEscapes) {
    EXPECT_EQ(convert({{"a:1:2", "a:3"}, {"f"}, {"x"}, {"y"}}), R"({"a":"1","a":"1","f":"x","f":"y"})");
    EXPECT_EQ(convert({{}, {"*g", "%m"}, {"a*b", "1"}, {"c", "2"}, {"a*b", "3"}}),
              R"({"ab":{"1":{"%m":"1"}},"c":{"2":{"%m":"2"}},"ab":{"3":{"%m":"3"}}})");
    EXPECT_EQ(convert({{}, {"$k"}, {"p"}, {"*g"}, {"q"}, {"*h"}, {"r"}}),
              R"({"p":{},"g":{"":{}},"q":{},"h":{"":{}},"r":{}})");
    EXPECT_EQ(convert({{}, {"f\""}, {"a\n\\n\\q\\u00e9\\u12\x01\\"}}), R"({"f\"":"a\n\n\\q\u00e9\\u12\u0001\\"})");
    EXPECT_ANY_THROW(convert({{"no colon"}, {"f"}}));
    EXPECT_ANY_THROW(convert({{}, {"$a", "*b"}, {"1", "2"}}));
}

// Two rows of one key give two members of its name, as the format has it, and the designer is told of both rows; the
// rows of a group, whose keys begin with '*', are one member.
TEST(SheetConvention, TwoRowsOfTheSameKeyAreBothKeptAndSaid) {
    std::vector<std::string> warnings;
    const Sheet sheet("item", {{},
                               {"export_all", "export_all"},
                               {"$id", "name"},
                               {"101", "a"},
                               {},
                               {"101", "b"},
                               {"102", "c"},
                               {"*7", "d"},
                               {"*7", "e"}});
    const SheetObject object = convertSheet(
        sheet, [](const std::string&) { return true; }, [&](const std::string& said) { warnings.push_back(said); });
    EXPECT_EQ(object.text(), R"({"101":{"name":"a"},"101":{"name":"b"},"102":{"name":"c"},)"
                             R"("7":{"":{"name":"d"},"":{"name":"e"}}})");
    EXPECT_THAT(
        warnings,
        testing::ElementsAre(
            R"(sheet item: rows 4 and 6 have the same key "101", so the table holds two members of that name)"));
}

TEST(SheetConvention, TheTableVariantDropsEmptyAndDraftColumns) {
    const Table table{{"id", "unused", "~note", "name"}, {{1, nullptr, "x", "a"}, {2.5, nullptr, "y", nullptr}}};
    EXPECT_EQ(WorkbookToJsonConverter::GetSpreadSheetJson({{"t", table}}, "t"),
              R"([{"id":1,"name":"a"},{"id":2.5,"name":null}])");
}

TEST(Formulas, FormulasCalculateAsASheetDoes) {
    const std::vector<std::string> sheets{"s", "other's"};
    const struct {
        std::string_view formula, shown, text;  // the text that an error names, when it is not the formula itself
    } cases[] = {
        {"-2^2", "4", ""},
        {"2+3*4^2/8-1", "7", ""},
        {"(1+2)*3%", "0.09", ""},
        {"A1&\"-\"&B1&C1", "2-SwordTRUE", ""},
        {"$A$1*A$1+$A1", "6", ""},
        {"IF(A1>1,\"big\",1/0)", "big", ""},
        {"IF(A1>5,\"big\")", "False", ""},
        {"IF(A1,,1)", "0", ""},
        {"\"abc\"=\"ABC\"", "True", ""},
        {"\"b\">A1", "True", ""},
        {"E1=0", "True", ""},
        {"E1=\"\"", "True", ""},
        {"0.1+0.2=0.3", "True", ""},
        {"1/0+D1", "#DIV/0!", ""},
        {"#N/A=1", "#N/A", ""},
        {"1<#DIV/0!", "#DIV/0!", ""},
        {"1E+308+1E+308", "#NUM!", ""},
        {"ROUND(2.5,400)&MID(\"ab\",1E+300,2)&ROUND(2.5,-400)", "2.50", ""},
        {"D1&\"x\"", "#N/A", ""},
        {"ISERROR(D1)", "True", ""},
        {"IFERROR(D1,\"none\")", "none", ""},
        {"SUM(A1:C1,3)", "5", ""},
        {"SUM(A1:D1)", "#N/A", ""},
        {"COUNT(A1:E1)", "1", ""},
        {"COUNTA(A1:E1)", "4", ""},
        {"AVERAGE(E1:E2)", "#DIV/0!", ""},
        {"B1+1", "#VALUE!", ""},
        {"\" 3 \"+1", "4", ""},
        {"MID(B1,0,2)", "#VALUE!", ""},
        {"MID(\"剣と방패\",2,2)&LEN(\"剣と\")&LEFT(\"剣\",5)&RIGHT(\"ab\",0)", "と방2剣", ""},
        {"TRIM(\"  a   b \")&REPT(\"ab\",2)&UPPER(\"é\")", "a bababÉ", ""},
        {"ROUND(2.675,2)&ROUNDUP(-1.21,1)&ROUNDDOWN(1.29,1)&INT(-0.5)&MOD(7,-3)", "2.68-1.31.2-1-2", ""},
        {"DATE(2026,12,29)&\" \"&DATE(1900,1,14)&\" \"&DATE(2025,13,1)", "46385 14 46023", ""},
        {"'other''s'!A1+A1:A1", "2", "='other''s'!A1+A1"},
        {"_xlfn.CONCAT(A1:B1,\"!\")", "2Sword!", "=CONCAT(A1:B1,\"!\")"},
        {"AND(A1:C1)&OR(FALSE,0)&NOT(\"true\")", "TRUEFALSEFALSE", ""},
        {"TEXT(7,\"000\")&TEXT(-7,\"00\")&\" \"&TEXT(1234.5,\"#,##0\")&\" \"&TEXT(2.345,\"0.00\")&\" "
         "\"&TEXT(\"3\",\"0.0\")",
         "007-07 1,235 2.35 3.0", ""},
        {"VLOOKUP(\"shield\",B1:C2,2,FALSE)&VLOOKUP(3,A1:B2,2)&VLOOKUP(2.5,A:B,2,TRUE)", "5ShieldSword",
         "=VLOOKUP(\"shield\",B1:C2,2,FALSE)&VLOOKUP(3,A1:B2,2)&VLOOKUP(2.5,A1:B1048576,2,TRUE)"},
        {"VLOOKUP(1,A1:B2,2)", "#N/A", ""},
        {"VLOOKUP(\"Axe\",B1:C2,2,0)", "#N/A", ""},
        {"VLOOKUP(2,A1:B2,3,0)", "#REF!", ""},
        {"VLOOKUP(2,A1:B2,0,0)", "#VALUE!", ""},
        {"VLOOKUP(D1,A1:B2,2,0)", "#N/A", ""},
        {"HLOOKUP(\"Sword\",A1:C2,2,FALSE)&INDEX(A1:C2,2,2)&INDEX(A1:C1,3)&INDEX(B1:B2,2)", "ShieldShieldTRUEShield",
         ""},
        {"INDEX(A1:C2,3,1)", "#REF!", ""},
        {"INDEX(A1:C2,-1,1)", "#VALUE!", ""},
        {"MATCH(\"sword\",A1:D1,0)&MATCH(2.5,A1:A2)&MATCH(4,A:A,1)&INDEX(B1:B2,MATCH(3,A1:A2,0))", "212Shield",
         "=MATCH(\"sword\",A1:D1,0)&MATCH(2.5,A1:A2)&MATCH(4,A1:A1048576,1)&INDEX(B1:B2,MATCH(3,A1:A2,0))"},
        {"MATCH(\"Axe\",B1:B2,0)", "#N/A", ""},
        {"CHOOSE(2,\"x\",A1)&CHOOSE(1.9,\"y\")", "2y", ""},
        {"CHOOSE(3,\"x\",A1)", "#VALUE!", ""},
        {"COUNTIF(A1:C2,\">2\")&COUNTIF(A:A,2)&COUNTIF(B1:B2,\"sword\")&COUNTIF(A1:B2,\"<>3\")", "2113",
         "=COUNTIF(A1:C2,\">2\")&COUNTIF(A1:A1048576,2)&COUNTIF(B1:B2,\"sword\")&COUNTIF(A1:B2,\"<>3\")"},
        {"SUMIF(A1:A2,\">=2\")&\" \"&SUMIF(B1:B2,\"Shield\",C1:C2)&\" \"&SUMIF(B1:B2,\"<>x\",A1:A2)", "5 5 5", ""},
        {"SUMIF(A1:A2,2,D1:D2)", "#N/A", ""},
        {"LEN(REPT(\"剣\",32767))", "32767", ""},
        // Texts read as numbers as both spreadsheet programs read them; comparisons keep them texts.
        {"\"+5\"+\"1,000\"+\"50%\"+\" $5 \"+\"(5)\"+\"5-\"*2", "995.5", ""},
        {"VALUE(\"($1,000.5)\")&ABS(\"TRUE\")&\" \"&(\"2026-01-01\"+0)&\" \"&(\"12:30 PM\"*48)&\" \"&(\"25:00\"*1)",
         "-1000.51 46023 25 1.04166666666667", ""},
        {"VALUE(\"inf\")", "#VALUE!", ""},
        {"\"nan\"*1+\"infinity\"", "#VALUE!", ""},
        {"\"1,00\"+1", "#VALUE!", ""},
        {"\"(-5)\"+1", "#VALUE!", ""},
        {"\"5\"=5", "False", ""},
        {"1E+15&\"|\"&LEN(1E+15)&\"|\"&CONCATENATE(1E+15)", "1000000000000000|16|1000000000000000",
         "=1000000000000000&\"|\"&LEN(1000000000000000)&\"|\"&CONCATENATE(1000000000000000)"},
        // "<>" meets the empty cells past the filled rows; "5" meets the text "5"; an empty cell meets nothing.
        {"COUNTIF(A1:A20,\"<>5\")&COUNTIF(E1:E3,\"<>x\")&COUNTIF(A1:D2,D2)&COUNTIF(A1:C2,\"\")&COUNTIF(A1:C2,\"<>\")",
         "203006", ""},
        {"COUNTIF(F1:F2,\"5\")&COUNTIF(F1,\"=5\")&COUNTIF(F1,5)&COUNTIF(F1,\"<>5\")&SUMIF(A1:A2,\"<>x\",C1:C2)",
         "11005", ""},
        // A condition of an operator alone: ">" and ">=" meet every text but the empty one, "<" and "<=" nothing.
        {"COUNTIF(A1:F2,\">\")&COUNTIF(A1:F2,\">=\")&COUNTIF(A1:F2,\"<\")&COUNTIF(A1:F2,\"<=\")&SUMIF(B1:B2,\">\",A1:"
         "A2)",
         "33005", ""},
        // Cells to add of another size than the area are a wrong value, of one cell too.
        {"SUMIF(A1:B2,\"<5\",C1:C2)", "#VALUE!", ""},
        {"SUMIF(A1:A2,TRUE,C1)", "#VALUE!", ""},
        {"SUMIF(A1:A2,D1,C1)", "#N/A", ""},
        // INDEX's fourth argument is the number of its one area.
        {"INDEX(A1:B2,2,2,1)&INDEX(A1:B2,2,2,TRUE)&INDEX(A1:B2,2,1,\"1\")", "ShieldShield3", ""},
        {"INDEX(A1:B2,1,1,2)", "#REF!", ""},
        {"INDEX(A1:B2,1,1,1/0)", "#DIV/0!", ""},
        // Counts past the largest of 32 bits, of an empty text too; a text that stands for no number of days.
        {"REPT(\"\",1E+308)", "#VALUE!", "=REPT(\"\",1E+308)"},
        {"LEN(REPT(\"\",2147483647))&LEFT(\"ab\",1E+308)&MID(\"abc\",2,1E+308)&RIGHT(\"ab\",1E+308)", "0abbcab", ""},
        {"IFERROR(VLOOKUP(E1,D1:E2,1,FALSE),\"none\")&IFERROR(MATCH(E1,D1:D2,0),\"none\")", "nonenone", ""},
        {"DATE(1900,2,29)&\" \"&DATE(99,1,1)", "61 36161", ""},
        // An area in place of one value gives its cell in the formula's own row or column, here G2.
        {"ABS(A1:A2)&C1:C2&'other''s'!B1:B3", "35", ""},
        {"SUM(B$2:A1)&COUNTIF(A2:A1,\"<>x\")", "52", "=SUM(A1:B$2)&COUNTIF(A1:A2,\"<>x\")"},
        {"A5:A6", "#VALUE!", ""},
        {"A1:B1", "#VALUE!", ""},
        {"SUM(INDEX(A1:B2,1,2),1)&SUM(INDEX(A1:A2,2),1)", "14", ""},
        {"INDEX(A1:C2,0,1)&INDEX(A1:A2,0)", "33", ""},
        {"INDEX(A1:C2,2)", "#VALUE!", ""},
        // A flag compares as 1 or 0; a text that is no number among the numbers gives way to an error.
        {"(TRUE<>1)&(\"a\">TRUE)&(FALSE<0.5)&(DATE(1900,1,1)=TRUE)&(1<=TRUE)&(0=FALSE)&(E1=FALSE)",
         "TRUETRUETRUEFALSETRUEFALSETRUE", ""},
        {"SUM(\"abc\",D1)", "#N/A", ""},
        {"SUM(\"3\",1)&AVERAGE(\"abc\",1)", "#VALUE!", ""},
        {"AVERAGE(\"abc\",D1)", "#N/A", ""},
        {"SUM(TRUE,1)&MOD(7,1E-5)&MOD(1E+15,1E-5)&MOD(10,3.3)&MOD(1E+15,7)", "2000.1000000000000016",
         "=SUM(TRUE,1)&MOD(7,1E-05)&MOD(1000000000000000,1E-05)&MOD(10,3.3)&MOD(1000000000000000,7)"},
        {"MOD(-1E-20,1)", "#VALUE!", "=MOD(-1E-20,1)"},
        {"MOD(1E+15,3)&MOD(1E+15,-3)", "1-2", "=MOD(1000000000000000,3)&MOD(1000000000000000,-3)"},
        {"OR(1,\"5\",D1)", "#N/A", ""},
        {"SUM(IF(1,B1),1)&SUM(CHOOSE(2,1,B2),1)&VALUE(E1)&TEXT(VALUE(E1),\"0.0\")", "1100.0", ""},
        {"POWER(0.5,2000)", "#NUM!", ""},
        {"(-0.5)^1E+15", "#NUM!", "=(-0.5)^1000000000000000"},
        {"SUMIF(C1:C2,\"<3\",A1:A2)&(DATE(0,-1,0)<0)", "2TRUE", ""},
        {"LEFT(\"ab\",-0.5)&REPT(\"a\",-0.5)", "#VALUE!", ""},
        {"VLOOKUP(2,A1:B2,1E+15,FALSE)", "#VALUE!", "=VLOOKUP(2,A1:B2,1000000000000000,FALSE)"},
        {"T(1/0)", "#DIV/0!", ""},
        {"MID(1/0,0,2)&LEFT(D1,-1)", "#DIV/0!", ""},
        {"RIGHT(D1,-1)", "#N/A", ""},
        {"TEXT(\"abc\",\"0.00\")&TEXT(B1,\"yyyy\")", "abcSword", ""},
        {"AND(\"TRUE\")", "#VALUE!", ""},
        {"OR(A1:C1,\"x\")", "#VALUE!", ""},
        {"AND(MOD(7,1E-5)>=0,MOD(7,1E-5)<1E-5,MOD(1E+15,1E-5)>=0,MOD(1E+15,1E-5)<1E-5)&MOD(-7,3)&MOD(5.5,-1)",
         "TRUE2-0.5",
         "=AND(MOD(7,1E-05)>=0,MOD(7,1E-05)<1E-05,MOD(1000000000000000,1E-05)>=0,MOD(1000000000000000,1E-05)<1E-05)&"
         "MOD(-7,"
         "3)&MOD(5.5,-1)"},
        // An argument left empty is FALSE to AND and OR; VLOOKUP gives an empty cell's value as 0, which COUNT counts.
        {"AND(TRUE,)&OR(,)&AND(A1:C1,,TRUE)&COUNT(VLOOKUP(2,A1:E1,5,FALSE))", "FALSEFALSEFALSE1", ""},
        {"SUMIF(A1:A2,\">1\",)", "#VALUE!", ""},
        {"AND(IFERROR(1/0,B1),TRUE)&SUM(IFERROR(B1,0),1)&COUNT(IFERROR(E1,1))", "TRUE10", ""},
        // An area in parentheses is the area; an error where the area goes is the result.
        {"INDEX((A1:C2),2,2)&VLOOKUP(3,((A1:B2)),2,0)&COUNTIF((A1:C2),\">2\")&SUMIF(A1:A2,\">2\",(C1:C2))",
         "ShieldShield25", ""},
        {"COUNTIF(1/0,1)&MATCH(1,NA(),0)", "#DIV/0!", ""},
        {"TEXT(1234567890123456,\"#,##0.0\")", "1,234,567,890,123,456.0", ""},
        {"(\"É\"=\"é\")&EXACT(\"É\",\"é\")&(\"ÉPÉE\"<>\"épée\")", "TRUEFALSEFALSE", ""},
        {"DATE(1899,12,31)&\" \"&DATE(1800,1,1)&\" \"&DATE(999,1,1)", "0 -36523 364880", ""},
        // Times with parts of one digit, and hours of five; exponents past the range of numbers.
        {"(\"12:5\"+0)&\" \"&(\"0:0\"+0)&\" \"&(\"1:2:3.5\"*86400)&\" \"&(\"1:002\"*1440)&\" \"&(\"12345:30\"*48)",
         "0.503472222222222 0 3723.5 62 24691", ""},
        {"ISNUMBER(--\"1E+400\")&(--\"1e-400\")&ISNUMBER(\"-1E+999\"*1)&(\"1e-400\"=\"0\")", "TRUE0TRUEFALSE", ""},
        // Case folds as the second program folds it, where the two agree.
        {"(\"İ\"=\"i\")&(\"İ\"=\"I\")&(\"ς\"=\"Σ\")&(\"ﬀ\"=\"FF\")&(\"µ\"=\"μ\")&(\"ſ\"=\"S\")&(\"ẞ\"=\"ß\")&(\"Ꭰ\"="
         "\"ꭰ\")",
         "FALSEFALSETRUETRUETRUETRUETRUEFALSE", ""},
        // Texts in the order of both programs: a digraph as its two letters, an accent after the letter.
        {"(\"ǅ\"<\"TRUE\")&(\"ß\"<\"ǅ\")&(\"İ\"<=\"ǅ\")&(\"SS\">\"ǅ\")&(\"a\"<\"á\")&(\"ǆ\"<\"e\")&(\"Ꭰ\"<\"ꭰ\")&("
         "\"あ\"="
         "\"ア\")&(\"ж\"<\"я\")&(\"a-b\"<\"ab\")&(\"ß\"<\"st\")&(\"ǅ\"<=\"dž\")&(\"ǅ\">=\"dž\")",
         "TRUEFALSEFALSETRUETRUETRUEFALSEFALSETRUETRUETRUETRUETRUE", ""},
        // A final "Σ" is "ς" in lower case; an area in parentheses is an area to MIN too.
        {"LOWER(\"ΟΔΟΣ Σ\")&MIN((A1:B1))", "οδος σ2", ""},
        // A number shown with an exponent is a text that is not the cell's.
        {"EXACT(1E+21,\"1E+21\")&EXACT(1E-20,\"1E-20\")&\"|\"&1.5E+21&\"|\"&1E-5", "FALSEFALSE|1.5e+21|1e-05",
         "=EXACT(1E+21,\"1E+21\")&EXACT(1E-20,\"1E-20\")&\"|\"&1.5E+21&\"|\"&1E-05"},
        // A letter whose upper case is more than one letter, as both programs change it.
        {"UPPER(\"aﬀb\")&UPPER(\"ŉ\")&UPPER(\"ᾳ\")&LEN(UPPER(\"ﬃ\"))&UPPER(\"ǰ\")", "AFFBʼNΑΙ3J\u030C", ""},
        // A key that is an error is found nowhere; an error in another argument wins.
        {"VLOOKUP(ROUND(LEFT(A1<0.1,1),0),A1:B2,2,FALSE)&MATCH(1/0,A1:A2,0)&HLOOKUP(NA(),A1:B2,2,0)", "#N/A", ""},
        {"VLOOKUP(1/0,A1:B2,1/0,FALSE)", "#DIV/0!", ""},
    };
    for (const auto& [formula, shown, text] : cases) {
        SCOPED_TRACE(formula);
        const Expression parsed = parseFormula(formula, sheets, 0);
        EXPECT_EQ(shownValue(evaluate(parsed, SomeCells(), CellPlace{1, 6}), NumberFormats(), 0), shown);
        EXPECT_EQ(formulaText(parsed, sheets, 0), text.empty() ? "=" + std::string(formula) : std::string(text));
    }
    const struct {
        std::string formula, problem;
    } unread[] = {
        {"Total*2", "it uses the name Total, which the converter does not read"},
        {"SUM({1,2})", "it holds an array of constants"},
        {"[1]s!A1", "\"[1]s!A1\" cannot be read"},
        {"nowhere!A1", "it refers to sheet nowhere, which the workbook lacks"},
        {"(1+2", "a parenthesis is not closed"},
        {"SUM((A1:A3,B5))",
         "it takes the union of areas (a comma between them inside parentheses), which the converter does not "
         "calculate"},
        {"SUM(A1:A3 B2:B5)",
         "it takes the intersection of areas (a space between them), which the converter does not calculate"},
        {"(A1:B2 B1)",
         "it takes the intersection of areas (a space between them), which the converter does not calculate"},
        {"1 2", "\"2\" where the formula should end"},
        {"\"open", "a text is not closed"},
        {std::string(300, '(') + "1" + std::string(300, ')'), "it is nested too deep"},
        {"1" + std::string(600, '%'), "it is nested too deep"},
        {"SUM(" + repeated("1+", 200) + "1)" + repeated("+1", 100), "it is nested too deep"},
    };
    for (const auto& [formula, problem] : unread)
        EXPECT_THAT([&] { parseFormula(formula, sheets, 0); },
                    testing::ThrowsMessage<Incalculable>(testing::StrEq(std::string(problem))))
            << formula;
    EXPECT_THAT([&] { evaluate(parseFormula("TEXT(A1,\"yyyy-mm-dd\")", sheets, 0), SomeCells()); },
                testing::ThrowsMessage<Incalculable>(
                    testing::StrEq("TEXT is given the format \"yyyy-mm-dd\", of which it calculates none but digits")));
    // Where a sheet's answer depends on how it searches, the formula is not calculated.
    for (const char* searched : {"PROPER(B1)", "VLOOKUP(\"x\",B1:C2,2)", "MATCH(\"S*\",B1:B2,0)",
                                 "COUNTIF(B1:B2,\"S?ord\")", "COUNTIF(C1:C2,\"TRUE\")"})
        EXPECT_THROW(evaluate(parseFormula(searched, sheets, 0), SomeCells()), Incalculable) << searched;
    for (const char* arrayFormula : {"A1:A2", "INDEX(A1:C2,0,1)"})  // without the cell that the formula stands in
        EXPECT_THROW(evaluate(parseFormula(arrayFormula, sheets, 0), SomeCells()), Incalculable) << arrayFormula;
    const Value of1904 = evaluate(parseFormula("DATE(2027,3,1)", sheets, 0), CellsOf1904());
    EXPECT_EQ(numberText(std::get<double>(of1904), NumberShape::Date, DayCount::From1904), "2027-03-01");
    // A text of a day reads as the workbook counts its days, and DATE gives a year from 1000 on as it is.
    const Expression days =
        parseFormula("(\"2026-01-01\"+0)&\" \"&DATE(1899,12,31)&\" \"&VALUE(\"1904-01-02\")", sheets, 0);
    EXPECT_EQ(std::get<std::string>(evaluate(days, CellsOf1904())), "44561 -1461 1");
    EXPECT_EQ(std::get<std::string>(evaluate(days, SomeCells())), "46023 0 1463");
    const struct {
        std::string_view formula, problem;
    } refused[] = {
        {"ISERROR(REPT(\"ab\",16384))",
         "it makes a text of more than 32,767 characters, which no cell of the formats holds"},
        {"IFERROR(REPT(\"a\",32767)&\"b\",0)",
         "it makes a text of more than 32,767 characters, which no cell of the formats holds"},
        {"\"1/2/2026\"+0",
         "it reads the text \"1/2/2026\" as a number, which the spreadsheet programs read as a day by the "
         "language that they run in"},
        {"VALUE(\" Jan 1, 2026\")",
         "it reads the text \"Jan 1, 2026\" as a number, which the spreadsheet programs read as a "
         "day by the language that they run in"},
    };
    for (const auto& [formula, problem] : refused)
        EXPECT_THAT([&] { evaluate(parseFormula(formula, sheets, 0), SomeCells()); },
                    testing::ThrowsMessage<Incalculable>(testing::StrEq(std::string(problem))))
            << formula;
    EXPECT_EQ(shownValue(evaluate(parseFormula("\"market 5\"+0", sheets, 0), SomeCells()), NumberFormats(), 0),
              "#VALUE!");
    EXPECT_EQ(parseFormula("LOG10(1)", sheets, 0).kind, Expression::Kind::Function);  // not the cell LOG10
    EXPECT_EQ(formulaText(shifted(parseFormula("A1+$B2+C$3+'other''s'!D4", sheets, 0), 2, 1), sheets, 0),
              "=B3+$B4+D$3+'other''s'!E6");
}

TEST(NumberFormats, DateAndTimeCodesCountOnlyOutsideQuotesAndBrackets) {
    const struct {
        std::string_view code;
        double value;
        std::string_view shown;
    } cases[] = {
        {"yyyy\\-mm\\-dd", 46385, "2026-12-29"},
        {"d-mmm-yy", 61, "1900-03-01"},
        {"DD/MM/YYYY", 60, "1900-02-29"},  // the day that the 1900 count has and the calendar lacks
        {"mmm", 59, "1900-02-28"},
        {"[h]:mm:ss", 0.5, "12:00:00"},
        {"[h]:mm:ss", 1.5, "36:00:00"},
        {"[mm]:ss", 2 + 1.0 / 86400, "48:00:01"},
        {"h:mm AM/PM", 0.5208333333333334, "12:30:00"},
        {"mm:ss", 0.999999999, "00:00:00"},
        {"yyyy-mm-dd hh:mm;@", 46385.999999999, "2026-12-30 00:00:00"},
        {"[$-411]ggge\"年\"m\"月\"d\"日\"", 46385, "2026-12-29"},
        {"\"day\" 0.00", 0.75, "0.75"},
        {"[Red]0.00;[Blue]-0.00", 0.1 * 3, "0.3"},
        {"\\d0", 12345678901, "12345678901"},
        {"General", 1.0 / 3, "0.333333333333333"},
        {"0", 999999999999999.9, "1000000000000000"},
        {"0", 1234567890123456, "1234567890123456"},  // a whole number keeps every digit that it holds
        {"0", -12345678901234568.0, "-12345678901234568"},
        {"0", 1e21, "1E+21"},
        {"0%", 0.25, "0.25"},
        {"yyyy-mm-dd", -1, "-1"},
        {"General", std::numeric_limits<double>::infinity(), "#NUM!"},  // past the formats' range
        {R"("TRUE";"TRUE";"FALSE")", 1, "True"},                        // the office suite's flags
        {R"("TRUE";"TRUE";"FALSE")", 0, "False"},
    };
    for (const auto& [code, value, shown] : cases) EXPECT_EQ(numberText(value, shapeOfFormatCode(code)), shown) << code;
    EXPECT_EQ(numberText(0, NumberShape::Date, DayCount::From1904), "1904-01-01");
    // The office suite's count differs before 1 March 1900 only.
    EXPECT_EQ(numberText(14, NumberShape::Date, DayCount::From1899), "1900-01-13");
    EXPECT_EQ(numberText(60, NumberShape::Date, DayCount::From1899), "1900-02-28");
    EXPECT_EQ(numberText(61, NumberShape::Date, DayCount::From1899), "1900-03-01");
    EXPECT_EQ(shapeOfBuiltInFormat(14), NumberShape::Date);
    EXPECT_EQ(shapeOfBuiltInFormat(22), NumberShape::DateTime);
    EXPECT_EQ(shapeOfBuiltInFormat(46), NumberShape::ElapsedTime);
    EXPECT_EQ(shapeOfBuiltInFormat(47), NumberShape::Time);
    EXPECT_EQ(shapeOfBuiltInFormat(44), NumberShape::Number);
}
