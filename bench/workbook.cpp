#include <benchmark/benchmark.h>

#include "bench/peak_memory.h"
#include "engine/core/format.h"
#include "engine/platform/files.h"

namespace {

/// Writes a workbook of `rows` data rows with the script, in the format that its name says.
void writeLargeWorkbook(const std::filesystem::path& workbook, int rows) {
    const std::string script = std::filesystem::absolute("bench/large_workbook.py").string();
    std::filesystem::create_directories(workbook.parent_path());
    runChild({"/usr/bin/python3", script, "write", workbook.string(), std::to_string(rows)});
}

/// The converter on the workbooks of one folder, into another.
ChildRun convertFolder(const std::filesystem::path& root, const std::string& input) {
    const std::string tables = (root / (input + ".json")).string();
    engine::writeFile(tables, fmt::format(R"({{"input": "{}", "output": "{}"}})", (root / input).string(),
                                          (root / (input + "-tables")).string()));
    const std::string tool = std::filesystem::read_symlink("/proc/self/exe").replace_filename("zorvek-tables").string();
    return runChild({tool, tables});
}

/// The script's conversion of an .xlsx into `output`.
ChildRun runScript(const std::filesystem::path& workbook, const std::filesystem::path& output) {
    const std::string script = std::filesystem::absolute("bench/large_workbook.py").string();
    std::filesystem::create_directories(output);
    return runChild({"/usr/bin/python3", script, "read", workbook.string(), output.string()});
}

std::string peakAboveScript(std::string_view what, const ChildRun& converter, const ChildRun& script) {
    if (converter.peakMiB < script.peakMiB) return {};
    return fmt::format("{} peaks at {:.0f} MiB, the script at {:.0f}", what, converter.peakMiB, script.peakMiB);
}

/// The converter on a workbook of 50,000 rows by 30 columns, beside a script that converts it with openpyxl's
/// read-only reader. The converter must peak lower than the script.
void largeWorkbook(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        try {
            const engine::TemporaryFolder folder;
            const std::filesystem::path root = folder.path(), workbook = root / "input/large.xlsx";
            writeLargeWorkbook(workbook, 50'000);
            const ChildRun converter = convertFolder(root, "input"), python = runScript(workbook, root / "script");
            state.counters["converter s"] = converter.seconds;
            state.counters["converter_peak MiB"] = converter.peakMiB;
            state.counters["script s"] = python.seconds;
            state.counters["script_peak MiB"] = python.peakMiB;
            if (const std::string above = peakAboveScript("the converter", converter, python); !above.empty())
                state.SkipWithError(above.c_str());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    }
}
BENCHMARK(largeWorkbook)->Iterations(1);

/// The converter on an .xls as large as the format takes (65,536 rows, three of them headings), on the same rows as
/// .xlsx, and the script on that .xlsx. The .xls must give the same tables and peak lower than the script.
void largeXlsWorkbook(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        try {
            const engine::TemporaryFolder folder;
            const std::filesystem::path root = folder.path();
            writeLargeWorkbook(root / "xls/large.xls", 65'533);
            writeLargeWorkbook(root / "xlsx/large.xlsx", 65'533);
            const ChildRun xls = convertFolder(root, "xls"), xlsx = convertFolder(root, "xlsx");
            const ChildRun python = runScript(root / "xlsx/large.xlsx", root / "script");
            state.counters["xls s"] = xls.seconds;
            state.counters["xls_peak MiB"] = xls.peakMiB;
            state.counters["xlsx s"] = xlsx.seconds;
            state.counters["xlsx_peak MiB"] = xlsx.peakMiB;
            state.counters["script s"] = python.seconds;
            state.counters["script_peak MiB"] = python.peakMiB;
            const std::string above = peakAboveScript("the .xls", xls, python);
            if (engine::readFile(root / "xls-tables/client/large.json") !=
                engine::readFile(root / "xlsx-tables/client/large.json"))
                state.SkipWithError("the .xls and the .xlsx give different tables");
            else if (!above.empty())
                state.SkipWithError(above.c_str());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    }
}
BENCHMARK(largeXlsWorkbook)->Iterations(1);

}  // namespace
