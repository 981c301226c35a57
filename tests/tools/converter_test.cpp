#include "tests/tools/workshop.h"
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
                  R"("decimal":"0.3","id":"1.234567890123456E+15","date":"1900-01-01","time":"23:59:59",)"
                  R"("moment":"1904-01-01 00:00:00","flags":"False","decimal":"1E-07","id":"-7"})");
    }
    // These libraries save formulas without their results.
    for (const std::string workbook : {"data.xls", "data.xlsx"})
        for (const std::string formula : {"1/3", "SUM(1, 2)"}) {
            SCOPED_TRACE(workbook + " " + formula);
            shell("rm -rf input output");
            writeWorkbook(workbook, fmt::format(R"({{"s": [[], ["export_all", "export_all"], ["a", "b"],
                                                       ["x", "y"], ["z", {{"formula": "{}"}}]]}})",
                                                formula));
            EXPECT_EQ(runTool("tables.json"), 1);
            EXPECT_THAT(output,
                        HasSubstr(workbook + " cannot be converted: sheet s, cell B5: its formula was saved without "
                                             "its result"));
            EXPECT_FALSE(exists(root / "output/client/s.json"));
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
    writeWorkbook("old.xls", GameData);
    shell("mv input/old.xls input/old.xlsx");
    EXPECT_EQ(runTool("tables.json"), 1);
    EXPECT_THAT(output, HasSubstr("old.xlsx cannot be converted: it is encrypted with a password, or it is an .xls"));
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

TEST(SheetConvention, TheTableVariantDropsEmptyAndDraftColumns) {
    const Table table{{"id", "unused", "~note", "name"}, {{1, nullptr, "x", "a"}, {2.5, nullptr, "y", nullptr}}};
    EXPECT_EQ(WorkbookToJsonConverter::GetSpreadSheetJson({{"t", table}}, "t"),
              R"([{"id":1,"name":"a"},{"id":2.5,"name":null}])");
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
        {"0", 999999999999999.9, "1E+15"},
        {"0", 1234567890123456, "1.234567890123456E+15"},  // a whole number keeps every digit that it holds
        {"0", -12345678901234568.0, "-1.2345678901234568E+16"},
        {"0%", 0.25, "0.25"},
        {"yyyy-mm-dd", -1, "-1"},
    };
    for (const auto& [code, value, shown] : cases)
        EXPECT_EQ(numberText(value, shapeOfFormatCode(code), false), shown) << code;
    EXPECT_EQ(numberText(0, NumberShape::Date, true), "1904-01-01");
    EXPECT_EQ(shapeOfBuiltInFormat(14), NumberShape::Date);
    EXPECT_EQ(shapeOfBuiltInFormat(22), NumberShape::DateTime);
    EXPECT_EQ(shapeOfBuiltInFormat(46), NumberShape::ElapsedTime);
    EXPECT_EQ(shapeOfBuiltInFormat(47), NumberShape::Time);
    EXPECT_EQ(shapeOfBuiltInFormat(44), NumberShape::Number);
}
