#include "app/game_flow.h"
#include "app/startup/app_main.h"
#include "app/startup/loading_scene.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/assets/layout.h"
#include "engine/audio/audio.h"
#include "engine/platform/preferences.h"
#include "engine/platform/services.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "net/records.h"
#include "screens/adventure/adventure.h"
#include "screens/adventure/pvp_mode.h"
#include "screens/adventure/ui_team_view.h"
#include "screens/home/addreward_ui.h"
#include "screens/home/game_main_ui.h"
#include "screens/home/levelup_ui.h"
#include "screens/home/tutorial_canvas.h"
#include "screens/shop/ui_charge.h"
#include "tests/support/game/game_fixture.h"
#include "tests/support/game/veteran.h"
#include "ui/illustration.h"
#include "ui/item_icons.h"
#include "ui/quantity_picker.h"
#include "ui/texts.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

/// What the other scenes were asked to do, and the sounds, in order.
struct Happenings {
    std::vector<std::string> lines;
};

// Empties the list as it returns it, so each call covers only what happened since the previous
// one. Tests also call it just to discard the events of their own setup.
std::vector<std::string> takeHappenings() { return std::exchange(service<Happenings>().lines, {}); }

/// Stands in for every other scene, so that no battle changes the account behind these tests.
class RecordingScene : public Scene {
public:
    void Open() override {
        // Recorded before _Destroy runs, so anything that call leads to is listed after the
        // opening.
        service<Happenings>().lines.push_back("open " + m_name);
        homeScene()._Destroy();
    }
    void Close() override { service<Happenings>().lines.push_back("close " + m_name); }
};
// The registered name is what the script attribute of the layouts defined in enter refers to.
REGISTER_COMPONENT(RecordingScene, Scene);

class Home : public GameTest {
protected:
    void enter() {
        launchToTitle();
        using enum SceneType;
        // GAMEMAIN is left out, since the home scene under test must stay the real one.
        for (const SceneType type : {BATTLE, TEAM, INVEN, GACHA, CHAT}) {
            Layout::define(GetEnumStringValue(type), concat("<Scene script='RecordingScene' m_type='", type, "'/>"));
        }
        audio().played.add([](const AudioClip& clip) { service<Happenings>().lines.push_back(clip.name()); });
        pressPlay();
        ui.runFor(1);
    }

    // Starts stage 1 on the server directly, without the client. Time that passes afterwards then
    // earns an offline reward at the next log-in.
    void startBattling() { server.request("/battle/start", {{"id", userId}, {"server_num", 1}, {"stage_num", 1}}); }

    /// The answer to a reload just now, with this reward in it.
    std::string answerWith(JsonObject reward) {
        // Starts from a real reload answer, so the account details in it are the server's current
        // ones and only the reward is made up. Build it right before use, or those balances may be
        // out of date.
        JsonObject answer = server.request("/battle/reload", {{"id", userId}, {"server_num", 1}});
        answer["data"].as_object()["add_reward"] = std::move(reward);
        return jsonText(answer);
    }

    // Joins the counts of grades S, A, B, C and D without separators, so "10407" reads as S 1, A
    // 0, B 4, C 0, D 7. It is unambiguous only while each count has a single digit.
    std::string gradeCounts() {
        const AddrewardUI& popup = *homeUI().m_AddrewardUI;
        return concat(popup.m_S_count->text(), popup.m_A_count->text(), popup.m_B_count->text(),
                      popup.m_C_count->text(), popup.m_D_count->text());
    }

    static SceneType current() { return gameGlobal().main->m_CurrentType; }
    static GameMain_InGame& world() { return *homeScene().m_GameMain_InGame; }
};

TEST_F(Home, ShowsThePlayerAndAMovingLeaderWhoAnswersATap) {
    grant("301x1234567890 302x12345");
    enter();
    ui.check("home");
    EXPECT_EQ(ui.textOf(homeUI().m_NickName), "Tester");
    EXPECT_EQ(ui.textOf(homeUI().m_Level), "1");
    EXPECT_EQ(ui.textOf(homeUI().m_Gold), grouped(account().info.game_money));
    // The 12,345 granted come on top of the 100 the account already holds.
    EXPECT_EQ(ui.textOf(homeUI().m_Cash), "12,445");
    EXPECT_EQ(ui.textOf(homeUI().m_Power), grouped(dataManager().FindUnitID(1001)->m_Power));
    EXPECT_FALSE(ui.shows("AddrewardUI"));
    EXPECT_TRUE(audio().isPlaying("bgm_home"));
    EXPECT_FALSE(ui.canTap(homeUI().m_Rank) || ui.canTap(homeUI().m_Friend));

    EXPECT_EQ(world().m_Spine_MainCharacter->m_Skeleton->data()->name, "illust_aren_SkeletonData");
    // A state time above zero shows that the animation is advancing and not just loaded.
    EXPECT_GT(world().m_Spine_MainCharacter->m_MyAnimator->stateTime(), 0);
    ui.tapAt({360, 640});
    EXPECT_THAT(takeHappenings(), Contains("aren_illustration_click"));
}

