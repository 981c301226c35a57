/*
 * Drives the mail window of the home screen by taps and direct calls, and compares what it shows
 * with the account the development server holds. Each test logs in and opens the window through
 * the fixture, then works on two parts of it: the list of mails and the popup that shows one mail.
 * Where a test needs a special answer or a special mail, it is set up before the tap that sends
 * the request.
 */
#include "data/master.h"
#include "devserver/goods.h"
#include "screens/home/game_main_ui.h"
#include "screens/home/ui_post.h"
#include "tests/support/game/game_fixture.h"

namespace {

using testing::HasSubstr;

struct Mailbox : GameTest {
    void open() {
        logIn();
        ui.tap("OnClick_Post");
    }
    static UI_Post_Mid_Main& list() { return *homeUI().m_UI_Post->m_MidMain; }
    static UI_Post_Read_Post& popup() { return *homeUI().m_UI_Post->m_PopupMain->m_Read_Post; }
    /// Reads the first mail, and gets this in its place.
    void readAs(const std::string& mail) {
        // The mail is spliced in as raw JSON and the closing braces end "data" and the answer, so
        // the argument must be one complete object.
        injectFault("/post/readPost", "replace", {{"body", R"({"code":200,"data":{"read_post":)" + mail + "}}"}});
        ui.tap("UI_Post_Slot");
    }
    static std::vector<std::string> shownAmounts() {
        std::vector<std::string> amounts;
        // Hidden slots are skipped, as they may still hold the amount of an earlier mail.
        for (const auto& slot : popup().m_List_Reward)
            if (slot->activeSelf()) amounts.push_back(slot->ItemCount->text());
        return amounts;
    }
};

TEST_F(Mailbox, ClaimsOneMailAndThenAll) {
    open();
    EXPECT_EQ(list().Count->text(), "5 / 100");
    const int64_t emeralds = account().info.game_cash;
    ui.tap("UI_Post_Slot");
    EXPECT_THAT(shownAmounts(), testing::ElementsAre("1000000", "20000", "20"));
    ui.tap("On_Click_Reward_Button");
    EXPECT_FALSE(ui.shows("UI_Post_Read_Post"));
    EXPECT_EQ(homeUI().m_Cash->text(), grouped(emeralds + 20000));
    EXPECT_EQ(list().Count->text(), "4 / 100");

    ui.tap("UI_Post_Slot[3]");
    ui.tap("on_click_close_btn");
    // The fault is spent on one request: the refused claim leaves the four mails listed, and the
    // same tap afterwards takes them.
    injectFault("/post/receivePostAll", "refuse");
    ui.tap("On_Click_Receive_All");
    EXPECT_EQ(list().ListCount, 4);
    ui.tap("On_Click_Receive_All");
    EXPECT_TRUE(account().mail.empty());
    EXPECT_EQ(heldCount(userData().m_Dic_consume_item, 80), account().consumables.at(80));
    EXPECT_EQ(heldCount(userData().m_Dic_equip_piece, 300600), 25);
    EXPECT_FALSE(ui.shows("UI_Post_Slot"));

    ui.tap("On_Click_Receive_All");
    EXPECT_EQ(lastRequest("/post/receivePostAll")["post_key"].dump(), "[]");
}

TEST_F(Mailbox, NothingOfOneMailStaysForTheNext) {
    open();
    // 90002 seconds are one day, one hour and two seconds, hence "01:00:0" with the last digit
    // left open; three seconds later it reads "00:59:5". The "const" reward comes before the
    // items.
    readAs(R"({"post_string_id":1,"expire":90002,"reward":{"item":{"101002":"7","80":"3"},"const":{"411":"5"}}})");
    EXPECT_THAT(shownAmounts(), testing::ElementsAre("5", "7", "3"));
    EXPECT_TRUE(popup().m_List_Reward[1]->CharacterObj->activeSelf());
    EXPECT_FALSE(popup().m_List_Reward[0]->NameTxt->activeSelf());
    EXPECT_THAT(popup().Time->text(), HasSubstr("01:00:0"));
    ui.runFor(3);
    EXPECT_THAT(popup().Time->text(), HasSubstr("00:59:5"));
    ui.tap("on_click_close_btn");

    readAs(R"({"post_string_id":987,"expire":0})");
    EXPECT_THAT(shownAmounts(), testing::IsEmpty());
    EXPECT_EQ(popup().Title->text() + popup().Content->text() + popup().Time->text(), "");

    UI_Post_Slot& row = *ui.shown<UI_Post_Slot>();
    row.SetPostData({.post_string_id = 987});
    EXPECT_EQ(row.Title->text() + row.Info->text(), "");
}

TEST_F(Mailbox, AnAnswerThatIsNoLongerWantedOpensNothing) {
    open();
    UI_Post& window = *homeUI().m_UI_Post;
    window.SendReadMail(list().ListData.at(0).post_key);
    // Sent before the first answer is awaited, so that answer belongs to a mail no longer asked
    // for.
    window.SendReadMail("gone");
    ui.settle();
    EXPECT_FALSE(ui.shows("UI_Post_Read_Post"));

    window.SendReadMail(list().ListData.at(0).post_key);
    window.Close();
    ui.settle();
    ui.tap("OnClick_Post");
    // Three requests did go out, so the popup stays shut because of how their answers are handled.
    EXPECT_EQ(requestCount("/post/readPost"), 3);
    EXPECT_FALSE(ui.shows("UI_Post_Read_Post"));
}

TEST_F(Mailbox, AKeyCannotAddToTheQueryAndExpiredMailIsGone) {
    server.edit([](devserver::Call& call) {
        devserver::Mail& mail = devserver::sendMail(call, 1, {});
        mail.key = "a&id=b";
        mail.expiresAt = call.now + 60;
    });
    open();
    ui.tap("UI_Post_Slot");
    // "&" becomes %26 and "=" becomes %3D; unescaped, the key would end at "a" and a second id
    // would follow.
    EXPECT_THAT(server.requests("/post/readPost").back().target,
                HasSubstr("/post/readPost?1&id=" + userId + "&server_num=1&post_key=a%26id%3Db"));
    // Brings the clock to the moment of expiry while the mail is still open in the popup.
    passTime(60);
    ui.tap("On_Click_Reward_Button");
    ui.tap("on_click_close_btn");
    ui.tap("On_Click_Receive_All");
    EXPECT_EQ(list().ListCount, 0);
}

}  // namespace
