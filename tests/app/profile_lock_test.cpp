/*
 * Runs the real program as child processes on one shared profile and checks that a second game is
 * refused while the first plays on. The fixture writes a settings file and starts games with it; a
 * game's index in the vector also names the file that its output is read from. Seen from outside,
 * a game shows only its exit status, that output and the growth of the profile's log, so the tests
 * poll these with a time limit.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::readFile;
using support::ChildProcess;
using testing::HasSubstr;

constexpr auto Patience = 60s;

/// The real program, any number of times on one profile, against a server that is not there, so that each one that
/// starts stays at its first box.
struct OneProfile : testing::Test {
    // The paths below are built from this folder, so it must be declared before them. The games
    // come last and are therefore destroyed first, while the folder still exists.
    engine::TemporaryFolder folder;
    fs::path profile = folder.path() / "profile", log = profile / "logs/zorvek.log";
    fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
    std::vector<std::unique_ptr<ChildProcess>> games;

    OneProfile() {
        engine::writeFile(folder.path() / "settings.json",
                          engine::jsonText(engine::JsonObject{{"game_server", "http://127.0.0.1:1/v1"},
                                                              {"static_host", "http://127.0.0.1:1"},
                                                              {"page_host", "http://127.0.0.1:1"},
                                                              {"chat_url", "ws://127.0.0.1:1/chat"}}));
    }

    ChildProcess& start(std::vector<std::string> environment = {}) {
        environment.insert(environment.end(), {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
        // The argument is evaluated before the vector grows, so the first game gets game0.out, in
        // step with its index.
        games.push_back(std::make_unique<ChildProcess>(
            std::vector<std::string>{(programs / "zorvek").string(), "--settings",
                                     (folder.path() / "settings.json").string(), "--profile", profile.string()},
            environment, said(games.size())));
        // The reference is to the process and not to the vector's slot, so it stays valid when
        // later starts make the vector grow.
        return *games.back();
    }
    fs::path said(size_t game) const { return folder.path() / fmt::format("game{}.out", game); }

    /// The first of the games from `from` on to end, and its status.
    std::pair<size_t, int> firstToEnd(size_t from = 0) {
        // Polls all the games in turn, because either may be the one to end. When time runs out
        // the index returned is games.size(), which callers must rule out before using it.
        for (const auto until = std::chrono::steady_clock::now() + Patience;
             std::chrono::steady_clock::now() < until;) {
            for (size_t game = from; game < games.size(); ++game) {
                if (const auto status = games[game]->wait(0ms)) return {game, *status};
            }
            std::this_thread::sleep_for(20ms);
        }
        return {games.size(), 0};
    }

    /// The profile's log grows past `bytes`: only a game that holds the profile writes it.
    bool logGrowsPast(size_t bytes) const {
        for (const auto until = std::chrono::steady_clock::now() + Patience;
             std::chrono::steady_clock::now() < until;) {
            if (readFile(log).value_or("").size() > bytes) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    void expectRefused(size_t game, int status) const {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE) << status;
        EXPECT_THAT(readFile(said(game)).value_or(""),
                    HasSubstr("the profile " + profile.string() + " is in use by another game that is running"));
    }
};

TEST_F(OneProfile, OfTwoGamesStartedTogetherOneStopsSayingSoAndAKilledOneLeavesNoLockBehind) {
    start();
    start();
    const auto [refused, status] = firstToEnd();
    ASSERT_LT(refused, games.size()) << "neither game stopped";
    expectRefused(refused, status);
    // With two games, refused is 0 or 1, so this picks the other one; the assertion above keeps
    // out 2.
    ChildProcess& playing = *games[1 - refused];
    ASSERT_TRUE(logGrowsPast(0));
    EXPECT_TRUE(playing.running());
    EXPECT_THAT(readFile(log).value_or(""), testing::Not(HasSubstr("in use"))) << "the refused game wrote into its log";

    playing.kill();
    // Measured after the kill, so further growth can only be the third game's.
    const size_t before = readFile(log).value_or("").size();
    ChildProcess& third = start();
    EXPECT_TRUE(logGrowsPast(before)) << "the killed game's lock was left behind";
    EXPECT_TRUE(third.running());

    start();
    // Games 0 and 1 have already ended and would be returned at once, so the search begins at the
    // newest.
    const auto [fourth, itsStatus] = firstToEnd(3);
    ASSERT_EQ(fourth, 3u);
    expectRefused(fourth, itsStatus);
    EXPECT_TRUE(third.running());
}

TEST_F(OneProfile, WhereNoLockCanBeTakenTheGamePlaysAndItsLogSaysSo) {
    ChildProcess& game = start({"LD_PRELOAD=" + (programs / "libno_locks.so").string()});
    ASSERT_TRUE(logGrowsPast(0));
    EXPECT_THAT(readFile(log).value_or(""),
                HasSubstr("[warning] The profile " + profile.string() +
                          " cannot be locked (No locks available), so a second game on it would not be stopped"));
    EXPECT_TRUE(game.running());
}

}  // namespace