TEST_F(Home, AModelWithoutASkeletonShowsItsStillPictureAndAnUnknownOneChangesNothing) {
    enter();
    // A reference into the data manager's own unit, so the changes below are what SetMainCharacter
    // finds.
    Unit& leader = *dataManager().FindUnitID(1001);
    leader.m_character_model_name = "team_mira";
    leader.character_main_illustration_pivot_position_x = 0.25;
    leader.character_home_illustration_position_y = -2;
    leader.character_home_illustration_scale = 1.5f;
    leader.character_background = "bg_cavern";
    homeUI().SetMainCharacter();

    // The second call uses a name with neither picture nor background. The checks that follow run
    // after both calls, so they show that the values of the first one were kept.
    leader.m_character_model_name = leader.character_background = "nobody";
    homeUI().SetMainCharacter();
    const SpriteRenderer& still = *world().m_MainCharacter;
    EXPECT_TRUE(still.activeSelf());
    EXPECT_FALSE(world().m_Spine_MainCharacter->activeSelf());
    EXPECT_EQ(still.sprite()->name, "team_mira");
    // The position, scale and pivot values chosen here are exact in binary, so plain equality is
    // enough.
    EXPECT_EQ(still.sprite()->pivot.x, 0.25f);
    EXPECT_EQ(still.node()->localPosition().y, -2);
    EXPECT_EQ(still.node()->localScale().x, 1.5f);
    EXPECT_EQ(world().m_MainBackGround->sprite()->name, "bg_cavern");
}

TEST_F(Home, ASpiritStandsInForALeaderWhoIsNotOwnedAndAnEmptyTeamChangesNothing) {
    support::makeVeteran(server, userId, 1);
    enter();
    int announced = 0;
    // Added after enter, so an announcement made while the screen opened is not counted.
    gameFlow().notify_Changed_MainCharacter.add([&](auto&&...) { ++announced; });
    // A default unit in the team stands for a leader the player does not own; the first spirit of
    // the account is expected in its place.
    userData().m_List_PlayerUnit = {std::make_shared<Unit>()};
    homeUI().SetMainCharacter();
    const std::string spirit =
        "illust_" + userData().m_List_TotalSpirit.at(0)->m_character_model_name + "_SkeletonData";
    EXPECT_EQ(world().m_Spine_MainCharacter->m_Skeleton->data()->name, spirit);

    // With no team at all the spirit from the previous call stays. Neither call may announce a new
    // main character, hence the count of zero at the end.
    userData().m_List_PlayerUnit.clear();
    homeUI().SetMainCharacter();
    EXPECT_EQ(world().m_Spine_MainCharacter->m_Skeleton->data()->name, spirit);
    EXPECT_EQ(announced, 0);
}

TEST_F(Home, TheNavigationBarLeadsFromEverySceneToTheNext) {
    enter();
    struct Step {
        const char* button;
        SceneType scene;
        bool inBattle;
        std::vector<std::string> happenings;
    };
    using enum SceneType;
    const std::string click = "SE_Button_Menu";
    // Drops what entering the screen recorded, so the first row starts from an empty list.
    takeHappenings();
    // The rows form a chain: each starts in the scene the previous one reached, so their order
    // matters. Pressing the button of the current scene gives a click but no second opening. The
    // battle flag survives the visits to chat and inventory and falls at gacha, while the home
    // music returns as early as the inventory.
    for (const auto& [button, scene, inBattle, happenings] : std::vector<Step>{
             {"OnClick_PlayMain", GAMEMAIN, false, {click}},
             {"OnClick_PlayBattle", BATTLE, true, {click, "open battle", "bgm_battle"}},
             {"OnClick_PlayBattle", BATTLE, true, {click}},
             {"OnClick_PlayChat", CHAT, true, {"open chat", "close battle"}},
             {"OnClick_PlayInven", INVEN, true, {click, "open inven", "close chat", "bgm_home"}},
             {"OnClick_PlayGacha", GACHA, false, {click, "open gacha", "close inven"}},
             {"OnClick_PlayTeam", TEAM, false, {click, "close gacha", "open team"}},
             {"OnClick_PlayMain", GAMEMAIN, false, {click, "close team"}},
         }) {
        SCOPED_TRACE(button);
        ui.tap(button);
        // Lets the switch finish; the scene and the recorded lines are compared only afterwards.
        ui.runFor(0.7);
        EXPECT_EQ(current(), scene);
        EXPECT_EQ(gameGlobal().NowInBattle, inBattle);
        EXPECT_EQ(takeHappenings(), happenings);
        EXPECT_EQ(ui.shows("TopBar"), scene == GAMEMAIN);
        EXPECT_EQ(world().m_InGame_Root->activeSelf(), scene == GAMEMAIN);
        EXPECT_FALSE(ui.shows(concat(button, "/On"))) << "the bar marks no scene as the current one";
    }
}

