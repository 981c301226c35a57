#include <benchmark/benchmark.h>

#include "engine/core/strings.h"
#include "tests/support/game/client_kills.h"

namespace {

/// The real program killed a hundred times at seeded random moments of its start: each next start must reach home with
/// the same account. `scripts/test -L endurance` does ten.
void clientKills(benchmark::State& state) {
    if (const std::string missing = support::killClientUnavailable(); !missing.empty()) {
        return state.SkipWithError(missing.c_str());
    }
    for ([[maybe_unused]] const auto iteration : state) {
        const support::KillReport report = support::killClient(100, 2026);
        fmt::print(stderr, "{}\n", support::summaryOf(report));
        if (!report.faults.empty()) return state.SkipWithError(engine::join(report.faults, "\n\n").c_str());
        state.counters["kills count"] = report.kills;
        state.counters["recoveries count"] = report.recoveries;
        state.counters["slowestRecovery s"] = report.slowestRecovery;
    }
}
BENCHMARK(clientKills)->Iterations(1);

}  // namespace
