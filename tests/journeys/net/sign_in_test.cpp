/*
 * Signs in through the web page or the device's own service, both from the login screen at the
 * start and from the account panel. At the start, a new identity leads to the creation of an
 * account and a known one logs in. From the panel the identity is linked to the guest instead, and
 * one that has an account, or that would need a new one, ends in a failure box. SignIn supplies
 * the steps on the page, and Linking adds a panel and a login canvas set up over a guest at the
 * title.
 */
#include "app/startup/loading_scene.h"
#include "app/startup/login.h"
#include "content/assetbundle_mgr.h"
#include "engine/platform/preferences.h"
#include "engine/platform/services.h"
#include "engine/web/web_view.h"
#include "tests/support/game/game_fixture.h"

namespace {

constexpr const char* loginPath = "/auth/login";

struct SignIn : GameTest {
    void SetUp() override { SKIP_WITHOUT_WEB_PAGES(); }
    void openPage() {
        profile.identity = false;
        launch();
        ui.waitFor("Twitter_Login");
        ui.tap("Twitter_Login");
    }
    /// A link of the sign-in page, or the game's back button over it.
    void choose(std::string_view link) {
        // The prefix decides where the tap goes: "OnClick_TwitterBack" is a widget of the game,
        // while "Cancel" is a link inside the page.
        link.starts_with("OnClick_") ? ui.tap(std::string(link)) : ui.tapOnPage(link);
        // The page answers in its own time, so its end is told by the back button that disappears
        // with it.
        ui.waitUntilGone("OnClick_TwitterBack");
        ui.settle();
        EXPECT_FALSE(ui.shown<WebView>());
    }
    /// Gives the sample identity "Aster" an account of its own.
    void makeAstersAccount() {
        // Goes straight to the server, past the game, so that the account exists before the game
        // asks for it.
        server.request(loginPath, {{"id", server.sampleIdentity("Aster")},
                                   {"platform", "2"},
                                   {"device_id", "d"},
                                   {"os", 1},
                                   {"lang", 4},
                                   {"nickname", "Aster"},
                                   {"character_id", 1003}});
    }
};

TEST_F(SignIn, ANewIdentityCreatesAnAccountThatTheNextStartFinds) {
    openPage();
    EXPECT_EQ(ui.shown<WebView>()->address(), server.origin() + "/v1/auth/twitter?server_num=1&id=null");
    choose("Sign in as Birch");
    ui.tap("CharSelectBtn");
    ui.type("m_NickNameField", "Birchy");
    ui.tap("OnClick_CreateID");
    ui.waitFor("OnClickPlay");
    // A creation sends the platform as the string "2", while the login at the next start sends the
    // number 2. Comparing the dumped text keeps the two apart.
    EXPECT_EQ(lastRequest(loginPath)["platform"].dump(), R"("2")");

    launchToTitle();
    EXPECT_EQ(lastRequest(loginPath)["id"].asString(), server.sampleIdentity("Birch"));
    EXPECT_EQ(lastRequest(loginPath)["platform"].dump(), "2");
    EXPECT_EQ(userData().m_Info.nickname, "Birchy");
    EXPECT_TRUE(LoadingScene::loggedInSocially());
    EXPECT_FALSE(logged(server.sampleIdentity("Birch")));
}

TEST_F(SignIn, CancellingReturnsToTheChoicesAndAKnownIdentityLogsIn) {
    makeAstersAccount();
    openPage();
    // Both ways out, the page's own link and the game's back button, must lead to the choices, or
    // the next Twitter_Login tap finds no button.
    choose("Cancel");
    ui.tap("Twitter_Login");
    choose("OnClick_TwitterBack");
    ui.tap("Twitter_Login");
    choose("Sign in as Aster");
    ui.waitFor("OnClickPlay");
    EXPECT_EQ(lastRequest(loginPath)["platform"].dump(), R"("2")");
    EXPECT_EQ(userData().m_Info.nickname, "Aster");
}

TEST_F(SignIn, OnlyAWholeResultFromTheGameServerCounts) {
    openPage();
    // The first two addresses belong to another host, the second with the local one only before
    // the @, where it is user information. The other four come from the game server but lack
    // parameters, have result as a value instead of a key, give a no value, or have a letter for
    // c.
    const std::string own = server.origin() + "/done?", result = "result=1&a=abc&b=2&c=1";
    for (const std::string& address :
         {"http://evil.example/?" + result, "http://127.0.0.1@evil.example/?" + result, own + "result=1",
          own + "x=result&a=abc&b=2&c=1", own + "result=1&a&b=2&c=1", own + "result=1&a=abc&b=2&c=x"}) {
        ui.shown<WebView>()->addressChanged(address);
        // An accepted result would close the page within this time. The page must also stay open
        // for the next address.
        ui.runFor(1.5);
        ASSERT_TRUE(ui.shown<WebView>()) << address;
    }
    // A parameter before result does no harm. The values after it are taken as id "abc" and
    // platform "2", and the last one, 1, opens the creation of an account.
    ui.shown<WebView>()->addressChanged(own + "first=0&" + result);
    ui.waitFor("Login_CreateID");
    EXPECT_EQ(ui.shown<Login>()->SNS_id + ui.shown<Login>()->SNS_platform, "abc2");
}

// Answers within the call itself. The token is a fixed text whose first word the tests look for in
// the log.
struct SignedInDevice : SignInService {
    void signIn(std::function<void(const SignInResult&)> done) override { done({id, "SECRET-TOKEN"}); }
    std::string id;
};

/// The login screen as the account panel opens it, over a guest who is logged in.
struct Linking : SignIn {
    // The constructor runs before SetUp, so this work is done even where the test is then skipped.
    // The location and the panel are set before Create, which thus finds the login already placed
    // in the panel.
    Linking() {
        makeAstersAccount();
        launchToTitle();
        panel = Node::create("Panel")->add<UI_base>();
        login = instantiate(assetbundleMgr::inst()->LoadFrom<Login>("prefabs", "Login_Canvas"));
        login->m_Login_location = Login::InAccountPanel;
        login->m_UI_Menu_Account = panel;
        login->Create();
        // Drops the requests made so far, so that a later count of zero logins speaks of the
        // linking alone.
        server.forgetRequests();
    }
    void throughPage() {
        // Closed first, so that a panel found active afterwards was brought back by the login.
        panel->Close();
        login->Open();
        login->Twitter_Login();
        ui.settle();
    }
    void throughDevice(const std::string& id) {
        auto service = std::make_unique<SignedInDevice>();
        service->id = id;
        platformServices().signIn = std::move(service);
        login->Open();
        login->Apple_Login();
    }
    void dismiss(const char* message) {
        ui.waitFor(message);
        ui.tap("onClick_OK");
        EXPECT_FALSE(login->activeSelf());
    }