// From the moment a switch is asked until the new scene shows, a tap lands on nothing: the second and third taps of a
// quick run on each button of the bar, the way back home from a battle among them.
TEST_F(Home, TheSecondTapOfADoubleTapThatSwitchesTheSceneLandsOnNothing) {
    enter();
    using enum SceneType;
    for (const auto& [button, scene] : std::vector<std::pair<const char*, SceneType>>{{"OnClick_PlayBattle", BATTLE},
                                                                                      {"OnClick_PlayMain", GAMEMAIN},
                                                                                      {"OnClick_PlayChat", CHAT},
                                                                                      {"OnClick_PlayInven", INVEN},
                                                                                      {"OnClick_PlayGacha", GACHA},
                                                                                      {"OnClick_PlayTeam", TEAM},
                                                                                      {"OnClick_PlayMain", GAMEMAIN}}) {
        SCOPED_TRACE(button);
        // The point is taken before the tap, because the quick taps must hit the same spot
        // whatever lies there by then.
        const Vec2 at = ui.reach(button);
        ui.tapWithoutSettling(button);
        EXPECT_FALSE(ui.quickTapReaches(at));
        EXPECT_FALSE(ui.quickTapReaches(at)) << "a third tap";
        // The blocked taps must not have disturbed the switch itself, so the scene is checked once
        // it has had time to finish.
        ui.runFor(0.7);
        EXPECT_EQ(current(), scene);
    }
}

// The title's Play waits a second before the home scene loads: no tap reaches the title meanwhile, not even a control
// laid over all of it.
TEST_F(Home, NoTapReachesTheTitleAfterItsPlay) {
    launchToTitle();
    const Vec2 at = ui.reach("OnClickPlay");
    ui.tapWithoutSettling("OnClickPlay");
    // Added after Play was tapped and stretched over the whole canvas with hit testing on. Any tap
    // let through would land on it, so a tap that reaches nothing was stopped by the wait itself
    // and not by a lack of targets.
    const Ref<Image> cover = Node::create("cover", LoadingScene::inst()->m_UI_Canvas.front()->node())->add<Image>();
    cover->node()->setAnchors({0, 0}, {1, 1});
    cover->hitTest = true;
    ui.runFor(0.5);
    EXPECT_FALSE(ui.quickTapReaches(at));
    // The loading scene's instance is gone once the home scene has replaced it, which ends the
    // wait.
    ui.waitUntil("the home screen", [] { return !LoadingScene::inst(); });
    EXPECT_EQ(current(), SceneType::GAMEMAIN);
}

TEST_F(Home, ASwitchIsIgnoredWhileAnotherIsPendingButNotAfterOneThatFailed) {
    enter();
    takeHappenings();
    homeScene().PlayTeam();
    ui.runFor(0.3);
    // The covering image is fully opaque at this point, so the first switch is still under way
    // when the next two requests arrive.
    EXPECT_EQ(homeScene().m_Test->get<Image>()->alpha(), 1);
    homeScene().PlayTeam();
    homeScene().PlayGacha();
    ui.runFor(1);
    // Three requests were made, for the team twice and gacha once, and only the first opened a
    // scene.
    EXPECT_THAT(takeHappenings(), ElementsAre("open team"));

    Layout::define("chat", "<Scene/>");
    ui.expectError("no root");
    homeScene().PlayChat();
    ui.runFor(0.3);
    // A failed load leaves the previous scene current. The tap that follows shows that the failure
    // did not leave a switch pending, which would have blocked it.
    EXPECT_EQ(current(), SceneType::TEAM);
    ui.tap("OnClick_PlayMain");
    EXPECT_EQ(current(), SceneType::GAMEMAIN);
}

