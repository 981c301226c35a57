#include "tests/support/game/random_play.h"

namespace {

int64_t fromEnvironment(const char* name, int64_t otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::stoll(value) : otherwise;
}

using RandomTaps = support::RandomPlay;

/// ZORVEK_RANDOM_ACTIONS and ZORVEK_RANDOM_SEED replay another run; `scripts/bench` plays 100,000 actions.
TEST_F(RandomTaps, HoldAndAgreeWithAFreshLogin) {
    const support::RandomPlayOutcome outcome = playAndCompare(
        int(fromEnvironment("ZORVEK_RANDOM_ACTIONS", 3000)), uint64_t(fromEnvironment("ZORVEK_RANDOM_SEED", 20250115)));
    EXPECT_EQ(outcome.failure, "");
    std::cout << outcome.tally << '\n';
    for (const std::string& difference : outcome.intended) std::cout << "intended: " << difference << '\n';
    for (const std::string& difference : outcome.unintended)
        ADD_FAILURE() << "after play, a fresh login differs in " << difference;
}

}  // namespace
