#include <gtest/gtest.h>

#include <iostream>

#include "tests/support/game/client_kills.h"

namespace {

/// The real program, killed at ten moments of its start; `scripts/bench` kills it a hundred times.
TEST(ClientKills, EachStartAfterAKillReachesHomeWithTheSameAccount) {
    if (const std::string missing = support::killClientUnavailable(); !missing.empty()) GTEST_SKIP() << missing;
    constexpr int Kills = 10;
    const support::KillReport report = support::killClient(Kills, 21);
    for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
    std::cout << support::summaryOf(report) << "\n";
    EXPECT_EQ(report.kills, Kills);
    EXPECT_EQ(report.recoveries, Kills);
}

}  // namespace