TEST_F(Home, ItsButtonsOpenItsWindowsAndLeavingClosesThem) {
    enter();
    for (const auto& [button, window] : {std::pair{"OnClick_Quest", "UI_Quest"},
                                         {"OnClick_Post", "UI_Post"},
                                         {"OnClick_Menu", "UI_Menu"},
                                         {"OnClick_NormalShop", "Shop_UI"},
                                         {"Change_GoldShop", "Shop_UI"}}) {
        ui.tap(button);
        EXPECT_TRUE(ui.shows(window)) << button;
        homeScene().PlayGacha();
        ui.settle();
        EXPECT_FALSE(ui.shows(window)) << button;
        ui.tap("OnClick_PlayMain");
    }
    // Both buttons lead to the same hub, which opens over the home scene without a scene change;
    // the home button then closes it.
    for (const char* button : {"OnClick_Adventure", "OnClick_Pvp"}) {
        ui.tap(button);
        EXPECT_TRUE(homeUI().m_Adventure->activeSelf());
        EXPECT_EQ(current(), SceneType::GAMEMAIN);
        ui.tap("OnClick_PlayMain");
        EXPECT_FALSE(homeUI().m_Adventure->activeSelf());
    }
    // The list has not been emptied since enter, so this searches the sounds of the whole test.
    EXPECT_THAT(takeHappenings(), Contains("bgm_battle_pvp"));
    ui.tap("OnClick_Shop");
    EXPECT_TRUE(ui.shows("UI_Shop"));
}

// The second tap of a double tap that closes a window lands on nothing, not on the home screen beneath it, nor does a
// third.
TEST_F(Home, TheSecondTapOfADoubleTapThatClosesAWindowLandsOnNothing) {
    enter();
    for (const auto& [open, close] : {std::pair{"OnClick_Quest", "UI_Quest/On_btn_Click_Back"},
                                      {"OnClick_Post", "UI_Post/OnClick_Close"},
                                      {"OnClick_Menu", "UI_Menu/OnClick_Close"},
                                      {"OnClick_Shop", "UI_Shop/OnClick_Close"},
                                      {"OnClick_Adventure", "Adventure/OnClick_Back"}}) {
        SCOPED_TRACE(close);
        ui.tap(open);
        // Measured while the window is still open, since its close button is hidden right after
        // the tap.
        const Vec2 at = ui.reach(close);
        ui.tapWithoutSettling(close);
        EXPECT_FALSE(ui.shows(close));
        EXPECT_FALSE(ui.quickTapReaches(at));
        EXPECT_FALSE(ui.quickTapReaches(at)) << "a third tap";
        ui.settle();
        // Checked after settling, so that a window opened by a stray tap would have had time to
        // appear.
        EXPECT_FALSE(ui.shows("UI_Shop") || ui.shows("UI_Charge") || ui.shows("UI_Quest") || ui.shows("UI_Post"));
    }
}

TEST_F(Home, TheLanguageButtonsRelabelItAndTheLinkOpensTheBrowser) {
    enter();
    ui.tap("Change_Kor");
    EXPECT_EQ(ui.textOf(homeUI().m_Home), "홈");
    // The font has to follow the language along with the text, as the labels change script.
    EXPECT_EQ(homeUI().m_Home->font(), Font::Korean);
    ui.tap("Change_Jp");
    EXPECT_EQ(ui.textOf(homeUI().m_Home), "ホーム");
    EXPECT_EQ(homeUI().m_Home->font(), Font::Japanese);

    std::string address;
    // Keeps the address and reports success as long as it is not empty, so no real browser is
    // opened.
    platformServices().browser = [&](const std::string& opened) { return !(address = opened).empty(); };
    ui.tap("OnClick_GoTwitter");
    EXPECT_EQ(address, server.origin() + "/htmls/notice/list.html");
    homeUI().Btn();
    EXPECT_EQ(address, server.origin() + "/v1/auth/twitter/twitter?server_num=1&id=null");
}

