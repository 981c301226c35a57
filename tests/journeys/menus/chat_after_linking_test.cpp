/*
 * Opens the chat, links the account through a web page so that the user id changes, and then sends
 * a message over the socket that was opened before the link.
 */
#include "engine/widgets/list_view.h"
#include "screens/home/chat.h"
#include "tests/support/game/game_fixture.h"

namespace {

/// The chat speaks with the id that its connection opened with, which a link made meanwhile does not change.
TEST_F(GameTest, TheChatStillTalksAfterTheAccountIsLinked) {
    SKIP_WITHOUT_WEB_PAGES();
    logIn();
    ui.tap("OnClick_PlayChat");
    ChatUI& chat = *findComponent<ChatUI>();
    const auto await = [&](const std::function<bool()>& condition) {
        ui.waitUntil("the chat", [&] {
            // The condition is tested again after a short wait for a socket event, because that
            // event may be what fulfils it. The socket can still be null early on.
            if (!condition() && chat.webSocket) chat.webSocket->waitForEvent(0.02);
            return condition();
        });
    };
    await([&] { return chat.webSocket && chat.webSocket->isOpen(); });

    ui.tap("OnClick_PlayMain");
    ui.tap("OnClick_Menu");
    ui.tap("On_Click_Menu_Down(ACCOUNT)");
    ui.tap("On_Click_ContinueBtn");
    ui.tap("On_Close_Btn");
    ui.tap("On_Click_TwitterBtn");
    ui.tapOnPage("Sign in as Clover");
    ui.waitFor("SUCCESS");
    ui.tap("onClick_OK");
    // Confirms that the id really changed; otherwise the message below would prove nothing about
    // the old connection.
    ASSERT_EQ(userData().GetId(), server.sampleIdentity("Clover"));
    ui.tap("UI_Menu/OnClick_Close");

    ui.tap("OnClick_PlayChat");
    ui.type("m_InputText", "Still here");
    ui.tap("OnClick_Commit");
    await([] { return userData().m_List_ChatRes.size() == 1; });
    ui.settle();
    EXPECT_EQ(ui.textOf(chat.mLoopListView->shownItem(0)), "Tester | Still here");
}

}  // namespace
