#include "tests/support/game/random_play.h"
#include "tests/support/game/random_player.h"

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

namespace {

TEST_F(GameTest, TheRandomPlayerStopsAtAGuardedErrorAndNamesItsSeed) {
    logIn();
    ui.expectError("thrown on purpose");
    support::RandomPlayer player(ui, 77);
    player.play(20);
    Engine::current().post([] { guard("a test", [] { throw std::runtime_error("thrown on purpose"); }); });
    try {
        player.act();
        ADD_FAILURE() << "the error went unnoticed";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("logged error: a test: thrown on purpose"));
        EXPECT_THAT(error.what(), testing::HasSubstr("seed 77, 21 actions"));
    }
}

}  // namespace
