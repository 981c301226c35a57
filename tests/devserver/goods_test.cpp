/*
 * Checks what an account gains and loses: goods of each kind, prices, pieces assembled into
 * characters and boards, growth and purchases. Most tests change the account inside server.edit
 * and look at it there, or use attempt to learn the code of a refusal. Where the packed master
 * data would not give round figures, a server is started on an edited copy of it. Records sent to
 * the client are checked beside the stored state, as the two number and format things differently.
 */
#include "tests/devserver/fixture.h"

namespace devserver {
namespace {

constexpr int garnet = 400541;
constexpr int pip = 1005;
constexpr int pipPiece = 101005;

using GoodsTest = ServerTest;

/// A server whose master database has had some statements run on it.
struct EditedMaster {
    // The statements run before the server starts, so it finds the edited data from the beginning.
    // Its options name only the content folder, so the clock is not frozen at the fixture's noon.
    explicit EditedMaster(std::initializer_list<std::string_view> statements) {
        std::filesystem::copy(packedContent() / "DB.sqlite", folder.path);
        Database database(folder.path / "DB.sqlite", Database::Access::ReadWrite);
        for (std::string_view statement : statements) database.rows(statement);
        server.emplace(Options{.content = folder.path});
        server->createAccount("Tester", aren);
    }

