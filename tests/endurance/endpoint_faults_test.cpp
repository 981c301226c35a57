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
    /// How far the client's gold, emeralds, jewels and pieces of equipment are from the server's. Some answers leave
    /// them alone on purpose.
    std::array<int64_t, 4> holdingsGap() const {
        const devserver::Account held = account();
        int64_t jewels = 0;
        for (const auto& kind : userData().m_Dic_Jewel.values()) jewels += int64_t(kind->m_Dic_Jewel_Info.size());
        return {userData().m_Info.game_money - held.info.game_money, userData().m_Info.game_cash - held.info.game_cash,
                jewels - int64_t(held.jewels.size()),
                int64_t(userData().m_Dic_Equipment.size()) - int64_t(held.equipment.size())};
    }
};

/// Refusals of an action that the server has already taken, when only its answer was lost.
bool takenAlready(int status) { return status == 402 || status == 404 || status == 409; }

TEST_P(EndpointFaults, LeaveNothingStuckAndTheActionWorksAgain) {
    const auto& [road, trouble] = GetParam();
    walk(road);
    const auto gap = road.sentAtLaunch ? std::array<int64_t, 4>() : holdingsGap();
    injectFault(road.path, trouble.fault, trouble.details);
    hurrying = trouble.late;
    // A panel that stays open may ask again while it waits.
    ASSERT_GE(send(road), 1) << "the road sent nothing";
    expectSettled("after the fault");
    if (!road.sentAtLaunch) {
        EXPECT_FALSE(userData().m_Dic_Equipment.contains("")) << "a piece without a name";
        for (const auto& kind : userData().m_Dic_Jewel.values())
            EXPECT_FALSE(kind->m_Dic_Jewel_Info.contains("")) << "a jewel without a name";
    }
    // Nothing happened at the server, and the client must not lose or gain by it. An emptied answer still says
    // 200, which takes a sold or offered piece out of the bag.
    if (!trouble.runs && !road.sentAtLaunch) {
        auto now = holdingsGap();
        if (trouble.name == "emptied") now[3] = gap[3];
        EXPECT_EQ(now, gap) << "gold, emeralds, jewels, equipment";
    }

    if (std::ranges::find(road.endsAfter, trouble.name) != road.endsAfter.end()) relaunch(road);
    const int retried = again(road);
    if (road.once && trouble.runs) {
        // It went through the first time.
        EXPECT_LE(retried, 1);
    } else {
        ASSERT_EQ(retried, 1) << "the action sent nothing once the server was sound";
        const int status = server.requests(road.path).back().status;
        EXPECT_TRUE(status == 200 || (trouble.runs && takenAlready(status))) << status;
    }
    expectSettled("after the retry");
}

std::string nameOf(const testing::TestParamInfo<std::tuple<Road, Trouble>>& info) {
    std::string name = std::get<0>(info.param).path.substr(1) + "_" + std::get<1>(info.param).name;
    std::ranges::replace_if(name, [](unsigned char letter) { return !std::isalnum(letter); }, '_');
    return name;
}

/// Every trouble on every road. Under the sanitizers each road meets one trouble, in turn, so that every trouble still
/// meets every sixth road.
std::vector<std::tuple<Road, Trouble>> cases() {
    std::vector<std::tuple<Road, Trouble>> all;
    const auto& roads = support::endpointRoads();
    for (size_t road = 0; road < roads.size(); ++road) {
        for (size_t trouble = 0; trouble < troubles.size(); ++trouble) {
            if (support::underSanitizers && trouble != road % troubles.size()) continue;
            all.emplace_back(roads[road], troubles[trouble]);
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Endpoints, EndpointFaults, testing::ValuesIn(cases()), nameOf);

}  // namespace
