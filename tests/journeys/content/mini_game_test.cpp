/*
 * Plays a card game that runs while the startup download is still going on, and checks its score,
 * its clock and when it may open and close. The fixture delays a bundle to leave time for play,
 * and moves the game on by engine time, without settling. A test calls open() before start() and
 * turn(), because those work on the game that open() stores.
 */
#include "content/mini_game.h"

#include "engine/widgets/text.h"
#include "tests/journeys/content/update_fixture.h"

namespace {

using support::Driver;

/// The first stage lasts 30 seconds; a pair gives 100 points, and a miss costs 20 points and 2 seconds.
struct CardGame : UpdateTest {
    void SetUp() override { profile.consent = false; }

    /// With a download that takes a few real seconds.
    void open() {
        publishNew("data", 1, 6'000'000);
        injectFault(bundlePath("data"), "delay", {{"ms", 3000}});
        launch();
        acceptDownload();
        ui.waitUntil("the game", [] { return Driver::shows("On_Click_Start_Btn"); });
        game = Driver::shown<MiniGameMain>();
        ui.step(2);
    }
    void finishDownload() {
        ui.waitUntil("the download", [] { return LoadingScene::inst()->BundleDownload_Done(); });
    }

    /// Unlike the driver, this does not wait for the download.
    static void pass(double seconds) { Engine::current().runFor(seconds); }
    void start(const char* button = "On_Click_Start_Btn") {
        ui.tapWithoutSettling(button);
        pass(0.1);
        ui.check("preview");
        // A tenth of a second after the tap the cards are on view but locked; the 5.2 seconds that
        // follow bring the round to its first second of play.
        EXPECT_FALSE(Driver::canTap(game->m_Card_List[0]));
        pass(5.2);
    }
    Ref<MiniGameCard> card(int face, int which) const {
        // Filters a copy, so the game's own list keeps its cards. A pair shares one ID, and which
        // picks between the two.
        auto cards = game->m_Card_List;
        std::erase_if(cards, [&](const auto& one) { return one->ID != face; });
        return cards.at(size_t(which));
    }
    void turn(int face, int which) {
        ui.tapWithoutSettling(card(face, which));
        pass(0.25);
    }
    std::string score() const { return game->ScoreTxt->text(); }
    int secondsLeft() const { return parseInt(game->RemainTime->text()); }

    Ref<MiniGameMain> game;
};

TEST_F(CardGame, IsPlayedDuringTheDownloadAndClosesOnlyAfterIt) {
    open();
    ui.check("intro");
    ui.tapWithoutSettling("On_Close_Btn");
    ASSERT_TRUE(Driver::shows("MiniGameUI") && Driver::shows("1 / 1"));
    start();
    EXPECT_EQ(secondsLeft(), 29);

    turn(0, 0);
    turn(1, 0);
    // Two different faces are a miss: 0 - 20 points, and 29 - 2 leaves 27 seconds at the most.
    EXPECT_EQ(score(), "-20");
    EXPECT_LE(secondsLeft(), 27);
    pass(0.25);
    for (int face = 0; face < 6; ++face) {
        turn(face, 0);
        // The second tap on the same card must count neither as a pair nor as a miss; the exact
        // total below would show either.
        turn(face, 0);
        turn(face, 1);
        if (face == 2) ui.check("playing");
    }
    // Six pairs after one miss: 6 * 100 - 20.
    EXPECT_EQ(score(), "580");
    ui.check("cleared");
    start("On_Click_ClearBtn");
    EXPECT_EQ(score(), "0");
    EXPECT_EQ(secondsLeft(), 29);

    finishDownload();
    ui.settle();
    EXPECT_FALSE(Driver::shows("RightPopup"));
    ui.tap("On_Close_Btn");
    EXPECT_FALSE(game);
    ui.waitFor("RightPopup");
}

TEST_F(CardGame, RunningOutOfTimeStopsTheClockAndLeavesNoCardWaiting) {
    open();
    start();
    turn(0, 0);
    // Longer than the whole stage, with one card still turned up.
    pass(35);
    ui.check("game over");
    EXPECT_EQ(secondsLeft(), 0);
    ui.tapWithoutSettling("On_Click_GameOverBtn");

    start();
    turn(1, 0);
    turn(1, 1);
    // Exactly one pair. A card left over from the lost round would have met the first one turned
    // here and cost points.
    EXPECT_EQ(score(), "100");
}

TEST_F(CardGame, OpensAsSoonAsItsOwnBundleHasArrived) {
    publishNew("minigame", 1, 6'000'000);
    publishNew("data", 1);
    // Only data is held back, so the game can open before the download as a whole is over.
    injectFault(bundlePath("data"), "delay", {{"ms", 3000}});
    launch();
    acceptDownload();
    ui.waitUntil("the game", [] { return Driver::shows("MiniGameUI"); });
    EXPECT_TRUE(Driver::shows("2 / 2"));
}

}  // namespace
