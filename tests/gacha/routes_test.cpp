/*
 * Sends gacha requests straight to a development server object and checks the answer codes and the
 * account behind them. Each test gets a new server with a fixed seed and clock and one new
 * account, so nothing carries over from test to test.
 */
#include <gtest/gtest.h>

#include "devserver/server.h"

namespace devserver {
namespace {

struct GachaRoutes : testing::Test {
    int64_t code(const std::string& path, json::object params) {
        return server.request(path, std::move(params)).at("code").to_number<int64_t>();
    }

    Server server{{.seed = 1, .frozenTime = 1736942400}};
    // Declared after server, since members are built in order and this one calls it.
    std::string id = server.createAccount("Tester", 1001);
};

TEST_F(GachaRoutes, RefuseWhatTheRulesDoNotAllowAndChargeNothing) {
    const std::string before = json::serialize(toJson(server.account().info));
    const std::pair<const char*, json::object> requests[]{
        {"/gacha/characterprocess", {{"count", 2}, {"gacha_grade", "r"}}},
        {"/gacha/characterprocess", {{"count", 1}, {"gacha_grade", "ssr"}}},
        {"/gacha/characterprocess", {{"count", 10}, {"gacha_grade", "r"}}},
        {"/gacha/spiritprocess", {{"count", 1}, {"event_id", 99}}},
        {"/gacha/setequipprocess", {{"count", 1}, {"gacha_type", 4}}},
        {"/gacha/exchangeprocess", {{"item_id", 101005}, {"count", 11}}},
        {"/gacha/exchangeprocess", {{"item_id", 50}, {"count", -1}}},
        {"/gacha/purchaseGachaShop", {{"shop_group_ID", 5}, {"shop_list_no", 1}, {"count", 1}}}};
    for (const auto& [path, params] : requests) EXPECT_NE(code(path, params), 200) << path << params;
    // Compared once after all the requests, so a charge by any of them shows.
    EXPECT_EQ(json::serialize(toJson(server.account().info)), before);
}

TEST_F(GachaRoutes, ThirtyPremiumDrawsBringTheFeaturedHero) {
    server.command("grant", {{"goods", "50x30"}});
    // Three requests of ten use the thirty granted; the hero may come at any of the draws.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(code("/gacha/characterprocess", {{"count", 10}, {"gacha_grade", "sr"}}), 200);
    EXPECT_TRUE(server.account().owns(1009));
}

TEST_F(GachaRoutes, EveryPrizeAndOfferNamesSomethingThatExists) {
    server.edit([](Call& call) {
        // A union drops duplicates and takes its column name from the first select, so offers are
        // read as "goods" too.
        for (const Row& row : call.master.rows("select goods from gacha_prize where goods != '0' union "
                                               "select offer_item_id from gacha_shop where offer_item_id != 0")) {
            for (Good good : parseGoods(row.text("goods"))) EXPECT_NO_THROW(call.master.kindOf(good.id)) << good.id;
        }
    });
}

}  // namespace
}  // namespace devserver
