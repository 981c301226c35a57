#include <benchmark/benchmark.h>

#include "tests/support/game/random_play.h"

namespace {

class Play : public support::RandomPlay {
public:
    using RandomPlay::playAndCompare;
    void TestBody() override {}
};

/// 100,000 random taps, drags, texts and waits over every screen. No error may be logged, home must always be
/// reachable again, and the client must then hold what a fresh login shows, but for the differences that are meant.
void randomTaps(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        const support::RandomPlayOutcome outcome = Play().playAndCompare(100'000, 20250115);
        for (const std::string& difference : outcome.intended) fmt::print(stderr, "intended: {}\n", difference);
        for (const std::string& difference : outcome.unintended) fmt::print(stderr, "differs: {}\n", difference);
        state.counters["actions count"] = outcome.actions;
        state.counters["actionsPerSecond 1/s"] = outcome.actions / outcome.seconds;
        state.counters["intendedDifferences count"] = double(outcome.intended.size());
        state.counters["unintendedDifferences count"] = double(outcome.unintended.size());
        if (!outcome.failure.empty()) {
            state.SkipWithError(outcome.failure.c_str());
        } else if (!outcome.unintended.empty()) {
            state.SkipWithError("the client differs from a fresh login");
        }
    }
}
BENCHMARK(randomTaps)->Iterations(1);

}  // namespace