    Ref<UI_base> panel;
    Ref<Login> login;
};

TEST_F(Linking, ThePageLinksTheGuest) {
    throughPage();
    choose("Cancel");
    EXPECT_TRUE(panel->activeSelf() && !login->activeSelf());

    throughPage();
    choose("Sign in as Clover");
    dismiss("SUCCESS");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(userData().GetId(), server.sampleIdentity("Clover"));
    launchToTitle();
    EXPECT_EQ(lastRequest(loginPath)["id"].asString(), server.sampleIdentity("Clover"));
    // Linking replaces the id that the game logs in with, while the account keeps the guest's
    // user_id.
    EXPECT_EQ(userData().m_Info.user_id, userId);
}

TEST_F(Linking, TheDeviceLinksTheGuestWithoutLoggingItsToken) {
    // Only the first attempt gets this answer. It ends without a box, and the second attempt
    // reaches the server.
    injectFault("/auth/apple", "replace", {{"body", R"({"code":403,"auth":"SECRET"})"}});
    throughDevice("device-4711");
    ui.settle();
    EXPECT_FALSE(ui.shows("MessageBox"));

    throughDevice("device-4711");
    dismiss("SUCCESS");
    EXPECT_EQ(account().info.open_id, "device-4711");
    EXPECT_EQ(preferences().getInt("platform"), 1);
    EXPECT_FALSE(logged("SECRET") || logged("device-4711"));
}

TEST_F(Linking, NeitherRoadLeadsToAnotherAccountOrANewOne) {
    throughPage();
    choose("Sign in as Aster");
    dismiss("Failed");
    throughDevice(server.sampleIdentity("Aster"));
    dismiss("Failed");

    throughPage();
    // The status 1, which opens Login_CreateID at the start, counts as a failure in the panel.
    ui.shown<WebView>()->addressChanged(server.origin() + "/done?result=1&id=abc&platform=2&status=1");
    dismiss("Failed");
    injectFault("/auth/apple", "replace", {{"body", R"({"code":200,"data":{"status":1}})"}});
    throughDevice("device-4711");
    dismiss("Failed");

    // After four failed attempts no login was sent, and the guest's id and platform are as before.
    EXPECT_EQ(requestCount(loginPath), 0);
    EXPECT_EQ(userData().GetId(), userId);
    EXPECT_EQ(preferences().getInt("platform"), 0);
}

TEST_F(Linking, TheStoredIdIsEscapedInThePagesAddress) {
    // Left as it is, the & would end the id parameter after "a".
    preferences().setString("user_id", "a&b");
    throughPage();
    EXPECT_THAT(ui.shown<WebView>()->address(), testing::EndsWith("?server_num=1&id=a%26b"));
    choose("OnClick_TwitterBack");
    EXPECT_FALSE(login->activeSelf());
}

}  // namespace
