/*
 * Walks through the tabs of the home screen's menu and checks that panels, stored preferences,
 * sound mixer and server account agree after each action. Most tests start with the fixture's
 * login and a tap on a tab; a second login in the same test stands for a restart of the game.
 * Tests that change master texts do so between the login and the opening of the menu, because the
 * panels read their texts when they open. Web pages are checked by address, and by content only
 * where a web engine runs.
 */
#include <regex>

#include "app/sounds.h"
#include "engine/audio/audio.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite.h"
#include "engine/web/web_view.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "screens/home/game_main_ui.h"
#include "screens/home/menu_profile.h"
#include "screens/home/menu_settings.h"
#include "tests/support/game/game_fixture.h"

namespace {

using qel::Enum::Language;
using support::chosenLanguage;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

struct Options : GameTest {
    // The menu opens on INFO, so that tab needs no tap. Each call logs in again, which the volume
    // test uses as its restart.
    void open(const std::string& tab = "INFO") {
        logIn();
        ui.tap("OnClick_Menu");
        if (tab != "INFO") ui.tap("On_Click_Menu_Down(" + tab + ")");
    }
    void rename(const std::string& nickname) {
        ui.type("m_input", nickname);
        ui.tap("On_OK_Btn");
    }
};

TEST_F(Options, ChangesTheNicknameForItsPrice) {
    open();
    ui.tap("On_Click_ChangeSelfInfo");
    ui.tap("On_Close_Btn");
    ui.tap("On_Click_ChangeNickName");
    // A blank, a hyphen and a forbidden word are turned down by the client itself, as the request
    // count of 0 shows. Each refusal leaves the popup open, so the next name can be typed straight
    // away.
    for (const char* refused : {" ", "Al-ice", "my badword"}) rename(refused);
    EXPECT_EQ(requestCount("/auth/changeNickname"), 0);

    const int64_t emeralds = account().info.game_cash;
    // The space is dropped before the name is stored, so "Alice 01" becomes "Alice01" on the
    // server, the panel and the home screen alike.
    rename("Alice 01");
    EXPECT_EQ(account().info.nickname, "Alice01");
    EXPECT_EQ(ui.shown<UI_Menu_PlayerInfo>()->nickName->text(), "Alice01");
    EXPECT_EQ(homeUI().m_NickName->text(), "Alice01");
    EXPECT_EQ(homeUI().m_Cash->text(), grouped(emeralds - 100));

    ui.tap("On_Click_ChangeNickName");
    rename("TooPoor");
    EXPECT_TRUE(ui.shows("UI_Menu_NickNamePopup"));
    EXPECT_EQ(userData().m_Info.nickname, "Alice01");
}

TEST_F(Options, UnlocksAndWearsAnIcon) {
    grant("302x1000 1002 1005 1008 1010 1014 1016 20005");
    open();
    for (const char* fault : {"cut", "refuse"}) {
        // A list that fails to arrive must leave the popup layer hidden, or it would lie over the
        // button that the next round taps.
        injectFault("/auth/iconlist", fault);
        ui.tap("On_Click_ProfileIcon");
        EXPECT_FALSE(homeUI().m_UI_Menu->PopupBase->activeSelf()) << fault;
    }
    ui.tap("On_Click_ProfileIcon");
    ASSERT_EQ(ui.findAll("UI_Menu_Char_Icon").size(), 9u);

    // Searches the cells at each call, so a check made after an unlock reads the cell that is in
    // the list by then. The id must be present, since the result is dereferenced at once.
    const auto cellOf = [](int id) {
        const auto cells = homeUI().m_UI_Menu->node()->getAllInChildren<UI_Menu_Char_Icon>();
        return *std::ranges::find_if(cells, [id](const auto& cell) { return cell->charID == id; });
    };
    for (const int id : {1014, 20005, 1002}) {
        // The expected balance is worked out before the tap, while the cell still shows its price;
        // afterwards both the account and the label on the home screen must match it.
        const int64_t left = account().info.game_cash - cellOf(id)->money;
        EXPECT_GT(cellOf(id)->money, 0);
        ui.tap(cellOf(id));
        EXPECT_EQ(account().info.game_cash, left);
        EXPECT_EQ(homeUI().m_Cash->text(), grouped(left));
        EXPECT_FALSE(cellOf(id)->moneyObject->activeSelf());
    }
    // The loop has already unlocked 1002, so this tap is for wearing it. The account and the
    // profile panel are compared after the popup is closed.
    ui.tap(cellOf(1002));
    EXPECT_FALSE(ui.shows(cellOf(1002)->node()->findDeep("Selected"))) << "the list marks no icon as worn";
    ui.tap("On_Close_Btn");
    EXPECT_EQ(account().info.active_profile_icon, 1002);
    EXPECT_EQ(ui.shown<UI_Menu_PlayerInfo>()->CharIcon->sprite()->name, "power_mira");
}

// Battles go on behind the menu: the bar under "75 / 520" stands at 75 / 520 after each reward and level-up.
TEST_F(Options, TheExperienceBarFollowsItsNumbersWhileBattlesGoOnBehind) {
    logIn();
    ui.tap("OnClick_PlayBattle");
    ui.tap("OnClick_PlayMain");
    ui.tap("OnClick_Menu");
    // Held for the whole test, so the checks read the same panel while rewards arrive behind it.
    const Ref<UI_Menu_PlayerInfo> panel = ui.shown<UI_Menu_PlayerInfo>();
    const auto barAtItsNumbers = [&](const char* when) {
        ui.check(when);
        std::string label = panel->Exp->text();
        // Without this a label such as "1,200 / 3,000" would be read as 1 and 200, because the
        // pattern ends a number at the first character that is no digit.
        std::erase(label, ',');
        std::smatch numbers;
        if (!std::regex_search(label, numbers, std::regex(R"((\d+)\D+(\d+))"))) {
            ADD_FAILURE() << when << ": " << label;
            // A share can't be negative, so a label without two numbers also fails the comparisons
            // with 0 made by the callers.
            return -1.0f;
        }
        // For "75 / 520" the bar has to be filled to 75 / 520, about 0.144.
        const float filled = std::stof(numbers[1]) / std::stof(numbers[2]);
        EXPECT_FLOAT_EQ(panel->ExpFill->fillAmount(), filled) << when << ": " << label;
        return filled;
    };
    const auto fightOnce = [&] {
        // Counted before the wait, so a reward from an earlier battle can't end it. Settling
        // afterwards lets the answer reach the panel before it is read.
        const int fought = requestCount("/battle/reward");
        ui.waitUntil("a reward", [&] { return requestCount("/battle/reward") > fought; }, 300);
        ui.settle();
    };
    EXPECT_EQ(barAtItsNumbers("a new account"), 0);
    fightOnce();
    EXPECT_GT(barAtItsNumbers("after a reward"), 0);

    const int level = userData().m_Info.user_level;
    // Raises the experience on the server so that the next reward brings a level-up. The assertion
    // after the battle ends the test if none came, since the level-up window to be closed would
    // then be missing.
    server.edit([](devserver::Call& call) { call.info().user_exp = 99; });
    fightOnce();
    ASSERT_GT(userData().m_Info.user_level, level);
    ui.tap("LevelupUI/OnClick_Close");
    EXPECT_THAT(panel->Level->text(), testing::HasSubstr(std::to_string(userData().m_Info.user_level)));
    barAtItsNumbers("after a level-up");
}

TEST_F(Options, VolumesConfirmedWithOkSurviveARestart) {
    open("SOUND");
    ui.tap("On_Click_EffectBtn");
    // Effects are switched off at this point, so the tap moves the slider to about its middle
    // while the volume stays 0. The position shows only after the restart, when switching effects
    // on again gives about 0.5.
    ui.tap("m_FX_Slider");
    EXPECT_NEAR(sounds().getVolume_Fx(), 0, 0.001);
    ui.tap("m_BGM_Slider");
    // Sets an exact value, which a tap could only approximate; 0.25 has to read as "25" on the
    // label.
    ui.shown<UI_Menu_Sound>()->m_BGM_Slider->setValue(0.25f);
    EXPECT_EQ(ui.shown<UI_Menu_Sound>()->BGM->text(), "25");
    ui.tap("On_Click_OkBtn");

    // Logs in a second time, so the values checked from here come from what OK stored.
    open("SOUND");
    EXPECT_NEAR(sounds().getVolume_Music(), 0.25, 0.001);
    EXPECT_EQ(ui.shown<UI_Menu_Sound>()->BGM->text(), "25");
    EXPECT_NEAR(sounds().getVolume_Fx(), 0, 0.001);
    ui.tap("On_Click_EffectBtn");
    EXPECT_NEAR(sounds().getVolume_Fx(), 0.5, 0.02);
}

TEST_F(Options, AStoredMusicSwitchOtherThanOneIsOffAtStartAndOnThePanel) {
    logIn();
    // Only a stored 1 counts as on. The 2 is saved before the second login because the switch is
    // applied at start, where the music group must come out at -40 decibels.
    preferences().setInt("BGM_ON", 2);
    preferences().setFloat("MusicVolume", 0.8f);
    preferences().save();
    logIn();
    EXPECT_EQ(audio().group("BgmVolumn").decibels, -40);
    ui.tap("OnClick_Menu");
    ui.tap("On_Click_Menu_Down(SOUND)");
    const UI_Menu_Sound& panel = *ui.shown<UI_Menu_Sound>();
    EXPECT_FALSE(panel.isBGM);
    EXPECT_TRUE(panel.OffBGMBtn->activeSelf());
    EXPECT_FALSE(panel.OnBGMBtn->activeSelf());
    // Opening the panel must not change the mixer either.
    EXPECT_EQ(audio().group("BgmVolumn").decibels, -40);
    ui.tap("On_Click_BGMBtn");
    // The volume runs linearly from -40 decibels at 0 to -7 at 1, so the stored 0.8 gives 26.4 -
    // 40 = -13.6. It was kept while the switch was off.
    EXPECT_FLOAT_EQ(audio().group("BgmVolumn").decibels, 0.8f * 33 - 40);
    EXPECT_EQ(preferences().getInt("BGM_ON"), 1);
}

TEST_F(Options, LinksAGuestAccount) {
    SKIP_WITHOUT_WEB_PAGES();
    open("ACCOUNT");
    ui.tap("On_Click_ContinueBtn");
    ui.tap("On_Close_Btn");
    EXPECT_FALSE(ui.shows("On_Click_AppleBtn"));
    ui.tap("On_Click_TwitterBtn");
    ui.tapOnPage("Sign in as Clover");
    ui.waitFor("SUCCESS");
    ui.tap("onClick_OK");
    EXPECT_EQ(account().info.open_id, server.sampleIdentity("Clover"));
    EXPECT_EQ(ui.textOf("On_Click_TwitterBtn"), "completed");
    // Once linked, the button shows "completed" and takes no further tap.
    EXPECT_FALSE(ui.canTap("On_Click_TwitterBtn"));
}

TEST_F(Options, LabelsWhoseTextRowsAreMissingKeepWhatTheyShow) {
    logIn();
    editMaster(
        "DELETE FROM string_ui WHERE string_ui_id IN (103, 104, 6127, 6135);"
        "DELETE FROM string_msg WHERE string_msg IN (432, 1402)");
    ui.allow("missing text");
    // The panels are fetched while the menu is still closed, so "kept" is in place before opening
    // them tries to fill the labels.
    const Ref<Node> menu = homeUI().m_UI_Menu->node();
    const auto profile = menu->getInChildren<UI_Menu_PlayerInfo>(true);
    const auto nickname = menu->getInChildren<UI_Menu_NickNamePopup>(true);
    const auto account = menu->getInChildren<UI_Menu_Account>(true);
    std::vector<Ref<Text>> labels = account->m_Login_Text;
    labels.insert(labels.end(), {profile->Level, profile->Exp, profile->Vip, nickname->Resources, nickname->Info});
    for (const Ref<Text>& label : labels) label->setText("kept");

    ui.tap("OnClick_Menu");
    // The nickname popup and the account tab are opened too, since a label proves nothing until
    // the code that fills it has run.
    ui.tap("On_Click_ChangeNickName");
    ui.tap("On_Close_Btn");
    ui.tap("On_Click_Menu_Down(ACCOUNT)");
    for (const Ref<Text>& label : labels) EXPECT_EQ(label->text(), "kept") << label->node()->path();
}

TEST_F(Options, TheAccountPanelTakesTheFirstOfRepeatedTextRows) {
    logIn();
    // Read while each id still has a single row, so asking for the last one gives the original
    // text. After the insert below, that text belongs to the first row and "later" to the last.
    const std::string warning = withLineBreaks(uiText(6131, RepeatedRow::Last)), link = uiText(6135, RepeatedRow::Last),
                      ok = msgText(100, RepeatedRow::Last);
    // Has to come before the insert, which repeats ids that the tables already hold.
    letRowsRepeat({"string_ui", "string_msg"});
    editMaster(
        fmt::format("INSERT INTO string_ui (string_ui_id, {0}) VALUES (6131, 'later'), (6135, 'later');"
                    "INSERT INTO string_msg (string_msg, {0}) VALUES (100, 'later')",
                    languageColumn()));
    ui.tap("OnClick_Menu");
    ui.tap("On_Click_Menu_Down(ACCOUNT)");
    const auto& account = *homeUI().m_UI_Menu->node()->getInChildren<UI_Menu_Account>(true);
    EXPECT_EQ(account.Warning->text(), warning);
    EXPECT_EQ(ui.textOf(account.m_Login_Text.at(1)), "twitter " + link);
    EXPECT_EQ(account.BtnText->text(), ok);
}

TEST_F(Options, OpensTheInformationPages) {
    open("ETC");
    // Shared by CENTER, HELP and the notice popup further down.
    const std::string help = "/htmls/help/16/1/help.html?co=1&pr=16&u=" + userId + "&ts=none";
    for (const auto& [entry, address] :
         std::vector<std::pair<std::string, std::string>>{{"NOTICE", "/htmls/notice/list.html?pr=16&co=1"},
                                                          {"CENTER", help},
                                                          {"HELP", help},
                                                          {"CONTRACT", "no=82"},
                                                          {"PRIVACY", "no=83"}}) {
        ui.tap("On_Click_MenuBtn(" + entry + ")");
        EXPECT_THAT(ui.shown<WebView>()->address(), EndsWith(address));
        // Without a web engine there is no page text to read, and the address is the whole check.
        if (!engine::webEngineFailure()) EXPECT_THAT(ui.pageText(), testing::HasSubstr("ZORVEK")) << entry;
        if (!engine::webEngineFailure() && entry == "NOTICE") {
            // In the player's language alone, and a notice opens from the list.
            const std::map<Language, std::pair<std::string, std::string>> said{
                {Language::EN, {"Notices", "The winter league begins"}},
                {Language::JP, {"お知らせ", "冬のリーグ開幕"}},
                {Language::KO, {"공지사항", "겨울 리그 개막"}},
                {Language::CH, {"公告", "冬季联赛开幕"}}};
            // The lookup throws for a language outside these four, so a new language needs its own
            // entry here.
            const auto& [heading, notice] = said.at(chosenLanguage());
            EXPECT_THAT(ui.pageText(), HasSubstr("ZORVEK\n" + heading + "\n"));
            // The notice titles of the other three languages must be absent, which shows that the
            // list is not merely a mixture containing the right one.
            for (const auto& [language, words] : said)
                if (language != chosenLanguage()) EXPECT_THAT(ui.pageText(), Not(HasSubstr(words.second)));
            ui.tapOnPage(notice);
            ui.waitUntil("the notice",
                         [&] { return ui.pageText().find("2026-12-28\n" + notice) != std::string::npos; });
        }
        ui.tap("On_Click_Back_Btn");
        // The view has to be gone before the next entry, or its address could be mistaken for that
        // of the new page.
        EXPECT_FALSE(ui.shown<WebView>());
    }
    ui.tap("On_Click_MenuBtn(EMERALDS)");
    EXPECT_EQ(ui.shown<UI_Menu_Emeralds_Popup>()->Free->text(), toText(account().info.second_cash));
    ui.tap("On_Close_Btn");

    const auto notices = homeUI().m_UI_Menu->node()->getInChildren<UI_Menu_NoticePopup>(true);
    notices->OpenNoticeWindow(UI_Menu_NoticePopup::NoticeType::HELP);
    ui.waitFor("UI_Menu_NoticePopup");
    EXPECT_THAT(ui.shown<WebView>()->address(), EndsWith(help));
    if (!engine::webEngineFailure()) {
        // Only the notice popup's view takes the page's messages, and logs them.
        ui.waitUntil("the page's message", [&] { return logged("CallFromJS[loaded help/help]"); });
        const std::map<Language, std::string> helped{{Language::EN, "This helped"},
                                                     {Language::JP, "役に立った"},
                                                     {Language::KO, "도움이 됐어요"},
                                                     {Language::CH, "有帮助"}};
        ui.tapOnPage(helped.at(chosenLanguage()));
        ui.waitUntil("the button's message", [&] { return logged("CallFromJS[help useful]"); });
        // The notice list was opened from the menu earlier in this test, yet its message must not
        // appear in the log.
        EXPECT_FALSE(logged("CallFromJS[loaded notice/list]"));
    }
    ui.tap("On_Close_Btn");
    EXPECT_FALSE(ui.shown<WebView>());
}

}  // namespace
