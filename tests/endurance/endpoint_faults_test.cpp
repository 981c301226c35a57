#include "tests/support/game/endpoint_roads.h"

namespace {

using support::Road;

/// One way for an answer to go wrong.
struct Trouble {
    std::string name;
    std::string fault;
    JsonObject details;
    /// The server runs the request, and only its answer goes wrong.
    bool runs = false;
    /// Comes after the client's time-out.
    bool late = false;
};

void PrintTo(const Trouble& trouble, std::ostream* out) { *out << trouble.name; }

const std::vector<Trouble> troubles{
    {"refused", "refuse", {{"status", 500}}},
    {"cut_off", "cut", {}, true},
    {"timed_out", "delay", {{"ms", 40000}}, true, true},
    {"emptied", "replace", {{"body", R"({"code":200,"data":{}})"}}},
    {"mistyped", "mistype", {}, true},
    {"oversized", "oversize", {{"bytes", 8 << 20}}, true},
};

struct EndpointFaults : RoadTest, testing::WithParamInterface<std::tuple<Road, Trouble>> {
    void expectSettled(std::string_view when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(ui.shows("Spinner"));
        ui.check(when);
    }
    void expectHoldingsOfTheServer() {
        const devserver::Account held = account();
        EXPECT_EQ(userData().m_Info.game_money, held.info.game_money);
        EXPECT_EQ(userData().m_Info.game_cash, held.info.game_cash);
    }
};

TEST_P(EndpointFaults, LeaveNothingStuckAndTheActionWorksAgain) {
    const auto& [road, trouble] = GetParam();
    walk(road);
    injectFault(road.path, trouble.fault, trouble.details);
    hurrying = trouble.late;
    ASSERT_EQ(send(road), 1) << "the road sent nothing";
    expectSettled("after the fault");

    const int retried = again(road);
    if (road.once && trouble.runs) {
        // It went through the first time.
        EXPECT_LE(retried, 1);
    } else {
        ASSERT_EQ(retried, 1) << "the action sent nothing once the server was sound";
        EXPECT_EQ(server.requests(road.path).back().status, 200);
    }
    expectSettled("after the retry");
    expectHoldingsOfTheServer();
}

std::string nameOf(const testing::TestParamInfo<std::tuple<Road, Trouble>>& info) {
    std::string name = std::get<0>(info.param).path.substr(1) + "_" + std::get<1>(info.param).name;
    std::ranges::replace_if(name, [](unsigned char letter) { return !std::isalnum(letter); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Endpoints, EndpointFaults,
                         testing::Combine(testing::ValuesIn(support::endpointRoads()), testing::ValuesIn(troubles)),
                         nameOf);

}  // namespace