TEST_F(Home, TheHeartbeatGoesOutEvery300SecondsFromAnySceneAlsoAfterAFailure) {
    enter();
    // Without a stored platform the request must still carry the field as 0. Reading it with a
    // default of -1 keeps a missing field from passing as 0.
    preferences().remove("platform");
    // The power header is expected to be "0" for an empty battle team.
    userData().m_List_Battle_PlayUnit.clear();
    HttpHeaders headers;
    // Overwritten by each request sent, so after the wait it holds the headers of the latest one.
    httpRequestSent().add([&](const HttpRequest& request) { headers = request.headers; });
    // The first heartbeat is cut off, so the later ones also show that a failure does not end the
    // series.
    injectFault("/auth/heartbeat", "cut");
    ui.tap("OnClick_PlayGacha");
    // Stops short of the interval to show that nothing goes out early; the wait of up to 15 that
    // follows takes it past 300 seconds.
    ui.runFor(290);
    EXPECT_EQ(requestCount("/auth/heartbeat"), 0);
    ui.waitUntil("the first heartbeat", [&] { return logged("Heartbeat failed"); }, 15);
    EXPECT_EQ(lastRequest("/auth/heartbeat")["id"].asString(), userId);
    EXPECT_EQ(lastRequest("/auth/heartbeat")["platform"].asInt(-1), 0);
    EXPECT_THAT(headers, Contains(testing::Pair("X-User-Power", "0")));

    injectFault("/auth/heartbeat", "replace", {{"body", R"({"code":200,"message":"pulse","auth":"hush-hush"})"}});
    // Nearly a whole interval after the first heartbeat the count must still be one, then the
    // second follows. Its message may appear in the log, but the auth value may not.
    ui.runFor(298);
    EXPECT_EQ(requestCount("/auth/heartbeat"), 1);
    ui.waitUntil("the second heartbeat", [&] { return logged("pulse"); }, 15);
    EXPECT_FALSE(logged("hush-hush"));

    // An answer of the game server, held to the answer's limit like every other.
    injectFault("/auth/heartbeat", "replace", {{"body", std::string((16 << 20) + 1, ' ') + "{}"}});
    // The body set above is 16,777,217 spaces followed by "{}". Leading spaces are valid JSON, so
    // only the size can make this answer fail.
    ui.runFor(298);
    ui.waitUntil("the third heartbeat", [&] { return logged("Heartbeat failed: the answer is larger than"); }, 15);
}

TEST_F(Home, TheOfflineRewardShowsWhatTheServerGrantedAndHoldsTheMusicBack) {
    // The battle, the balance and the passing of time all come before enter, because the reward is
    // granted by the log-in. The gold shown must then equal the growth of the server's balance.
    startBattling();
    const int64_t goldBefore = account().info.game_money;
    passTime(3600);
    enter();
    ui.check("offline reward");
    EXPECT_EQ(ui.textOf(homeUI().m_AddrewardUI->m_Gold), toText(account().info.game_money - goldBefore));
    EXPECT_EQ(ui.textOf(homeUI().m_AddrewardUI->m_Stage), "1");
    EXPECT_NE(gradeCounts(), "00000");
    EXPECT_THAT(takeHappenings(), Contains(testing::HasSubstr("offline_battle")));
    // The music waits for the popup: it is silent while the reward shows and plays within a second
    // of closing it.
    EXPECT_FALSE(audio().isPlaying("bgm_home"));
    EXPECT_FALSE(userData().AddRewardRes_);
    ui.tap("AddrewardUI/OnClick_Close");
    ui.runFor(1);
    EXPECT_TRUE(audio().isPlaying("bgm_home"));
}

// One first-screen event follows a login: 0.4 s after the home screen starts, or when the player closes its reward.
TEST_F(Home, ALoginAnnouncesTheFirstScreenOnce) {
    int announced = 0;
    for (const bool away : {false, true}) {
        SCOPED_TRACE(away ? "with an offline reward" : "without");
        if (away) {
            startBattling();
            passTime(3600);
        }
        // The second round launches again, so the one starting battle and the time away belong to
        // a new log-in.
        launchToTitle();
        announced = 0;
        // Added anew after each launch. The exact count of 1 in the second round holds only if the
        // first round's listener went with its launch; otherwise it would be 2.
        gameFlow().notify_Active_FirstScreen.add([&] { ++announced; });
        pressPlay();
        ui.runFor(1);
        EXPECT_EQ(announced, away ? 0 : 1);
        if (!away) continue;
        ui.tap("AddrewardUI/OnClick_Close");
        ui.runFor(1);
        EXPECT_EQ(announced, 1);
    }
}

