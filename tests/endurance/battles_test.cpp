#include "engine/platform/files.h"
#include "tests/support/game/battle_series.h"
#include "tests/support/game/game_fixture.h"
#include "tests/support/game/veteran.h"
#include "tests/support/sanitizers.h"
#include "ui/dev_overlay.h"

namespace {

using support::LiveTally;
using testing::IsEmpty;

constexpr bool Sanitized = support::underSanitizers;

struct BattleSeries : GameTest {
    BattleSeries() {
        support::makeVeteran(server, userId, 20);
        support::fillBag(server, userId);
        logIn();
        // As the setting "developer_overlay" has it. Its log window keeps the latest lines in memory.
        qel::ForDevManager::switchOn();
    }
};

}  // namespace

// The short form of the bench's thousand battles.
TEST_F(BattleSeries, BattleAfterBattleAtHomeLeavesNothingBehind) {
    // The sanitizers make a battle some twenty times slower.
    constexpr int Settled = Sanitized ? 10 : 40, Battles = Sanitized ? 40 : 240;
    support::LogMeter log(profileFolder() / "logs");
    LiveTally settled;
    const int results = support::fightBattles(ui, server, Battles, [&](int fought) {
        forgetLog();
        if (fought == Settled) settled = LiveTally::now();
    });
    const LiveTally last = LiveTally::now();
    EXPECT_EQ(results, Battles);
    ASSERT_TRUE(findComponent<qel::ForDevManager>());

    // The counted objects come and go with each battle.
    LiveTally counted = last;
    counted.residentBytes = settled.residentBytes;
    counted.heapBytes = settled.heapBytes;
    EXPECT_THAT(support::growthBeyond(settled, counted, 0.02), IsEmpty());
    // The sanitizer holds freed memory back, and so grows whatever the client does.
    if (!Sanitized) EXPECT_THAT(support::growthBeyond(settled, last, 0.05), IsEmpty());

    // Far more is written than the files keep.
    if (!Sanitized) EXPECT_GT(log.bytesHeard(), 2 * support::LogLimitBytes);
    EXPECT_LE(log.bytesOnDisk(), support::LogLimitBytes);
}
