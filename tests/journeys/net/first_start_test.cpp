/*
 * Walks through a first start of the game, from the consent popup over guest login, hero choice
 * and nickname to the title and the home scene. A test first sets what the profile already holds,
 * since launch reads the start from it, and then taps widgets by name and lets the engine run.
 * Results are read from several sides: the widgets shown, the requests the server received, and
 * the player's state in preferences and userData.
 */
#include "app/game_global.h"
#include "app/sounds.h"
#include "app/startup/account_creation.h"
#include "app/startup/app_main.h"
#include "app/startup/loading_scene.h"
#include "content/assetbundle_mgr.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/layout.h"
#include "engine/core/scenes.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "engine/web/web_view.h"
#include "engine/widgets/input_field.h"
#include "tests/support/game/game_fixture.h"
#include "ui/texts.h"
#include "ui/word_list.h"

namespace {

using FirstStart = GameTest;

TEST_F(FirstStart, AGuestConsentsChoosesAHeroAndComesBack) {
    // Both flags have to be off before launch: without consent the start stops at RightPopup, and
    // without an identity it goes on to the login choices.
    profile = {.consent = false, .identity = false};
    launch();
    ui.step();
    ui.check("start");
    ui.waitFor("RightPopup");
    for (const auto& [button, number] : {std::pair{"On_Click_RightBtn", "82"}, {"On_Click_UserInfoBtn", "83"}}) {
        ui.tap(button);
        EXPECT_THAT(ui.shown<WebView>()->address(), testing::EndsWith(concat("article.html?pr=16&co=1&no=", number)));
        ui.tap("On_Click_Back_Btn");
        EXPECT_FALSE(ui.shown<WebView>());
    }
    // The master database must not be fetched before the player consents, so this check stands
    // right before the OK tap.
    EXPECT_EQ(requestCount("/content/DB.sqlite"), 0);
    ui.tap("On_Click_Ok_Btn");
    ui.waitFor("Guest_Login");
    EXPECT_FALSE(ui.shows("Apple_Login"));

    ui.tap("Guest_Login");
    ui.tap("OnClick_Back");
    ui.tap("Guest_Login");
    // Begins at page 2 and ends at 1, so that the first page too is reached by a change. Page 3,
    // for example, must show name text 11003, and the count of one shows that the previous page
    // left no button behind.
    for (const int page : {2, 3, 4, 1}) {
        ui.tap(concat("OnClick_Selectmenu(", page, ")"));
        ASSERT_EQ(ui.findAll("CharSelectBtn").size(), 1);
        EXPECT_THAT(ui.textOf("CharSelectBtn"), testing::HasSubstr(nameText(11000 + page, RepeatedRow::Last)));
    }
    // The choice on page 1 is taken back by closing Login_CharInfo. The one on page 2 counts,
    // hence hero 1002 in the request below.
    ui.tap("CharSelectBtn");
    ui.tap("Login_CharInfo/OnClick_Close");
    ui.tap("OnClick_Selectmenu(2)");
    ui.tap("CharSelectBtn");
    ASSERT_EQ(ui.findAll("Login_CharSpine").size(), 1);
    EXPECT_EQ(ui.shown<Login_CharSpine>()->m_Animator->state(), "active1");

    ui.type("m_NickNameField", "taro!");
    // The exclamation mark gets the name refused, which shows as a tween of the field's parent.
    // Settling would let that tween run out before it can be seen.
    ui.tapWithoutSettling("OnClick_CreateID");
    EXPECT_TRUE(isTweening(ui.find("m_NickNameField")->parent().get()));
    ui.runFor(1);
    EXPECT_EQ(requestCount("/auth/login"), 0);

    ui.type("m_NickNameField", "山田 taro");
    ui.tap("OnClick_CreateID");
    ui.waitFor("OnClickPlay");
    const Json creation = lastRequest("/auth/login");
    // A guest's creation carries the id key without a value. The blank typed into the nickname is
    // dropped on the way to the account.
    EXPECT_TRUE(creation.has("id") && !creation["id"]);
    EXPECT_EQ(creation["platform"].dump(), "0");
    EXPECT_EQ(creation["character_id"].asInt(), 1002);
    userId = preferences().getString("user_id");
    EXPECT_EQ(account().info.nickname, "山田taro");
    EXPECT_FALSE(logged(userId));

    launchToTitle();
    EXPECT_EQ(lastRequest("/auth/login")["id"].asString(), userId);
    EXPECT_EQ(userData().m_Info.nickname, "山田taro");
    EXPECT_EQ(userData().m_List_PlayerUnit.at(0)->m_character_ID, 1002);
}

TEST_F(FirstStart, ARefusedCreationReturnsToTheNickname) {
    profile.identity = false;
    launch();
    ui.waitFor("Guest_Login");
    ui.tap("Guest_Login");
    ui.tap("OnClick_Selectmenu(4)");
    // Page 5 lies beyond the four pages, so the call must leave page 4 chosen, as hero 1004 at the
    // end shows.
    ui.shown<Login_CreateID>()->Selectmenu(5);
    ui.tap("CharSelectBtn");
    ui.type("m_NickNameField", "Lumi");
    // The fault meets one request only: the first creation is refused, and the same tap repeated
    // with nothing retyped goes through.
    injectFault("/auth/login", "refuse");
    ui.tap("OnClick_CreateID");
    ui.tap("onClick_OK");
    EXPECT_EQ(ui.shown<InputField>()->text(), "Lumi");
    EXPECT_TRUE(ui.shows("Login_CharSpine"));
    ui.tap("OnClick_CreateID");
    ui.waitFor("OnClickPlay");
    EXPECT_EQ(userData().m_List_PlayerUnit.at(0)->m_character_ID, 1004);
}

// The sample word list ends in a line feed, whose empty line must not match everything.
TEST_F(FirstStart, NicknamesAreLettersDigitsKanaOrIdeographsOffTheWordList) {
    launchToTitle();
    for (const char* good : {"山田taro", "タロー・", "t a r o", "Z9"}) {
        EXPECT_EQ(checkNickname(good), NicknameCheck::Accepted) << good;
    }
    // Among these are full-width letters, an iteration mark, the first two bytes of a three-byte
    // character, and listed words found inside a name or across a blank.
    for (const char* bad : {"", "  ", "taro!", "ｔａｒｏ", "taro\n", "ヽ", "\xE3\x82", "TheAdmin", "ad min"}) {
        EXPECT_EQ(checkNickname(bad), NicknameCheck::Refused) << bad;
    }
    // Without the bundles and the "data" entry the list cannot be loaded, and a name that would
    // otherwise pass gets its own answer.
    assetbundleMgr::inst()->ReleaseAllAssetBundle();
    allData::inst().all_bundle_info_dict->erase("data");
    EXPECT_EQ(checkNickname("taro"), NicknameCheck::NoWordList);
}

TEST_F(FirstStart, PlayLoadsTheSoundsAndTheHomeSceneAndUnloadsTheTitle) {
    launchToTitle();
    Layout::define("gamemain", R"(<Scene name="Home" script="Scene" m_type="GAMEMAIN"/>)");
    ui.tapWithoutSettling("OnClickPlay");
    EXPECT_FALSE(ui.shows("OnClickPlay"));
    // The home scene is still missing 0.9 seconds after the tap and there after 1.4, so the wait
    // before loading ends in between.
    ui.runFor(0.9);
    EXPECT_FALSE(service<Scenes>().isLoaded("gamemain"));
    ui.runFor(0.5);
    EXPECT_THAT(service<Scenes>().loaded(), testing::ElementsAre("start", "gamemain"));
    EXPECT_EQ(gameGlobal().main->m_CurrentType, SceneType::GAMEMAIN);
    EXPECT_TRUE(sounds().playMusic(BGM::home));
}

TEST_F(FirstStart, ThePagesFitATallScreenAndAWideOne) {
    profile.identity = false;
    launch();
    for (const Vec2 size : {Vec2{720, 1680}, Vec2{960, 1280}}) {
        service<Screen>().size = size;
        ui.waitFor("Guest_Login");
        // The round ends with OnClick_Back, which brings Guest_Login back for the next screen
        // size.
        for (const char* button : {"Guest_Login", "CharSelectBtn", "Login_CharInfo/OnClick_Close", "OnClick_Back"}) {
            ui.tap(button);
        }
    }
}

}  // namespace
