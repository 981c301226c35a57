#pragma once

#include "tests/support/game/game_fixture.h"

namespace support {

/// What a long random play found.
struct RandomPlayOutcome {
    /// Why the play stopped early, with the seed and the latest actions; empty when it ran to its end.
    std::string failure;
    /// Lines in which the client after play differs from a fresh login, with and without a reason.
    std::vector<std::string> intended, unintended;
    /// How many actions of each kind were taken.
    std::string tally;
    int actions = 0;
    double seconds = 0;
};

/// A rich player with six heroes in both line-ups, so that most buttons have something to do, played at random and
/// then compared with a restart on the same profile.
class RandomPlay : public GameTest {
protected:
    RandomPlay();
    RandomPlayOutcome playAndCompare(int actions, uint64_t seed);
    /// Logs in and follows, frame by frame, what the client has not yet been told that it paid or was paid.
    void logInAndWatch();
    /// Compares the client's holdings, stats and power with a restart's, sorting each difference as meant or not.
    void compareWithAFreshLogin(RandomPlayOutcome& outcome);
};

}  // namespace support
