#include <benchmark/benchmark.h>

#include "bench/peak_memory.h"
#include "engine/core/format.h"
#include "engine/platform/files.h"

namespace {

/// The converter on a workbook of 50,000 rows by 30 columns, beside a script that converts it with openpyxl's
/// read-only reader. The converter must peak lower than the script.
void largeWorkbook(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        try {
            const engine::TemporaryFolder folder;
            const std::filesystem::path root = folder.path(), workbook = root / "input/large.xlsx";
            const std::string script = std::filesystem::absolute("bench/large_workbook.py").string();
            std::filesystem::create_directories(root / "input");
            std::filesystem::create_directories(root / "script");
            runChild({"/usr/bin/python3", script, "write", workbook.string()});
            engine::writeFile(root / "tables.json", fmt::format(R"({{"input": "{}", "output": "{}"}})",
                                                                (root / "input").string(), (root / "output").string()));
            const std::string tool =
                std::filesystem::read_symlink("/proc/self/exe").replace_filename("zorvek-tables").string();
            const ChildRun converter = runChild({tool, (root / "tables.json").string()});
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

}  // namespace