// Where the home screen raises an event, a listener's failure is logged under the flow's tag at the plain level, and
// the other listeners still hear it.
TEST_F(Home, AFailingListenerIsLoggedUnderTheFlowsTag) {
    enter();
    // Takes arguments of whatever number and type, so one listener fits both events.
    const auto fail = [](auto&&...) { throw std::runtime_error("no voice"); };
    int heard = 0;
    gameFlow().notify_Changed_MainCharacter.add(fail);
    gameFlow().notify_Active_FirstScreen.add(fail);
    gameFlow().notify_Active_FirstScreen.add([&] { ++heard; });
    homeUI().SetMainCharacter();
    EXPECT_EQ(loggedLines("gameFlow[오류]: no voice"), 1);

    AddrewardUI& popup = *homeUI().m_AddrewardUI;
    // The log-in call, with half a second to act, and Close between them raise the event twice.
    // Each time the failing listener leaves one log line, and the counting one, added after it,
    // still hears the event.
    popup.AddRewardRes_Login(loginRes(), Json());
    ui.runFor(0.5);
    popup.Close();
    EXPECT_EQ(loggedLines("gameFlow[오류]: notify_Active_FirstScreen:no voice"), 2);
    EXPECT_EQ(heard, 2);
}

TEST_F(Home, ARewardIsAppliedAndCountedByGradeAfresh) {
    startBattling();
    enter();
    // Granted on the server after the log-in, so the client learns of it only when an answer is
    // applied.
    grant("301x700 50x3 200501");
    const size_t equipmentBefore = userData().m_Dic_Equipment.size();
    AddrewardUI& popup = *homeUI().m_AddrewardUI;
    // An answer whose code reports a failure is ignored altogether: the popup stays shut, and the
    // empty info does not wipe the nickname.
    popup.AddRewardRes(R"({"code":400,"data":{"info":{},"add_reward":{}}})");
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(userData().m_Info.nickname, "Tester");

    takeHappenings();
    // Counts may come as numbers or as text. By grade, 200501 gives S 1, 200301 gives B 4, and
    // 200101 and 200102 together give D 2 + 5 = 7. The nine of 200601 fit none of the five labels,
    // so the result is "10407".
    const JsonObject drops{{"200501", 1}, {"200101", 2}, {"200102", "5"}, {"200301", 4}, {"200601", 9}};
    popup.AddRewardRes(
        answerWith({{"win", 75}, {"lose", 3}, {"avg_play_time", 42}, {"add_exp", 12345}, {"equip_item", drops}}));
    ui.runFor(0.5);
    EXPECT_EQ(gradeCounts(), "10407");
    EXPECT_EQ(concat(ui.textOf(popup.m_Win), ",", ui.textOf(popup.m_BattleSec), ",", ui.textOf(popup.m_Exp)),
              "75 / 3,42(sec),12345");
    EXPECT_EQ(userData().m_Info.game_money, account().info.game_money);
    EXPECT_EQ(heldCount(userData().m_Dic_consume_item, 50), account().consumables.at(50));
    // Grows by the one piece granted above. The 21 drops listed in the reward feed only the
    // counters, since what the player owns comes from the account details.
    EXPECT_EQ(userData().m_Dic_Equipment.size(), equipmentBefore + 1);
    // A reward shown this way is silent, unlike the one after a log-in.
    EXPECT_THAT(takeHappenings(), IsEmpty());
    ui.tap("AddrewardUI/OnClick_Close");

    ui.tap("OnClick_Charge");
    // While the charge window counts as open, the reward must not pop up over it. Its counters are
    // still refreshed: 0 and -2 add nothing, and the earlier "10407" is cleared.
    homeUI().m_UI_Charge->isOpen = true;
    popup.AddRewardRes(answerWith({{"equip_item", {{"200501", 0}, {"200101", -2}}}}));
    EXPECT_EQ(gradeCounts(), "00000");
    EXPECT_FALSE(popup.activeSelf());
}

