/*
 * Runs the registered benchmarks and prints their results as plain lines, or acts as the child
 * process whose peak memory another run measures. The exit code carries the outcome: 0 for
 * success, 1 for a failure or when nothing ran, 2 for bad arguments.
 */
#include <benchmark/benchmark.h>

#include "bench/peak_memory.h"
#include "engine/core/log.h"

namespace {

/// Prints `name value unit` lines: a benchmark's time, or instead its counters, which are keyed "name unit".
class LineReporter : public benchmark::BenchmarkReporter {
public:
    bool failed = false;

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) report(run);
        std::fflush(stdout);
    }

private:
    void report(const Run& run) {
        std::string name = run.run_name.function_name;
        // Empty parts are skipped, so a run may be called just "sprites", or "labels.hidden:10000"
        // with its argument.
        for (const std::string& detail : {run.run_name.args, run.aggregate_name}) {
            if (!detail.empty()) name += "." + detail;
        }
        if (run.error_occurred) {
            failed = true;
            fmt::print(stderr, "{} failed: {}\n", name, run.error_message);
            return;
        }
        if (run.counters.empty()) {
            fmt::print("{} {:.3f} {}\n", name, run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit));
        }
        for (const auto& [key, counter] : run.counters) {
            // Splits at the first space: "frame ms" of sprites prints as "sprites.frame", the
            // value, then "ms". A key without a space is kept whole and counted in "count".
            const std::size_t gap = key.find(' ');
            fmt::print("{}.{} {:.3f} {}\n", name, key.substr(0, gap), counter.value,
                       gap == std::string::npos ? "count" : key.substr(gap + 1));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Must come before the library sees the arguments, which would reject this flag as
    // unrecognized.
    if (argc == 3 && std::string_view(argv[1]) == "--peak-of") {
        engine::setConsoleLogLevel(engine::LogLevel::Error);
        return runPeakMemoryChild(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    engine::setConsoleLogLevel(engine::LogLevel::Error);
    LineReporter reporter;
    const bool ran = benchmark::RunSpecifiedBenchmarks(&reporter) > 0;
    benchmark::Shutdown();
    return ran && !reporter.failed ? 0 : 1;
}
