/*
 * Takes the game from its launch to the title while the server answers well, wrongly, late or not
 * at all. StartUp deals with what the start needs before a login, such as the resource list and
 * the bundles' address. StoredLogin uses the identity that the profile holds by default and looks
 * at the login: the state it restores, the languages, and the way on after a failure. Faults meet
 * the next matching request, so they are put in place before the launch or the tap that sends it.
 */
#include "app/game_global.h"
#include "app/startup/loading_scene.h"
#include "content/all_data.h"
#include "content/temp_string.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings.h"
#include "engine/platform/window.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"
#include "tests/support/game/game_fixture.h"
#include "ui/common_popup.h"

namespace {

using StartUp = GameTest;
using StoredLogin = GameTest;

constexpr const char* listPath = "/api/resource/list";
constexpr const char* loginPath = "/auth/login";

TEST_F(StartUp, AResourceListWithoutTheBundlesAddressesStopsAtTheBox) {
    // The answers fail at different depths: an error code, no bundle part, no JSON at all, a
    // bundle without its base address, and an android part that is null or empty. The same box
    // must meet them all.
    for (const char* list : {R"({"code":404})", R"({"code":500})", R"({"sqlite":"http://127.0.0.1/db"})", "<html>",
                             R"({"bundle":{"android":{"asset_bundle_list.json":"x"}}})",
                             R"({"bundle":{"android_base_url":"","android":null}})",
                             R"({"bundle":{"android_base_url":"","android":{}}})"}) {
        SCOPED_TRACE(list);
        injectFault(listPath, "replace", {{"body", list}});
        launch();
        ui.waitFor(TempString::ERR_FAIL_TO_DOWNLOAD_BUNDLE_INFO);
        ui.tap("onClick_OK");
        // Two more seconds show that nothing comes back after the OK, neither a spinner nor a
        // second box.
        ui.runFor(2);
        EXPECT_FALSE(LoadingScene::inst() || ui.shows("Spinner") || ui.shows("MessageBox"));
    }
}

TEST_F(StartUp, AnUnreachableServerIsNamedInTheLogAndTheBoxClosesTheGame) {
    launch();
    // The addresses are changed after launch but before the engine runs on, so the requests of
    // this start go to a port where nothing is expected to listen.
    setSetting("static_host", "http://127.0.0.1:1");
    setSetting("game_server", "http://127.0.0.1:1/v1");
    // Expected errors are announced before the wait in which they are logged, as an unannounced
    // one fails the test.
    ui.expectError("The game server does not answer at");
    ui.waitFor(TempString::ERR_FAIL_TO_DOWNLOAD_BUNDLE_INFO);
    EXPECT_FALSE(ui.shows("Spinner"));
    // Each of these lines must come exactly once, so a failure reported twice would show here.
    EXPECT_EQ(loggedLines("The game server does not answer at http://127.0.0.1:1/v1: Failed to connect"), 1);
    EXPECT_EQ(loggedLines("http://127.0.0.1:1/v1/api/resource/list: Failed to connect"), 1);
    EXPECT_EQ(loggedLines("http://127.0.0.1:1/jsons/maintenance/16/maintenance.json: Failed to connect"), 1);
    // The failure alone does not end the game; the request to quit comes with the OK.
    EXPECT_FALSE(Engine::current().quitRequested());
    ui.tap("onClick_OK");
    EXPECT_TRUE(Engine::current().quitRequested());
}

TEST_F(StartUp, ASlowServerShowsTheSpinnerAfterASecondAndTimesOut) {
    // The answer is held back for 60 seconds, well beyond the 32 or so that pass below, so the box
    // can only come from the request's own time limit.
    injectFault(listPath, "delay", {{"ms", 60000}});
    ui.expectError("The game server does not answer at " + server.origin() + "/v1: the request timed out");
    launch();
    // This log line marks the moment from which the spinner's second is measured: nothing at once,
    // and the spinner after 1.1 seconds.
    ui.waitUntil("the resource list", [&] { return logged("번들: 다운로드할 번들 버젼: 1.0.0"); });
    EXPECT_FALSE(ui.shows("Spinner"));
    Engine::current().runFor(1.1);
    EXPECT_TRUE(ui.shows("Spinner"));
    Engine::current().runFor(30);
    ui.waitFor(TempString::ERR_FAIL_TO_DOWNLOAD_BUNDLE_INFO, 1);
    EXPECT_FALSE(ui.shows("Spinner"));
}

TEST_F(StartUp, TheBaseAddressGetsItsSlashAndTheHostCanSwitchTheLogViewerOn) {
    launchToTitle();
    // Shows that the viewer is off with the host's usual answers; without this the last check
    // would prove nothing.
    EXPECT_FALSE(ui.shows("ForDevManager"));

    // Written without a slash at its end, which the start has to add. The rest of the list is
    // complete, so that the game still reaches the title.
    const std::string base = server.origin() + "/content/bundles";
    const JsonObject bundle{{"android_base_url", base},
                            {"android", JsonObject{{"asset_bundle_list.json", base + "/asset_bundle_list.json"}}}};
    const JsonObject list{{"sqlite", server.origin() + "/content/DB.sqlite"}, {"bundle", bundle}};
    injectFault(listPath, "replace", {{"body", jsonText(list)}});
    // It is "reporter" set to false, not to true, that brings ForDevManager up.
    injectFault("/content/bundles/lgo.txt", "replace", {{"body", R"({"reporter":false})"}});
    launchToTitle();
    EXPECT_EQ(allData::inst().assetBundleDownloadUrlBase, base + "/");
    EXPECT_TRUE(ui.shows("ForDevManager"));
}

TEST_F(StartUp, AServiceThatIsNotThereIsSaidOnceAsInformation) {
    // Must be set before the launch, since the service is looked for during the start.
    profile.crashReporting = false;
    launchToTitle();
    // A journey fails on any logged error.
    EXPECT_EQ(loggedLines("The crash-reporting service is unavailable on the desktop"), 1);
    EXPECT_EQ(loggedLines("Crash reporting"), 1);
}

TEST_F(StoredLogin, RestoresTheWholeState) {
    // An entry is an id with an amount after the x; a bare id such as 1005 is one hero. Together
    // with 1001, which the account already has, this gives the two units counted below.
    grant("301x777 80x20 1005 101005x3 130002x2 400501x2");
    launchToTitle();
    const UserData& user = userData();
    EXPECT_EQ(user.m_Info.game_money, account().info.game_money);
    EXPECT_GE(heldCount(user.m_Dic_consume_item, 80), 20);
    EXPECT_EQ(heldCount(user.m_Dic_character_piece, 101005), 3);
    EXPECT_EQ(heldCount(user.m_Dic_spirit_piece, 130002), 2);
    EXPECT_TRUE(user.m_Dic_Jewel.contains(400501));
    // The dictionary must be as large as the list in the login's answer, so an item that was
    // dropped or that overwrote another would show.
    EXPECT_EQ(user.m_Dic_Equipment.size(), user.AddRewardRes_->data.equipItem.size());
    EXPECT_EQ(user.m_List_TotalUnit.size(), 2);
    EXPECT_TRUE(dataManager().FindSpiritID(20001));
    EXPECT_FALSE(user.m_List_TotalSpiritBoard.empty());
    EXPECT_EQ(user.m_List_Battle_PlayUnit, UnitList{dataManager().FindUnitID(1001)});
    const auto worn = std::ranges::count_if(user.m_List_TotalSpiritBoard, &SpiritBoard::m_IsMount);
    // With no board worn, the next check would pass on zero log lines.
    ASSERT_GT(worn, 0);
    EXPECT_EQ(loggedLines("장착 아이디 : "), worn) << "once for each worn board";
    // Searching for both lines as one text also fixes their order. The label user_id is logged,
    // but the id itself must not be, as the end of the test checks.
    EXPECT_TRUE(logged(concat("대기시간 : ", user.m_next_start_sec, "\nuser_id : "))) << "the wait, then the identity";
    EXPECT_FALSE(LoadingScene::loggedInSocially());
    EXPECT_TRUE(logged("Tester"));
    EXPECT_FALSE(logged(userId));
}

TEST_F(StoredLogin, TellsTheDevicesLanguage) {
    using enum SystemLanguage;
    for (const auto& [language, number] : {std::pair{Japanese, 1}, {Korean, 2}, {Chinese, 4}}) {
        launch();
        // Set between the launch and the wait during which the login is sent, so that each round
        // sends its own number.
        device().language = language;
        ui.waitFor("OnClickPlay");
        EXPECT_EQ(lastRequest(loginPath)["lang"].asInt(), number);
    }
}

TEST_F(StoredLogin, TheTitleSpeaksThePlayersLanguage) {
    const std::map<Language, std::pair<std::string, std::string>> words{
        {Language::KO, {"로딩 중...", "터치하여 시작"}},
        {Language::JP, {"読み込み中...", "タップしてスタート"}},
        {Language::EN, {"Now Loading...", "TAP TO START"}},
        {Language::CH, {"加载中...", "点击开始"}}};
    launch();
    for (const auto& [language, texts] : words) {
        const JsonObject snapshot{{"option", {{"language", {{"lanInGame", int(language)}}}}}};
        // The snapshot has to lie in the profile before the launch, because the loading text
        // appears before the login has told the game anything about the player.
        writeFile(profileFolder() / GameGlobal::userDataFileName, jsonText(snapshot));
        launch();
        // The loading text is gone once the title stands, so it is caught and checked on the way.
        ui.waitUntil("the loading text", [] { return support::Driver::shows("loadingTextObject"); });
        ui.check("loading");  // which also fails on a label that its box cuts
        EXPECT_EQ(LoadingScene::inst()->loadingTextObject->get<Text>()->text(), texts.first);
        ui.waitFor("OnClickPlay");
        ui.check("title");
        EXPECT_EQ(LoadingScene::inst()->m_goBtnPlay->getInChildren<Text>()->text(), texts.second);
    }
}

// "TAP TO START" blinks as one picture with its outline: at each step of the blink every pixel of the words lies
// between what shows without them and what shows with them at rest, and none turns grey.
TEST_F(StoredLogin, TheTitlesWordsBlinkWithTheirOutlineAsOnePicture) {
    launch();
    ui.waitFor("OnClickPlay");
    const Ref<Node> words = LoadingScene::inst()->m_goBtnPlay->getInChildren<Text>()->node();
    const Rect area = screenRect(*words);
    // The rectangle counts y from the bottom and the bitmap from the top: in a picture 100 pixels
    // high, y 0 is read from row 99.
    const auto cut = [&](const Bitmap& shot) {
        std::vector<Pixel> pixels;
        for (int y = int(area.y); y < int(area.max().y); ++y) {
            for (int x = int(area.x); x < int(area.max().x); ++x) pixels.push_back(shot.at(x, shot.height - 1 - y));
        }
        return pixels;
    };
    // Taken before the first step of the blink. The comparison needs everything else in the
    // rectangle to stay the same through all the pictures.
    const std::vector<Pixel> atRest = cut(captureScreen());
    std::vector<std::vector<Pixel>> blinking;
    for (int frame = 0; frame < 45; ++frame) {
        ui.step();
        blinking.push_back(cut(captureScreen()));
    }
    // Hides the words' own node only, so that the last picture shows just what lies behind them.
    words->setActive(false);
    const std::vector<Pixel> without = cut(captureScreen());
    // The words may be lighter or darker than what is behind them, so either end can be the lower
    // one. A tolerance of 3 allows for rounding: between 40 and 200, the values 37 to 203 pass.
    const auto between = [](int value, int one, int other) {
        return value >= std::min(one, other) - 3 && value <= std::max(one, other) + 3;
    };
    for (std::size_t frame = 0; frame < blinking.size(); ++frame) {
        // Counting first gives one failure for a frame, with the number of wrong pixels, instead
        // of one for each pixel.
        int outside = 0;
        for (std::size_t at = 0; at < atRest.size(); ++at) {
            const Pixel& seen = blinking[frame][at];
            outside += !between(seen.r, without[at].r, atRest[at].r) || !between(seen.g, without[at].g, atRest[at].g) ||
                       !between(seen.b, without[at].b, atRest[at].b);
        }
        EXPECT_EQ(outside, 0) << "frame " << frame;
    }
}

TEST_F(StoredLogin, AFailureKeepsTheIdentityAndOffersTheChoices) {
    // The first three spoil the answer on its way. The replaced ones arrive whole, one a success
    // without its data and one an error, whose text must stay out of the log.
    const std::vector<std::pair<const char*, JsonObject>> faults{
        {"refuse", {}},
        {"cut", {}},
        {"garble", {}},
        {"replace", {{"body", R"({"code":200,"data":{}})"}}},
        {"replace", {{"body", R"({"code":500,"auth":"SECRET"})"}}}};
    for (const auto& [type, details] : faults) {
        SCOPED_TRACE(type);
        injectFault(loginPath, type, details);
        launch();
        ui.waitFor("MessageBox");
        EXPECT_FALSE(ui.shows("Spinner") || ui.shows("loadingTextObject") || ui.shows("OnClickPlay"));
        ui.tap("onClick_OK");
        // Because the id is kept, Guest_Login leads back to the same player, "Tester", and not to
        // the creation of a new one.
        EXPECT_EQ(preferences().getString("user_id"), userId);
        ui.tap("Guest_Login");
        ui.waitFor("OnClickPlay");
        EXPECT_EQ(userData().m_Info.nickname, "Tester");
    }
    EXPECT_FALSE(logged("SECRET"));
}

TEST_F(StoredLogin, ALinkedIdWithoutAPlatformAsksHowToLogIn) {
    launch();
    // Stored after the launch and before the login is due. With an id but no platform to go with
    // it, no login is sent at all.
    preferences().setString("open_id", "social-aster");
    ui.waitFor("Guest_Login");
    EXPECT_EQ(requestCount(loginPath), 0);
    EXPECT_FALSE(logged("social-aster"));
}

TEST_F(StoredLogin, TheCatalogueKeepsTheHighestRarityOfEachKey) {
    profile.identity = false;
    launch();
    // The edit below must fall after the database is opened and before the catalogue is built from
    // it, so the test waits for no more than this.
    ui.waitUntil("the database", [] { return dataManager().DataBase.has_value(); });
    std::string changes;
    // All four heroes share key 7, with rarities 2, 3, 3 and 1. The highest is 3, held by 1002 and
    // 1003, and the catalogue must keep 1002, the earlier of the two.
    for (const auto& [id, index] : {std::pair{1001, 2}, {1002, 3}, {1003, 3}, {1004, 1}}) {
        changes += concat("update character set character_rarity_base_key = 7, character_rarity_index = ", index,
                          " where character_id = ", id, ";");
    }
    editMaster(changes);
    ui.waitFor("Guest_Login");
    EXPECT_EQ(userData().m_List_Unit.at(7)->m_character_ID, 1002);
    // The expected number is counted in the master data itself, so the check holds when spirits
    // are added.
    EXPECT_EQ(userData().m_List_SpiritCard.size(),
              support::masterAside().scalar<int>(
                  "select count(*) from character where character_id between 20001 and 30000"));
}

}  // namespace
