#pragma once

#include <gmock/gmock.h>

#include "app/prelude.h"
#include "data/data_manager.h"
#include "devserver/server.h"
#include "engine/platform/files.h"
#include "tests/support/driver.h"

namespace support {

/// The one that ZORVEK_LANGUAGE names.
qel::Enum::Language chosenLanguage();
/// The screen's size in pixels for the shape that ZORVEK_SCREEN names: "3:4" (960x1280), "9:21" (720x1680) or, without
/// it, the design's 720x1280.
engine::Vec2 chosenScreenSize();
/// A connection of the test's own to the master that the client has open, for what the test reads of it, so that the
/// client's connection reads only what the client reads.
engine::Database masterAside();

/// The real client against the real local server, with a temporary profile, in the language that ZORVEK_LANGUAGE names
/// (ja, ko, en or zh; English without it), on a screen of the shape that ZORVEK_SCREEN names.
///
///     TEST_F(GameTest, SellsASword) {
///         grant("301x5000 200101");     // before the login, which is when the client learns of it
///         logIn();                      // at home, with nothing in the way
///         ui.tap("OnClick_PlayInven");
///         EXPECT_EQ(lastRequest("/equip/equipSell")["equip_server_ids"].size(), 1);
///     }
///
/// The test has one account from the start: "Tester", with the knight 1001. The server's clock stands still unless
/// `passTime` moves it, and its draws are seeded.
class GameTest : public testing::Test {
    /// Lines that threads add to.
    class Transcript {
    public:
        void add(std::string_view line);
        std::string text() const;
        void clear();

    private:
        mutable std::mutex m_lock;
        std::string m_text;
    };

protected:
    /// Wednesday 2025-01-15, 12:00 UTC.
    static constexpr int64_t StartTime = 1736942400;

    /// What the profile holds at the first launch.
    struct Profile {
        bool bundles = true;
        bool consent = true;
        /// The id of the test's account.
        bool identity = true;
        bool tutorialsSeen = true;
        /// Off, the desktop's own crash reporting, which has no service behind it.
        bool crashReporting = true;
    };

    GameTest();
    ~GameTest() override;
    /// Ends the client, then fails the test where its log or the server's holds a secret (see `secrets`).
    void TearDown() override;

    // The client

    /// Starts it, after ending one that runs. No frame has run yet.
    void launch();
    void quit();
    /// Launches and goes as far as the Play button.
    void launchToTitle();
    /// From the Play button to the home screen, where the offline reward may be showing.
    void pressPlay();
    /// All the way home, closing the offline reward. A second call restarts the client on the same profile.
    void logIn();

    // The server. See also `server.edit`, `server.request` and `server.requests`.

    /// Goods are written "301x5000 80x20 1005".
    void grant(const std::string& goods) { server.command("grant", {{"id", userId}, {"goods", goods}}); }
    /// Moves the server's clock, and the calendar time of a running client, without running frames.
    void passTime(int64_t seconds);
    /// The next `times` requests for a path meet "refuse", "cut", "garble"...; 0 times is for good.
    void injectFault(const std::string& path, const std::string& type, JsonObject details = {}, int times = 1);
    /// Taps a button whose request for the path is slow, and checks that the busy spinner shows while it waits and is
    /// gone once the answer has shown `shown`.
    void expectTheWaitShown(const std::string& path, const std::string& button, const std::string& shown);
    devserver::Account account() const { return server.account(userId); }
    /// Changes the client's master database; the server keeps its own.
    static void editMaster(const std::string& script);
    /// Drops the tables' keys, so that rows may repeat an id as a downloaded table may.
    static void letRowsRepeat(std::initializer_list<std::string_view> tables);
    /// Lets a text table repeat its ids and adds after these ids' rows a later one each, whose text in every language
    /// is "later " followed by the first row's, placeholders and all.
    static void repeatTexts(std::string_view table, const std::vector<int>& ids);
    int requestCount(std::string_view path) const { return int(server.requests(path).size()); }
    /// The keys of the latest request for a path; throws when there was none.
    Json lastRequest(std::string_view path) const;

    /// Whether a log line so far contains this.
    bool logged(std::string_view part) const;
    /// How many log lines so far contain this.
    int loggedLines(std::string_view part) const;
    /// Drops the lines kept so far, the server's too, so that long play does not pile them up in the test's memory.
    /// They are checked for secrets first.
    void forgetLog();
    /// What no log may hold: every account's id and sign-in id, and the tokens, auth keys and passwords that the
    /// client sent or was set up with.
    std::vector<std::string> secrets();

    Transcript serverLog;
    devserver::Server server{
        {.seed = 1, .frozenTime = StartTime, .logRequests = true, .log = [this](auto& line) { serverLog.add(line); }}};
    std::string userId = server.createAccount("Tester", 1001);
    Profile profile;
    Driver ui;

private:
    void prepareProfile() const;
    /// Fails the test where its log or the server's holds one of these.
    void expectNone(const std::vector<std::string>& hidden) const;
    /// Fails the test where the game read of the master what no reader declares, also where the reader went on.
    void expectNoUndeclaredReads() const;

    int64_t m_now = StartTime;
    TemporaryFolder m_folder;
    bool m_prepared = false;
    Transcript m_log;
    LogListener m_listener;
    std::unique_ptr<Engine> m_engine;
};

}  // namespace support

using support::GameTest;
