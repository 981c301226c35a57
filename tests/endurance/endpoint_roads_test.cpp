/*
 * Holds the table of roads, the tap sequences that make the client send its requests, against the
 * client's list of endpoints. One test compares the two lists in both directions, so a new
 * endpoint needs either a road or an entry among those without one. The other walks each road on a
 * running client and expects exactly one request, answered with 200.
 */
#include "tests/support/game/endpoint_roads.h"
#include "net/api_request.h"

namespace {

using support::Road;

std::vector<std::string> allPaths() {
    std::vector<std::string> paths;
// The endpoint list is a macro that applies its argument to each entry, so this one keeps the path
// and drops the rest.
#define PATH_OF(factory, constant, path, spinner, keys) paths.emplace_back(path);
    POST_ENDPOINTS(PATH_OF)
#undef PATH_OF
    for (const std::string_view path : ApiRequest::getPaths()) paths.emplace_back(path);
    return paths;
}

TEST(EndpointRoads, EveryEndpointHasARoadOrACallerOtherThanAScreen) {
    std::set<std::string> roads;
    for (const Road& road : support::endpointRoads()) {
        EXPECT_TRUE(roads.insert(road.path).second) << "two roads for " << road.path;
        EXPECT_FALSE(support::endpointsWithoutRoads().contains(road.path)) << road.path;
    }
    const std::vector<std::string> paths = allPaths();
    for (const std::string& path : paths) {
        EXPECT_TRUE(roads.contains(path) || support::endpointsWithoutRoads().contains(path))
            << path << " has no road of taps";
    }
    for (const std::string& path : roads)
        EXPECT_TRUE(std::ranges::find(paths, path) != paths.end()) << "no endpoint " << path;
}

struct RoadsSend : RoadTest, testing::WithParamInterface<Road> {};

TEST_P(RoadsSend, ItsRequest) {
    const Road& road = GetParam();
    walk(road);
    ASSERT_EQ(send(road), 1);
    EXPECT_EQ(server.requests(road.path).back().status, 200);
    // A road marked once cannot send its request a second time, so only the others are repeated.
    if (!road.once) EXPECT_EQ(again(road), 1) << "a second time";
    EXPECT_FALSE(ui.shows("Spinner"));
}

std::string nameOf(const testing::TestParamInfo<Road>& info) {
    // Googletest takes only letters, digits and underscores in a name: "/battle/bossSweep" becomes
    // "battle_bossSweep".
    std::string name = info.param.path.substr(1);
    std::ranges::replace_if(name, [](unsigned char letter) { return !std::isalnum(letter); }, '_');
    return name;
}

/// Under the sanitizers the faults' test walks every road, and sending is part of it.
std::vector<Road> roadsToSend() { return support::underSanitizers ? std::vector<Road>() : support::endpointRoads(); }

INSTANTIATE_TEST_SUITE_P(Endpoints, RoadsSend, testing::ValuesIn(roadsToSend()), nameOf);
// Under the sanitizers the list of roads is empty, and googletest would otherwise fail a
// parameterized suite that yields no tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RoadsSend);

}  // namespace