TEST_F(Home, TheLevelUpPopupSumsTheTeamBeforeAndAfterAndSoundsOnlyThroughOpen) {
    enter();
    UnitList& team = userData().m_List_PlayerUnit;
    team = {std::make_shared<Unit>(), std::make_shared<Unit>()};
    for (const UnitPtr& member : team) {
        // Too large for 32 bits, so the total of 6,000,000,000 also shows that the sum is not cut
        // short.
        member->m_Power = 3'000'000'000;
        // Twice 617.3 is 1,234.6, shown as 1,235. Rounding each member first would give 617 + 617
        // = 1,234.
        member->m_character_final_strength = 617.3;
    }
    LevelupUI& popup = *homeUI().m_LevelupUI;
    // Takes the totals before the change, and endLevelUp takes those after it. Whatever the level
    // raises must therefore change between the two calls, here a power of 5.
    popup.beginLevelUp(41);
    team[0]->m_Power += 5;
    userData().m_Info.user_level = 42;
    popup.endLevelUp();
    ui.waitFor("LevelupUI");
    for (const auto& [label, text] : {std::pair{"m_Prev_Level", "Lv. 41"},
                                      {"m_Current_Level", "Lv. 42"},
                                      {"Before", "6,000,000,000"},
                                      {"After", "6,000,000,005"},
                                      {"After[4]", "1,235"}}) {
        EXPECT_EQ(ui.textOf(label), text);
    }
    // endLevelUp shows the popup without a sound; only the direct call of Open below plays it.
    EXPECT_THAT(takeHappenings(), Not(Contains("SE_Character_Lvup")));
    ui.tap("LevelupUI/OnClick_Close");
    popup.Open();
    EXPECT_THAT(takeHappenings(), Contains("SE_Character_Lvup"));
}

TEST_F(Home, RealBattlesGoOnUnheardBehindItUntilALevelUpShows) {
    logIn();
    std::vector<std::string> heard;
    audio().played.add([&](const AudioClip& clip) { heard.push_back(clip.name()); });
    ui.waitFor("LevelupUI", 600);
    EXPECT_EQ(current(), SceneType::GAMEMAIN);
    // Covers the fights as well as the popup, which has appeared by now without its own effect.
    EXPECT_THAT(heard, Not(Contains(testing::StartsWith("SE_"))));
    const LevelupUI& popup = *homeUI().m_LevelupUI;
    EXPECT_EQ(ui.textOf(popup.m_Current_Level), "Lv. 2");
    EXPECT_GT(popup.Current_Power, popup.Prev_Power);
    ui.tap("LevelupUI/OnClick_Close");
    EXPECT_EQ(ui.textOf(homeUI().m_Level), "2");
    EXPECT_EQ(ui.textOf(homeUI().m_Gold), grouped(account().info.game_money));
}

TEST_F(Home, ATutorialReturnsUntilItIsClosedOnce) {
    // Has to be set before enter. Entering twice without closing the tutorial shows that merely
    // having been displayed does not count as seen.
    profile.tutorialsSeen = false;
    enter();
    enter();
    tutorial_Canvas& tutorial = *homeUI().m_tutorial;
    ui.check("first page");
    // Going back from the first page and forward from the second changes nothing, so the extra
    // calls leave the same page showing.
    tutorial.PagePrev();
    ui.tap("PageNext");
    tutorial.PageNext();
    EXPECT_TRUE(ui.shows(tutorial.Main2) && !ui.shows(tutorial.Main1));
    ui.tap("PagePrev");
    EXPECT_TRUE(ui.shows(tutorial.Main1) && !ui.shows(tutorial.Main2));
    ui.tap("TutoClose");

    // A tutorial that opens closes the hub beneath it with its panels, whichever of them shows.
    Adventure& hub = *homeUI().m_Adventure;
    PvpMode& arena = *hub.m_PvpMode;
    // Gives the state of hub, arena and team view as one text, such as "True True False". The team
    // view may not exist yet, so the pointer is tested before it is used.
    const auto hubShows = [&] {
        const bool teamView = arena.m_UI_TeamView && arena.m_UI_TeamView->activeSelf();
        return concat(hub.activeSelf(), " ", arena.activeSelf(), " ", teamView);
    };
    // Each opens the hub on its menu, then taps these.
    for (const auto& [type, taps, shown] : std::vector<std::tuple<const char*, std::vector<std::string>, std::string>>{
             {"battle", {}, "True False False"},
             {"equip", {"OnClick_Pvp"}, "True True False"},
             {"spirit", {"OnClick_Pvp", "TeamView"}, "True True True"}}) {
        hub.Open();
        for (const std::string& tap : taps) ui.tap(tap);
        ASSERT_EQ(hubShows(), shown) << type;
        // The first request for each type closes all three levels and opens the tutorial in their
        // place, however deep the player had gone.
        homeUI().TutoOpen(type);
        EXPECT_EQ(hubShows(), "False False False") << type;
        ui.waitFor("tutorial_Canvas");
        ui.check(concat(type, " in place of the hub"));
        while (ui.shows("PageNext")) ui.tap("PageNext");
        ui.tap("TutoClose");
        // The same type is asked for again after it was closed once; this time the hub has to stay
        // open and usable.
        hub.Open();
        ui.settle();
        homeUI().TutoOpen(type);
        EXPECT_FALSE(tutorial.activeSelf()) << type;
        EXPECT_TRUE(hub.activeSelf()) << type;  // One already seen does not open, nor close anything.
        EXPECT_TRUE(ui.canTap("Mode_0")) << type;
        hub.Close();
    }
    enter();
    // Once they have all been closed, a new log-in leaves the home screen without a tutorial
    // object, so the pointer is empty.
    EXPECT_FALSE(homeUI().m_tutorial);
}

