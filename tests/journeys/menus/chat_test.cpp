/*
 * Exercises the chat over real sockets and by handing messages straight to OnMessageReceived.
 * Visits open the connection or reuse it, await pumps socket events until a condition holds, and
 * the received messages are read from userData() and from the list's cells.
 */
#include "screens/home/chat.h"
#include "engine/platform/settings.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/list_view.h"
#include "tests/support/game/game_fixture.h"
#include "ui/texts.h"

namespace {

struct Chat : GameTest {
    void open() {
        logIn();
        visit();
    }
    void visit() {
        ui.tap("OnClick_PlayChat");
        // A chat without a socket also ends the wait, so a visit does not hang there.
        await([] { return !chat().webSocket || chat().webSocket->isOpen(); });
    }
    /// Sockets run on the real clock.
    void await(const std::function<bool()>& condition) {
        ui.waitUntil("the chat", [&] {
            // Waiting on the socket lets an event arrive before the condition is tested a second
            // time.
            if (!condition() && chat().webSocket) chat().webSocket->waitForEvent(0.02);
            return condition();
        });
    }
    void awaitMessages(size_t count) {
        await([count] { return userData().m_List_ChatRes.size() == count; });
        ui.settle();
        ui.check("received");
    }
    void say(const std::string& text) {
        ui.type("m_InputText", text);
        ui.tap("OnClick_Commit");
    }
    // Bypasses the server, which makes long histories quick to build.
    void deliver(const std::string& text, const std::string& receiver) {
        chat().OnMessageReceived(jsonText(JsonObject{{"receive_id", receiver}, {"nickname", "Bo"}, {"message", text}}));
    }
    static ChatUI& chat() { return *findComponent<ChatUI>(); }
    static ChatPrefab& cell(int index) { return *chat().mLoopListView->shownItem(index)->get<ChatPrefab>(); }
};

TEST_F(Chat, TwoPlayersTalk) {
    const std::string friendId = server.createAccount("Birch", 1002);
    open();
    // The second player is a bare socket, so what the server sends out can be read unprocessed.
    WebSocket other(setting("chat_url", "") + "?icon=1002&nickname=Birch&user_id=" + friendId);
    std::vector<std::string> heard;
    other.received.add([&](const std::string& text) {
        EXPECT_THAT(text, testing::Not(testing::HasSubstr(userId)));
        heard.push_back(Json::parse(text)["message"].asString());
    });
    other.open();
    await([&] { return other.isOpen(); });

    // The field is empty, so this tap must send nothing: the two messages awaited are those said
    // next.
    ui.tap("OnClick_Commit");
    say("Hello!");
    say("what a badword");
    awaitMessages(2);
    const std::string reply =
        "<b>Hi</b> {name}! これは長いメッセージです。It takes more than one line, and more than two.";
    // The same text is sent under both ids over Birch's socket. One message arrives, not two, and
    // it bears Birch's name.
    for (const std::string& sender : {userId, friendId})
        other.send(jsonText(JsonObject{{"action", "OnMessage"}, {"user_id", sender}, {"message", reply}}));
    awaitMessages(3);
    await([&] { return heard.size() == 3; });
    EXPECT_THAT(heard, testing::ElementsAre("Hello!", "******", reply));

    EXPECT_EQ(chat().m_InputText->text(), "");
    EXPECT_FLOAT_EQ(cell(0).mMsgText->node()->localPosition().x, 158.76f);
    EXPECT_EQ(cell(0).mItemBg->node()->size().y, 70);
    EXPECT_EQ(cell(0).node()->size().y, 120);
    EXPECT_EQ(cell(2).m_NickName->text(), "Birch");
    // The tags and the braces must appear exactly as typed.
    EXPECT_EQ(cell(2).mMsgText->text(), reply);
    EXPECT_EQ(cell(2).node()->size().y, cell(2).mMsgText->node()->size().y + 60);

    chat().OnMessageReceived(jsonText(JsonObject{{"sender_id", friendId}, {"receive_id", friendId}}));
    EXPECT_FALSE(logged(friendId));
}

TEST_F(Chat, OnlyTheNextVisitConnectsAgain) {
    open();
    say("first");
    awaitMessages(1);
    ui.tap("OnClick_PlayMain");
    visit();
    // The second visit finds the socket open and makes no new connection.
    EXPECT_EQ(requestCount("/chat"), 1);

    chat().webSocket->close();
    await([] { return !chat().webSocket; });
    say("second");
    // With the socket closed the text stays in the field, so it can be committed after the next
    // visit.
    EXPECT_EQ(chat().m_InputText->text(), "second");
    ui.tap("OnClick_PlayMain");
    visit();
    ui.tap("OnClick_Commit");
    awaitMessages(2);
    EXPECT_TRUE(ui.shows("first") && ui.shows("second"));
}

TEST_F(Chat, ALongHistoryHasCellsOnlyForWhatIsInSight) {
    open();
    // Broken JSON, an array and a bare number must each be dropped without adding a message.
    for (const char* malformed : {"{", "[1]", "7"}) chat().OnMessageReceived(malformed);
    EXPECT_TRUE(userData().m_List_ChatRes.empty());
    // Numbers divisible by 3 come from another player. 299 leaves 2, so it is the player's own and
    // its cell shows no icon.
    for (int number = 0; number < 300; ++number) deliver(concat("message ", number), number % 3 ? userId : "another");
    ui.settle();
    EXPECT_TRUE(ui.shows("message 299"));
    EXPECT_FALSE(ui.shows("message 297"));
    EXPECT_FALSE(cell(299).mIcon->activeSelf());

    ui.swipe(chat().mLoopListView, {0, -400});
    EXPECT_FALSE(ui.shows("message 299"));
    // Fewer than 16 cells serve 300 messages, even after scrolling.
    EXPECT_LT(chat().node()->getAllInChildren<ChatPrefab>(true).size(), 16u);
}

}  // namespace