    // Declared before the server and therefore destroyed after it, so that the folder is removed
    // only once the server has gone.
    TemporaryFolder folder;
    std::optional<Server> server;
};

TEST_F(GoodsTest, EachKindOfGoodLandsInItsPlace) {
    server.edit([](Call& call) {
        // An entry without a count, such as 200900, means one.
        Goods goods = parseGoods("313x5 80x2 101005x3 120009x4 130002x5 300600x6 200900 400503x2");
        grantAll(call, goods);
        json::value data = answer(call, with::Everything);
        // The account starts with 5000, and 313x5 adds to that balance.
        EXPECT_EQ(data.at_pointer("/info/game_money"), 5005);
        EXPECT_EQ(data.at("consumeItem"), json::parse(R"({"80":"2"})"));
        EXPECT_EQ(data.at("characterPiece"), json::parse(R"({"101005":"3","120009":"4"})"));
        EXPECT_EQ(data.at("spiritPiece"), json::parse(R"({"130002":"5"})"));
        EXPECT_EQ(data.at("equipPiece"), json::parse(R"({"300600":"6"})"));
        EXPECT_EQ(data.at("equipItem").as_array().back().at("devil_skill_level"), 1);
        EXPECT_EQ(data.at("jewel").as_array().back().at("level"), 3);

        json::value reward = rewardRecord(call.master, goods);
        // A reward record lists only what was gained, 5, and not the new balance of 5005.
        EXPECT_EQ(reward.at("game_money"), 5);
        EXPECT_EQ(reward.at("jewels"), json::parse(R"({"400503":"2"})"));
        charge(call, {80, 2});
        // A consumable spent down to zero leaves no entry behind.
        EXPECT_TRUE(call.account().consumables.empty());
    });
    for (int unknown : {7, 207, 30001}) EXPECT_EQ(attempt([&](Call& call) { grant(call, {unknown}); }), Code::NotFound);
}

TEST_F(GoodsTest, FreeEmeraldsAreSpentFirstAndBalancesFitTheClient) {
    server.edit([](Call& call) {
        Info& info = call.info();
        grant(call, {currency::PaidEmeralds, 50});
        charge(call, {currency::Emeralds, 60});
        // The account starts with 100 free emeralds, so 60 come off those and the 50 paid ones
        // stay. The next 60 take the last 40 free ones and 20 paid ones.
        EXPECT_EQ(std::tuple(info.game_cash, info.first_cash, info.second_cash), std::tuple(90, 50, 40));
        charge(call, {currency::Emeralds, 60});
        EXPECT_EQ(std::tuple(info.game_cash, info.first_cash, info.second_cash), std::tuple(30, 30, 0));
        // The sum would overflow 64 bits. It has to end as a positive number that fits the
        // client's 32 bits.
        grant(call, {currency::Emeralds, std::numeric_limits<int64_t>::max()});
        EXPECT_TRUE(info.game_cash > 0 && std::in_range<int32_t>(info.game_cash));
    });
}

TEST_F(GoodsTest, WornPiecesAndSocketedJewelsAreShownAndCannotBeSpent) {
    Account account = server.account();
    std::string top = account.equipment.front().serverId;
    std::string jewel = account.jewels.front().serverId;
    server.edit([&](Call& call) {
        call.account().character(aren).worn[0] = top;
        call.account().piece(top).sockets[1] = {true, jewel};
    });
    EXPECT_EQ(attempt([&](Call& call) { removeEquipment(call, top); }), Code::NotAllowed);
    // Four garnets are held, but one is in a socket, so only three can pay. The refusal must take
    // none, or the charge of three below would fail.
    EXPECT_EQ(attempt([](Call& call) { charge(call, {garnet, 4}); }), Code::CannotPay);
    EXPECT_EQ(attempt([](Call& call) { charge(call, {garnet, 3}); }), Code::Ok);
    // The copy in account dates from before the edits, so this compares the room before and after
    // them.
    EXPECT_EQ(server.account().bagRoom(), account.bagRoom() + 1);

    json::value data = login({{"id", id}}).at("data");
    EXPECT_EQ(data.at_pointer("/character/0/character_equip_item/top/server_id"), json::value(top));
    EXPECT_FALSE(data.at_pointer("/character/0/character_equip_item/magic_book").as_object().contains("server_id"));
    EXPECT_EQ(data.at_pointer("/equipItem/0/active"), true);
    EXPECT_EQ(data.at_pointer("/equipItem/1/active"), false);
    // Sockets count from 0 in the account and from 1 in the record, so sockets[1] appears under
    // "2".
    EXPECT_EQ(data.at_pointer("/equipItem/0/jewelSlot/2/equip"),
              (json::value{{"server_id", jewel}, {"item_id", garnet}}));
    EXPECT_EQ(data.at_pointer("/jewel/0/active"), true);
    EXPECT_NE(data.at_pointer("/jewel/1/item_id"), garnet);
}

TEST_F(GoodsTest, PiecesMakeACharacterOnceAndADuplicateBecomesPieces) {
    server.edit([](Call& call) {
        grant(call, {pipPiece, 9});
        EXPECT_EQ(assemble(call, pipPiece), 0);
        grant(call, {pipPiece, 3});
        EXPECT_EQ(assemble(call, pipPiece), pip);
        EXPECT_EQ(call.account().boards.back().wearer, pip);
        grant(call, {pip});
        // Twelve pieces were enough the first time. Now the character is owned, so nothing is
        // assembled and the pieces stay.
        EXPECT_EQ(assemble(call, pipPiece), 0);
        EXPECT_EQ(balance(call, pipPiece), 12);

        grant(call, {130003, 20});
        // For a board the result is its type, here 3, and not an item id.
        EXPECT_EQ(assemble(call, 130003), 3);
        EXPECT_EQ(call.account().boards.back().slots.size(), 4u);
    });
}

TEST_F(GoodsTest, APriceBeyondTheLastFilledPairIsTheLast) {
    server.edit([](Call& call) {
        // A number below the first price gives the first, just as one beyond the last gives the
        // last.
        EXPECT_EQ(call.master.price(32, -1), (Good{currency::Emeralds, 50}));
        EXPECT_EQ(call.master.price(32, 99), (Good{currency::Emeralds, 500}));
    });
}

TEST(Growth, LevelsPromotionAndTrainingShowInTheRecord) {
    EditedMaster master{
        "update character set character_rarity = 201, character_base_strength = 200, "
        "character_base_strength_add_point = 1000",
        "delete from character_level_up_exp",
        "insert into character_level_up_exp values (1, 100), (2, 200), (3, 300), (4, 400)",
        "delete from char_ability_add_point_mat",
        "insert into char_ability_add_point_mat (refernce_char_ability_add_point_mat_grade_const_ID, "
        "char_ability_add_point_mat_awaken_level, char_ability_add_point_mat_awaken_part, "
        "refernce_char_ability_add_point_mat_add_skill_ID) values (201, 0, 2, -1), (201, 0, 11, -2)",
        "insert into char_awaken_ability_add_point (char_awaken_ability_add_point_ID, "
        "awaken_ability_add_point_value_3) values (-1, 250), (-2, 1500)"};
    master.server->edit([](Call& call) {
        Character& character = call.account().character(aren);
        // The record is built afresh for each look and is a temporary, so the value is copied out
        // before it disappears.
        auto field = [&](std::string_view pointer) {
            return json::value(
                json::value(characterRecord(call.master, call.account(), character)).at_pointer(pointer));
        };
        EXPECT_FALSE(gainExperience(call, 99));
        // With the earlier 99 this makes 305. Level 1 takes 100 and level 2 takes 200, which
        // leaves 5 at level 3.
        EXPECT_TRUE(gainExperience(call, 206));
        EXPECT_EQ(std::pair(call.info().user_level, call.info().user_exp), std::pair(3, int64_t(5)));
        character.promotion[0] = 7;
        EXPECT_EQ(field("/character_base_strength"), 249);  // 200 * 1.1 * 1.1 + 7
        // Level 4 is the last in the table, so experience stops at its 400 and the rest is lost.
        gainExperience(call, 100000);
        EXPECT_EQ(std::pair(call.info().user_level, call.info().user_exp), std::pair(4, int64_t(400)));

        // Two stars reach part 2 and its bonus of 250. Awaken level 1 has all parts of level 0
        // behind it, part 11 included, whose 1500 replaces the 250 and does not add to it.
        for (auto [level, stars, bonus] : {std::array{0, 0, 0}, {0, 2, 250}, {1, 0, 1500}}) {
            character.awakenLevel = level;
            character.stars = stars;
            EXPECT_EQ(field("/awaken_add_stat_percent/character_base_hp"), bonus);
        }
    });
}

TEST(Purchases, PaidEmeraldsRaiseTheVipLevelEvenWhenSpent) {
    // The 5000 of 311 must not count, as they would pass 3,000 and give level 3 at once. The
    // commas belong to the thresholds: 1,500 has to be read as 1500.
    EditedMaster master{
        "insert into charge_shop (shop_group_ID, shop_list_no, item_buy_value, goods) "
        "values (99, 1, 980, '310x800 311x5000')",
        "replace into vip_system (type_no, list_no, VIP1, VIP2, VIP3) values (1, 1, '500', '1,500', '3,000')"};
    Server& server = *master.server;
    auto buy = [&](int number) { return server.command("purchase", {{"group", 99}, {"number", number}}).at("info"); };
    EXPECT_EQ(buy(1).at("vip_level"), 1);
    // Spending the whole balance between the purchases shows that the level follows what was
    // bought and not what is held.
    server.edit([](Call& call) { charge(call, {currency::Emeralds, call.info().game_cash}); });
    EXPECT_EQ(buy(1).at("vip_level"), 2);
    EXPECT_THROW(buy(2), Refusal);
    // The refused purchase of product 2 leaves no record.
    EXPECT_EQ(server.account().purchases.size(), 2u);
}

}  // namespace
}  // namespace devserver
