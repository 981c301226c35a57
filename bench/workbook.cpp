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

/// The converter on a workbook of 50,000 rows by 30 columns, beside a script that converts it with openpyxl's
/// read-only reader. The converter must peak lower than the script.
void largeWorkbook(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        try {
            const engine::TemporaryFolder folder;
            const std::filesystem::path root = folder.path(), workbook = root / "input/large.xlsx";
            writeLargeWorkbook(workbook, 50'000);
            std::filesystem::create_directories(root / "script");
            const ChildRun converter = convertFolder(root, "input");
            const std::string script = std::filesystem::absolute("bench/large_workbook.py").string();
            const ChildRun python =
                runChild({"/usr/bin/python3", script, "read", workbook.string(), (root / "script").string()});
            state.counters["converter s"] = converter.seconds;
            state.counters["converter_peak MiB"] = converter.peakMiB;
            state.counters["script s"] = python.seconds;
            state.counters["script_peak MiB"] = python.peakMiB;
            if (converter.peakMiB >= python.peakMiB)
                state.SkipWithError(fmt::format("the converter peaks at {:.0f} MiB, the script at {:.0f}",
                                                converter.peakMiB, python.peakMiB)
                                        .c_str());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    }
}
BENCHMARK(largeWorkbook)->Iterations(1);

/// The converter on an .xls as large as the format takes (65,536 rows, three of them headings) and on the same rows as
/// .xlsx. The .xls must peak no higher than the .xlsx.
void largeXlsWorkbook(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        try {
            const engine::TemporaryFolder folder;
            const std::filesystem::path root = folder.path();
            writeLargeWorkbook(root / "xls/large.xls", 65'533);
            writeLargeWorkbook(root / "xlsx/large.xlsx", 65'533);
            const ChildRun xls = convertFolder(root, "xls"), xlsx = convertFolder(root, "xlsx");
            state.counters["xls s"] = xls.seconds;
            state.counters["xls_peak MiB"] = xls.peakMiB;
            state.counters["xlsx s"] = xlsx.seconds;
            state.counters["xlsx_peak MiB"] = xlsx.peakMiB;
            if (engine::readFile(root / "xls-tables/client/large.json") !=
                engine::readFile(root / "xlsx-tables/client/large.json"))
                state.SkipWithError("the .xls and the .xlsx give different tables");
            else if (xls.peakMiB > xlsx.peakMiB)
                state.SkipWithError(
                    fmt::format("the .xls peaks at {:.0f} MiB, the .xlsx at {:.0f}", xls.peakMiB, xlsx.peakMiB)
                        .c_str());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    }
}
BENCHMARK(largeXlsWorkbook)->Iterations(1);

}  // namespace
