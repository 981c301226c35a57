/*
 * Checks what a login leaves in the shared user data, and how later answers, the local snapshot
 * and the log treat it. Tests that need a player call logIn first, which applies a full answer to
 * the user data; later answers then change just the holdings picked by flags. The snapshot test
 * reads the saved data back into a second UserData to compare. The text and tuning look-ups at the
 * end work on the master tables alone and need no login.
 */
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "net/api_request.h"
#include "tests/data/sample_game.h"

using testing::HasSubstr;
using testing::Not;

namespace {

using Player = SampleGame;

TEST_F(Player, RequestsUseTheLinkedIdWhenThereIsOneAndTheLogShowsNeither) {
    logIn();
    const struct {
        const char* openId;
        int platform;
        const char* sent;
    } cases[]{{"", 0, "player-123456"},
              {"0", 1, "player-123456"},
              {"social-99", 2, "social-99"},
              {"social-99", 0, "player-123456"}};
    // An open_id of "0" with platform 1 falls back to the player's own id, and so does "social-99"
    // with platform 0. Only "social-99" with platform 2 is sent.
    for (const auto& each : cases) {
        preferences().setString("open_id", each.openId);
        preferences().setInt("platform", each.platform);
        EXPECT_EQ(user.GetId(), each.sent);
    }
    // Shows that the id line was logged at all; without it the two checks below would also pass on
    // an empty log.
    EXPECT_THAT(log, HasSubstr("open_id :"));
    EXPECT_THAT(log, Not(HasSubstr("123456")));
    EXPECT_THAT(log, Not(HasSubstr("social-99")));
}

TEST_F(Player, ALoggedAnswerShowsNeitherId) {
    const std::string answer =
        R"({"data": {"info": {"user_id": 123456, "nickname": "Aren"}, "rank": [{"open_id": "social-99"}]}})";
    EXPECT_THAT(loggableAnswer(std::string_view(answer)), HasSubstr("Aren"));
    // The first 60 characters end at the quote that opens "rank", so the second text is broken
    // JSON that still holds the user id. Hiding ids must therefore not depend on the answer being
    // complete.
    for (const std::string_view text : {std::string_view(answer), std::string_view(answer).substr(0, 60)}) {
        EXPECT_THAT(loggableAnswer(text), Not(HasSubstr("123456"))) << text;
        EXPECT_THAT(loggableAnswer(text), Not(HasSubstr("social-99"))) << text;
    }
}

TEST_F(Player, OnlyTheChosenHoldingsThatAnAnswerCarriesChange) {
    logIn();
    // Five billion doesn't fit in 32 bits, so this also guards the width of the money field.
    EXPECT_EQ(user.m_Info.game_money, 5'000'000'000);
    EXPECT_EQ(user.m_next_start_sec, 7);
    EXPECT_EQ(heldCount(user.m_Dic_consume_item, 60), 3);

    const auto answer = answerOf(R"({"info": {"user_level": 11}, "consumeItem": {"61": 2}, "equipItem": [
        {"item_id": 5001, "server_id": "e1", "level": 9}, {"item_id": 5001, "server_id": "e2"}]})");
    // Consumables are replaced whole, so 60 drops out. Pieces are chosen too, but the answer
    // carries none and the 12 stay. NewEquipment adds e2 yet leaves the held e1 at level 4,
    // although the answer says 9.
    applyHoldings(answer, Holdings::Consumables | Holdings::Pieces | Holdings::NewEquipment);
    EXPECT_EQ(heldCount(user.m_Dic_consume_item, 60), 0);
    EXPECT_EQ(heldCount(user.m_Dic_consume_item, 61), 2);
    EXPECT_EQ(heldCount(user.m_Dic_character_piece, 101001), 12);
    EXPECT_EQ(user.m_Dic_Equipment.at("e1")->m_Level, 4);
    EXPECT_TRUE(user.m_Dic_Equipment.contains("e2"));

    // A null profile counts as not carried, even when every holding is chosen. Level 10 also shows
    // that the level 11 above was ignored while Info was not among the flags.
    applyHoldings(answerOf(R"({"info": null})"), Holdings::All);
    EXPECT_EQ(user.m_Info.user_level, 10);
    applyHoldings(answer, Holdings::Info);
    EXPECT_EQ(user.m_Info.user_level, 11);
    EXPECT_EQ(user.m_Info.game_money, 0) << "the profile is replaced whole";
}

TEST_F(Player, TheSnapshotHoldsTheProfileAndOptionsButNoRecords) {
    logIn();
    user.option.volume.sndFxVol = 0.25f;
    user.SaveToLocal("snapshot");

    UserData restored(profileFolder());
    // Checked before loading, so that EN afterwards can only have come from the snapshot.
    EXPECT_EQ(restored.option.language.lanInGame, Language::JP);
    restored.LoadFromLocal("snapshot");
    EXPECT_EQ(restored.option.language.lanInGame, Language::EN);
    EXPECT_EQ(restored.option.volume.sndFxVol, 0.25f);
    EXPECT_EQ(restored.m_Info.user_id, "player-123456");
    EXPECT_EQ(restored.m_next_start_sec, 7);
    EXPECT_TRUE(restored.m_List_TotalUnit.empty());
}

TEST_F(Player, TextsAreFoundByTableOrThroughAReference) {
    addText("string_msg", 5, "Not enough gold");
    addText("string_ui", "1505_a", "Hit");
    using enum RepeatedRow;
    EXPECT_EQ(msgText(5, Last), "Not enough gold");
    EXPECT_EQ(uiText("1505_a", Last), "Hit");
    // The id is compared as a plain value; read as part of the query, this one would match rows.
    EXPECT_EQ(uiText("0 OR 1", Last), "");
    EXPECT_EQ(referencedText("1901", "5", Last), "Not enough gold");
    EXPECT_EQ(referencedText(1902, 4, Last), std::nullopt);
    EXPECT_EQ(referencedText(4, 11, Last), std::nullopt);

    for (const char* table : {"", "missing", "string_text; DROP TABLE item"}) {
        insert("index_column", {{"table_index_id", 4}, {"_index_name", table}});
        // A table name that can't be used gives nothing when it comes from an index row, but
        // throws when the caller passes it directly.
        EXPECT_EQ(referencedText(4, 11, Last), std::nullopt) << table;
        EXPECT_THROW(findText(table, 11, Last), DatabaseError) << table;
    }
}

TEST_F(Player, AMissingTuningRowReadsAsZero) {
    using enum RepeatedRow;
    EXPECT_EQ(parameterValue(52, 1, Last), 150);
    // Value numbers count from one: 33 is the ninth of the weights that SampleGame sets, and the
    // 150 above is the first.
    EXPECT_EQ(parameterInt(52, 9, Last), 33);
    EXPECT_EQ(parameterConstId(52, 2, Last), 701);
    EXPECT_EQ(parameterValue(53, 1, Last), 0);
}

}  // namespace
