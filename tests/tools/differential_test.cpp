// Thousands of generated formulas against what both spreadsheet programs gave them: where the two agree, the converter
// gives the same or refuses in a case that docs/tables.md names; where they differ, either answer passes.
// tests/tools/workbooks/make_differential.sh remakes the programs' results; this test needs neither program.
#include <charconv>
#include <cmath>
#include <map>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "tests/tools/workshop.h"
#include "tools/converter/formula.h"
#include "tools/converter/sheet_reader.h"

using namespace WorkbookToJson;

namespace {

const std::vector<std::string> SheetNames{"~d", "~e", "~s", "f"};
constexpr size_t FormulaSheet = 3;

/// What the converter may say of a formula that it does not calculate: the cases that docs/tables.md names.
constexpr std::string_view DocumentedRefusals[] = {
    "looks up a text with wildcards",
    "looks up the nearest value in cells that are not sorted",
    "which the converter does not calculate",     // a condition with wildcards or the text of a flag
    "of which it calculates none but digits",     // TEXT with a format of dates or texts
    "as a day by the language that they run in",  // "1/2/2026", "Jan 1, 2026"
    "a text of more than 32,767 characters",
};

/// A result as the fixture holds it: a number, a text, a flag, or {"e": code} for an error.
Value fixtureValue(const engine::Json& json) {
    if (json.isBool()) return json.asBool();
    if (json.isNumber()) return json.asDouble();
    if (json.isString()) return json.asString();
    return FormulaError{json["e"].asString()};
}

/// "C12" as row 11, column 2.
std::pair<uint32_t, uint32_t> placeOf(std::string_view name) {
    const size_t digits = name.find_first_of("0123456789");
    uint32_t column = 0, row = 0;
    for (const char letter : name.substr(0, digits)) column = column * 26 + uint32_t(letter - 'A' + 1);
    std::from_chars(name.data() + digits, name.data() + name.size(), row);
    return {row - 1, column - 1};
}

/// The data sheets as both programs read them.
class FixtureCells : public CellValues {
public:
    explicit FixtureCells(const engine::Json& data) : m_extents(SheetNames.size()) {
        for (size_t sheet = 0; sheet < SheetNames.size(); ++sheet)
            for (const auto& [name, value] : data[SheetNames[sheet]].members()) {
                if (value.asString("x").empty()) continue;  // an empty text written in is an empty cell
                const auto [row, column] = placeOf(name);
                m_cells[{sheet, row, column}] = fixtureValue(value);
                m_extents[sheet].first = std::max(m_extents[sheet].first, row + 1);
                m_extents[sheet].second = std::max(m_extents[sheet].second, column + 1);
            }
    }
    Value value(size_t sheet, uint32_t row, uint32_t column) const override {
        const auto found = m_cells.find({sheet, row, column});
        return found == m_cells.end() ? Value() : found->second;
    }
    Area clip(const Area& area) const override {
        Area inside = area;
        const auto [rows, columns] = m_extents.at(area.sheet);
        inside.bottom = std::min(area.bottom, rows - 1);
        inside.right = std::min(area.right, columns - 1);
        return inside;
    }

private:
    std::map<std::tuple<size_t, uint32_t, uint32_t>, Value> m_cells;
    std::vector<std::pair<uint32_t, uint32_t>> m_extents;
};

/// Numbers agree to the 15 digits that a sheet shows; texts, flags and errors exactly.
bool sameResult(const Value& left, const Value& right) {
    const auto* a = std::get_if<double>(&left);
    const auto* b = std::get_if<double>(&right);
    if (!a || !b) return left == right;
    return *a == *b || std::abs(*a - *b) <= 1e-14 * std::max(std::abs(*a), std::abs(*b));
}

/// The converter's text of a cell against a result: a number is read back from its text.
bool showsResult(std::string_view shown, const Value& result) {
    if (const auto* number = std::get_if<double>(&result)) {
        double read = 0;
        const auto [end, problem] = std::from_chars(shown.data(), shown.data() + shown.size(), read);
        return problem == std::errc() && end == shown.data() + shown.size() &&
               (read == *number || std::abs(read - *number) <= 1e-13 * std::abs(*number));
    }
    return shown == shownValue(result, NumberFormats(), 0);
}

struct Case {
    uint32_t row;
    std::string formula, function;
    bool inXls;
    Value suite, second;
    std::optional<std::string> refused;  // what the converter says where it does not calculate the formula
};

struct Figures {
    int agree = 0, refused = 0, differ = 0;
};

struct Differential : Workshop {
    engine::Json fixture = engine::Json::parse(engine::readFile("tests/tools/workbooks/differential.json").value());
    std::vector<Case> cases;