class CountingPicker : public QuantityPicker {
public:
    Ref<Text> m_Count;
    // Displays min, the field that holds the count currently picked and moves with the buttons.
    void SetCountText() override { m_Count->setText(toText(min)); }
};
// Listing m_Count here lets the Value.bind attribute of the layout below fill it in.
REGISTER_COMPONENT(CountingPicker, QuantityPicker, m_Count);

TEST_F(Home, TheSharedPiecesShowRewardsAndPickACount) {
    enter();
    Layout::define("offer", R"(<Canvas script="CountingPicker" sortingLayer="Popup"><Popup>
        <Row name="Cells" justify="center"><ItemCell repeat="4"/></Row><QuantityRow Value.bind="m_Count"/>
        </Popup></Canvas>)");
    const Ref<Node> offer = loadLayout("offer");
    ui.settle();
    const std::vector<Ref<Node>> cells = offer->findDeep("Cells")->children();
    // Four cells receive four entries. The empty second one hides its cell, so the search below
    // finds three.
    itemCell::showRewards(cells, {{0, 313, 5000}, {}, {101002, 0, 20}, {50, 302, 1}});
    std::vector<std::string> shown;
    for (const Ref<Node>& cell : ui.findAll("Cells/ItemCell")) {
        shown.push_back(concat(cell->find("Icon")->get<Image>()->sprite()->name, " ", ui.textOf(cell->find("Count"))));
    }
    EXPECT_THAT(shown, ElementsAre("game_money 5,000", "piece_mira 20", "icon_draw_ticket 1"));

    offer->get<QuantityPicker>()->max = 3;
    // Played in order from a count of 0: Minus stays at 0, Plus gives 1, Max jumps to 3, Plus
    // stays there, Minus gives 2, and Min goes to 1 rather than 0.
    for (const auto& [button, count] :
         {std::pair{"Minus", "0"}, {"Plus", "1"}, {"Max", "3"}, {"Plus", "3"}, {"Minus", "2"}, {"Min", "1"}}) {
        ui.tap(concat("OnClick", button, "_Btn"));
        EXPECT_EQ(ui.textOf("Stepper/Value"), count) << button;
    }
}

TEST_F(Home, ItFitsATallScreenAndAWideOne) {
    enter();
    for (const Vec2 size : {Vec2{720, 1680}, Vec2{960, 1280}}) {
        service<Screen>().size = size;
        ui.settle();
        // The tap requires the navigation bar to be within reach at this size, both on the tall
        // screen and on the wide one.
        ui.tap("OnClick_PlayMain");
    }
}

}  // namespace

// A window that opens over its own button takes no quick second tap either: a double tap on the hub's button leaves
// its menu shown rather than opening the league under the finger, and one on Top up does not close the window again.
TEST_F(Home, TheSecondTapOfADoubleTapThatOpensAWindowLandsOnNothingInIt) {
    enter();
    for (const auto& [open, shown, close] :
         {std::tuple{"OnClick_Adventure", "Adventure/Menu", "Adventure/OnClick_Back"},
          {"OnClick_Charge", "UI_Charge_Canvas", "UI_Charge_Canvas/OnClick_Close"}}) {
        SCOPED_TRACE(open);
        // Taken while the button is still uncovered; the window that opens puts its own controls
        // over this spot.
        const Vec2 at = ui.reach(open);
        ui.tapWithoutSettling(open);
        EXPECT_FALSE(ui.quickTapReaches(at));
        EXPECT_FALSE(ui.quickTapReaches(at));
        ui.settle();
        EXPECT_TRUE(ui.shows(shown));
        // The arena panel would be showing if one of the quick taps had landed on the hub's menu.
        EXPECT_FALSE(ui.shows("m_PvpMode"));
        ui.tap(close);
    }
}
