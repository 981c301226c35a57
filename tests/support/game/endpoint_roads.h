#pragma once

#include "tests/support/game/game_fixture.h"
#include "tests/support/sanitizers.h"

namespace support {

class RoadTest;

/// The shortest road of taps from the home screen to the tap that sends one endpoint's request.
struct Road {
    using Step = std::function<void(RoadTest&)>;

    std::string path;
    /// Granted before the login; enough for a few trips.
    std::string goods;
    /// The launch sends it: the road ends before the login.
    bool sentAtLaunch = false;
    /// Changes the account before the login.
    Step prepare;
    /// From the home screen to where `send` can act.
    Step to;
    /// The action that sends the request: a tap through `RoadTest::press`, or a wait for what sends it by itself.
    Step send;
    /// Leaves what `send` opened, so that `send` can act again; it taps only what shows.
    Step back;
    /// Where the game itself ends this road after a failure, what it does instead.
    std::string endsAfterFailure;
    /// The troubles after which the road ends, so that the retry begins with a new launch.
    std::vector<std::string> endsAfter;
    /// The server takes it once: after a fault that let it run, a retry may find nothing to send or be refused.
    bool once = false;
};

inline void PrintTo(const Road& road, std::ostream* out) { *out << road.path; }

/// One road for each endpoint that a screen calls, in the order of the endpoint tables.
const std::vector<Road>& endpointRoads();
/// The endpoints that no screen calls, each with what calls it instead.
const std::map<std::string, std::string, std::less<>>& endpointsWithoutRoads();

/// Walks roads. A road's steps use `ui` and the fixture's server helpers, and `press` for the tap that sends.
class RoadTest : public GameTest {
public:
    using GameTest::account;
    using GameTest::grant;
    using GameTest::injectFault;
    using GameTest::lastRequest;
    using GameTest::launchToTitle;
    using GameTest::logIn;
    using GameTest::passTime;
    using GameTest::requestCount;
    using GameTest::server;
    using GameTest::ui;
    using GameTest::userId;

    /// Grants, prepares, logs in and goes to where the road's request is sent.
    void walk(const Road& road);
    /// Takes the road's action and settles; returns how many requests for its path were sent.
    int send(const Road& road);
    /// `back`, then `send` again.
    int again(const Road& road);
    /// Launches again and goes back to where the road's request is sent.
    void relaunch(const Road& road);

    /// A tap that may send. While `hurrying`, it does not wait for the answer to the request.
    void press(const Driver::Target& target);
    void pressDrag(const Driver::Target& from, const Driver::Target& to);
    /// Whether the request that `send` is after has reached the server.
    bool sent() const;
    /// Waits until the request that `send` is after has reached the server.
    void awaitRequest(double seconds = 60);
    /// Taps it if it shows.
    void tapIfShown(const Driver::Target& target);

    void buyInStore(int group, int number) {
        server.command("purchase", {{"id", userId}, {"group", group}, {"number", number}});
    }

    /// Whether the press should leave the answer to come; for answers that come too late.
    bool hurrying = false;

private:
    /// Until the request is under way, or it is plain that the action sent none.
    void awaitSendingOrQuiet(const std::string& action);

    std::string m_sending;
    int m_before = 0;
};

}  // namespace support

using support::RoadTest;