    Differential() {
        const FixtureCells cells(fixture["data"]);
        for (const engine::Json& item : fixture["cases"].items()) {
            Case made{uint32_t(item[0].asInt()), item[1].asString(),    item[2].asString(),
                      item[3].asBool(),          fixtureValue(item[4]), fixtureValue(item[5])};
            try {
                evaluate(parseFormula(made.formula, SheetNames, FormulaSheet), cells, CellPlace{made.row - 1, 1});
            } catch (const Incalculable& refusal) {
                made.refused = refusal.what();
            }
            cases.push_back(std::move(made));
        }
    }

    /// Every case's formula but the refused ones, each in its row of sheet f, as both formats save it unresolved.
    void writeWorkbooks() {
        std::vector<std::string> refused;
        for (const Case& each : cases)
            if (each.refused) refused.push_back(engine::toText(each.row));
        const auto writer = std::filesystem::absolute("tests/tools/workbooks/make_differential.py");
        ASSERT_EQ(shell(fmt::format("/usr/bin/python3 '{}' . --seed {} --without '{}'", writer.string(),
                                    fixture["seed"].asLong(), engine::join(refused, ","))),
                  0)
            << output;
    }
};

}  // namespace

TEST_F(Differential, WhereBothProgramsAgreeTheConverterAgreesOrRefusesInADocumentedCase) {
    ASSERT_GT(cases.size(), 5000u);
    writeWorkbooks();
    std::map<std::string, Figures> figures;
    for (const Case& each : cases) {
        Figures& counted = figures[each.function];
        if (!sameResult(each.suite, each.second)) {
            ++counted.differ;
        } else if (each.refused) {
            ++counted.refused;
            EXPECT_TRUE(std::ranges::any_of(
                DocumentedRefusals,
                [&](std::string_view said) { return each.refused->find(said) != std::string::npos; }))
                << "=" << each.formula << " is refused: " << *each.refused;
        } else {
            ++counted.agree;
        }
    }
    for (const std::string format : {"xlsx", "xls"}) {
        SCOPED_TRACE(format);
        SheetReader reader = format == "xls" ? SheetReader::openXls(root / "differential.xls")
                                             : SheetReader::openXlsx(root / "differential.xlsx");
        while (reader.sheet().name != "f") ASSERT_TRUE(reader.nextSheet());
        int differing = 0;
        for (const Case& each : cases) {
            if (each.refused || !sameResult(each.suite, each.second) || (format == "xls" && !each.inXls)) continue;
            const std::string_view shown = reader.sheet().cell(each.row - 1, 1);
            if (!showsResult(shown, each.suite) && ++differing <= 40)
                ADD_FAILURE() << "row " << each.row << ": =" << each.formula << " shows " << shown
                              << " where both show " << shownValue(each.suite, NumberFormats(), 0);
        }
        EXPECT_EQ(differing, 0);
    }
    std::string table = "function: agree refused differ\n";
    for (const auto& [function, counted] : figures)
        table += fmt::format("{}: {} {} {}\n", function, counted.agree, counted.refused, counted.differ);
    std::cout << table;
}
