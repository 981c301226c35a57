/*
 * Walks through the draw pages, the tree, the exchange and the shop by tapping, and checks
 * captions, countdowns, popups and the number of requests sent against the server's account. Most
 * tests prepare the account first, then call enter(), which opens the hub on the character page or
 * on the page of the given button. Draws sent straight to the server beforehand use up free draws,
 * so that the pages open with a countdown. Two clocks are in play: ui.runFor moves the client's
 * countdowns and passTime the server's, and a free draw that comes due needs both moved.
 */
#include "devserver/goods.h"
#include "engine/animation/skeleton.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "screens/gacha/character_sheets.h"
#include "screens/gacha/draw_results.h"
#include "screens/gacha/equipment_draws.h"
#include "screens/gacha/exchange.h"
#include "screens/gacha/gacha_char_ui.h"
#include "screens/gacha/gacha_spirit_ui.h"
#include "screens/gacha/trade_shop.h"
#include "screens/gacha/tree_reward.h"
#include "screens/home/game_main_ui.h"
#include "tests/journeys/gacha/gacha_fixture.h"
#include "ui/countdown.h"

using testing::HasSubstr;

namespace {

using Hub = GachaTest;
using CharacterDraw = GachaTest;
using SpiritDraw = GachaTest;
using EquipmentDraw = GachaTest;
using Tree = GachaTest;
using Results = GachaTest;

// The pieces of a character are items numbered 100000 above it: 101009 belongs to hero 1009 and
// 120005 to spirit 20005. The grants below rely on this.
constexpr int FeaturedHero = 1009, FirstSpirit = 20005;

size_t shownResults() { return support::Driver::findAll("GachaRewardWeponSlot").size(); }

TEST_F(Hub, TheArrowsWalkThePagesWithoutWrappingAndHelpNamesThePage) {
    enter();
    // The walk starts on the character page. A repeated row is a tap at the end of the line that
    // must change nothing. The tree keeps topic 11 of the spirit page beside it, and the shop
    // keeps topic 13 of the weapon page.
    const std::tuple<const char*, const char*, int> steps[]{
        {"onClick_Left_Btn", "GachaSpiritUI", 11},    {"onClick_Left_Btn", "TreeReward", 11},
        {"onClick_Left_Btn", "TreeReward", 11},       {"onClick_CharGacha", "GachaCharUI", 12},
        {"onClick_Right_Btn", "GachaWeponUI", 13},    {"onClick_Right_Btn", "GachaVelmoraShopUI", 13},
        {"onClick_Right_Btn", "GachaSetEquipUI", 15}, {"onClick_Right_Btn", "GachaSetEquipUI", 15}};
    for (const auto& [button, page, topic] : steps) {
        ui.tap(button);
        EXPECT_TRUE(ui.shows(page)) << page;
        EXPECT_EQ(ui.shows(hub().m_Spine_MainCharacter), std::string_view(page) == "GachaSpiritUI");
        EXPECT_EQ(hub().HelpParameter, topic) << page;
    }
    // The tree is reached once and then tapped against once more, and still the whole walk sends
    // one such request.
    EXPECT_EQ(requestCount("/gacha/richnessview"), 1);
    ui.tap("On_Click_Help_Btn");
    EXPECT_EQ(lastRequest("/api/resource/help")["param"].asInt(), 15);
    // The default of -1 comes back when the field is absent, so this checks that no server number
    // is sent.
    EXPECT_EQ(lastRequest("/api/resource/help")["server_num"].asInt(-1), -1);
    EXPECT_EQ(server.requests("/api/resource/help").back().status, 200);
    EXPECT_FALSE(logged("id=" + userId));

    // Leaving for the main screen closes the page that was open, and coming back starts at the
    // character page again, not at the page left behind.
    ui.tap("OnClick_PlayMain");
    EXPECT_FALSE(ui.shows("GachaSetEquipUI"));
    ui.tap("OnClick_PlayGacha");
    EXPECT_TRUE(ui.shows("GachaCharUI"));
}

TEST_F(Hub, AViewThatFailsKeepsThePageAndLocksNothing) {
    enter();
    const SpritePtr background = hub().m_Ingame->m_backGround->sprite();
    // Three faults spoil the answer itself; "empty" is a well-formed answer without a single
    // banner. The page, its help topic and its background must stay as they were after each, so
    // nothing may be switched before the answer has been accepted.
    for (const std::string fault : {"refuse", "cut", "garble", "empty"}) {
        if (fault == "empty") {
            answerWith("/gacha/spiritview", {{"spirit_character_gacha", JsonArray()}});
        } else {
            injectFault("/gacha/spiritview", fault);
        }
        ui.tap("onClickSpirit");
        EXPECT_TRUE(ui.shows("GachaCharUI")) << fault;
        EXPECT_EQ(hub().HelpParameter, 12);
        EXPECT_EQ(hub().m_Ingame->m_backGround->sprite(), background);
    }
    // Called directly, one after the other, so that the second comes while the first is still on
    // its way. The second is dropped without a request. That the spirit page then opens also shows
    // that the four failures left no lock behind.
    hub().sendSpiritViewMsg(0);
    hub().sendWeaponviewMsg();
    ui.settle();
    EXPECT_TRUE(ui.shows("GachaSpiritUI"));
    EXPECT_EQ(requestCount("/gacha/weaponview"), 0);
}

TEST_F(Hub, ATimeOutLocksNeitherThePagesNorTheSpiritDrawNorTheTradeList) {
    injectFault("/battle/start", "refuse", {}, 0);
    enter();
    // The order matters: the second tap of a case leaves its page open, and the draw button of the
    // second case is on the spirit page opened by the first.
    const std::tuple<const char*, const char*, const char*> cases[]{
        {"/gacha/spiritview", "onClickSpirit", "GachaSpiritUI"},
        {"/gacha/spiritprocess", "On_Multi_Btn_Click", "GachaWeponPopup"},
        {"/gacha/gachaShopList", "onClick_Equip_Shop", "GachaVelmoraTradeSlot"}};
    // The grant comes after the hub has been entered and changes the server's account alone, so
    // the client's purse is set by hand. Otherwise the client could take the draw for too dear and
    // send nothing.
    grant("302x5000");
    userData().m_Info.game_cash = account().info.game_cash;
    for (const auto& [path, button, result] : cases) {
        injectFault(path, "delay", {{"ms", 60000}});
        // Settling here would wait for the delayed answer. The test instead waits until the
        // request has reached the server and then runs the client 31 seconds on, well before the
        // 60 seconds of the delay are over.
        ui.tapWithoutSettling(button);
        ui.waitUntil(path, [&] { return requestCount(path) == 1; });
        Engine::current().runFor(31);
        ui.settle();
        EXPECT_FALSE(ui.shows(result)) << path;
        ui.tap(button);
        // A second request proves that the button works again after the time-out; a lock left
        // behind would keep the count at 1.
        EXPECT_EQ(requestCount(path), 2) << path;
        // What a draw brings is not fixed: a new character is presented first and covers the
        // results. Both are closed if shown, so that the next case can reach its button.
        if (ui.shows("GachaGetCharPopup")) ui.tap("GachaGetCharPopup/OnClickBtn");
        if (ui.shows("GachaWeponPopup")) closeResults();
    }
}

TEST_F(Hub, ASlowListShowsThatItIsOnItsWay) {
    injectFault("/battle/start", "refuse", {}, 0);
    enter();
    expectTheWaitShown("/gacha/exchangelist", "On_Click_Exchange_Btn", "GachaExchangePopup");
    ui.tap("GachaExchangePopup/OnClickCloseBtn");
    expectTheWaitShown("/gacha/gachaShopList", "onClick_Equip_Shop", "GachaVelmoraTradeSlot");
}

TEST_F(CharacterDraw, PaysWithTheFreeDrawThenCouponsThenEmeraldsAndThenLeadsToTheTopUp) {
    grant("50x1");
    enter();
    const auto slot = hub().UI_Char_compo->FindSlot("r");
    const int64_t emeralds = account().info.game_cash;
    // The amounts are totals since the start, not the cost of each draw: the free draw and the
    // coupon leave the emeralds alone, and the third draw takes 50. The caption is read before the
    // tap and so names how the coming draw will be paid.
    const std::pair<std::string, int> draws[]{{uiFormat(5524, RepeatedRow::Last, 1), 0},
                                              {uiFormat(5512, RepeatedRow::Last, 1, 1), 0},
                                              {uiFormat(5512, RepeatedRow::Last, 1, 50), 50}};
    for (const auto& [caption, spent] : draws) {
        EXPECT_EQ(ui.textOf(slot->SingleTxt), caption);
        ui.tap("CommonSlot/OnClickSingle");
        EXPECT_EQ(shownResults(), 1u);
        closeResults();
        EXPECT_EQ(account().info.game_cash, emeralds - spent);
    }
    EXPECT_FALSE(account().consumables.contains(50));
    // Three draws of the ten have been made, which leaves 7.
    EXPECT_EQ(ui.textOf(slot->BonusText), uiFormat(5514, RepeatedRow::Last, 7, 10));
    EXPECT_EQ(ui.textOf(hub().UI_Char_compo->CashTxt), concat(emeralds - 50));

    const std::string period = ui.textOf(hub().UI_Char_compo->Timer), freeDraw = ui.textOf(slot->TimerText);
    ui.runFor(2);
    EXPECT_NE(ui.textOf(hub().UI_Char_compo->Timer), period);
    EXPECT_NE(ui.textOf(slot->TimerText), freeDraw);

    ui.tap("RareSlot/OnClickRate");
    EXPECT_THAT(ui.textOf("GachaRewardInfoPopup"), HasSubstr("\n6%"));
    ui.tap("OnClick_close_btn");
    ui.tap("CommonSlot/OnClickMulti");
    // Still the three single draws: the multi draw is too dear and must be stopped before anything
    // is sent. The offer to buy then leads to the top-up screen.
    EXPECT_EQ(requestCount("/gacha/characterprocess"), 3);
    ui.tap("Buy_Resource_Popup/onClick_OK");
    ui.waitFor("UI_Charge");
}

// The whole banner countdown comes from the formats that the hub keeps, so a change of language leaves it in one
// language; each new second left is logged.
TEST_F(CharacterDraw, TheBannerCountdownStaysInOneLanguageAndLogsEachSecond) {
    enter();
    GachaCharUI& page = *hub().UI_Char_compo;
    const std::string lead = uiText(6212, RepeatedRow::Last);
    // Loaded before the language changes, as the page's own formats were. Loading them later would
    // compare the countdown with the wrong language.
    const PeriodFormats units = PeriodFormats::load();
    userData().option.language.lanInGame = currentLanguage() == Language::JP ? Language::EN : Language::JP;
    // If both languages had the same text, the test would pass without proving anything.
    ASSERT_NE(uiText(6213, RepeatedRow::Last), units.Day);
    const int start = page.remainTime;
    ui.runFor(1.5);
    ASSERT_LT(page.remainTime, start);
    // The line breaks on both sides keep a number from being found inside a longer one, such as 12
    // in 3125.
    EXPECT_TRUE(logged(concat("\n", page.remainTime, "\n")));
    EXPECT_EQ(ui.textOf(page.Timer), lead + units.fromLargest(page.remainTime));
}

// Each page reads its formats at its first showing and keeps them: a change of language while a countdown runs leaves
// the countdown in the language of the rest of the page, and so does the page's next showing.
TEST_F(Hub, ACountdownKeepsTheLanguageOfItsPageThroughAChangeOfLanguage) {
    struct Case {
        const char* pageButton;
        int format;
        // Label and seconds are functions because they are looked up when the case runs, after its
        // page has been opened, and not while the table is being built.
        std::function<Ref<Text>()> label;
        std::function<int()> secondsLeft;
        bool showsDays;
    };
    const auto slot = [] { return hub().UI_Char_compo->FindSlot("sr"); };
    const auto exchange = [] { return hub().UI_Char_compo->m_excange_Popup; };
    const Case cases[] = {
        {nullptr, 5509, [&] { return slot()->TimerText; }, [&] { return slot()->remainFreeTime; }, false},
        {"On_Click_Exchange_Btn", 5518, [&] { return exchange()->Timer; }, [&] { return exchange()->remainTime; },
         true},
        {"onClick_EquipGacha", 5544, [] { return hub().UI_Weapon_compo->FreeTimer; },
         [] { return hub().UI_Weapon_compo->remainFreeGacha; }, false},
        {"onClick_Equip_Gacha2", 5544, [] { return hub().UI_SetEquip_Compo->FreeTimer; },
         [] { return hub().UI_SetEquip_Compo->levels[0].freeDraw; }, false},
        {"onClick_Equip_Shop", 5518, [] { return hub().UI_VelmoraShop->ListResetTimer; },
         [] { return hub().UI_VelmoraShop->remainTime; }, true},
    };
    // These free draws are used up before the login, so that the three pages open with a countdown
    // running.
    server.request("/gacha/characterprocess", {{"count", 1}, {"gacha_grade", "sr"}});
    server.request("/gacha/weaponprocess", {{"count", 1}});
    server.request("/gacha/setequipprocess", {{"count", 1}, {"gacha_type", 1}});
    logIn();
    // Gives the format a Japanese text that differs from the other language, which the check
    // inside the loop demands. It has to be done before a page first opens, since the pages keep
    // what they read then.
    editMaster("UPDATE string_ui SET Japanese = '{0}時間{1}分{2}秒' WHERE string_ui_id = 5544");
    ui.tap("OnClick_PlayGacha");
    ui.waitFor("GachaCharUI");
    const Language first = currentLanguage(), second = first == Language::JP ? Language::EN : Language::JP;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.format);
        // Each case starts in the first language, so the page reads its formats in it. The
        // expected format is read next, and then the language is switched while the countdown
        // runs.
        userData().option.language.lanInGame = first;
        if (test.pageButton) ui.tap(test.pageButton);
        const std::string shown = uiText(test.format, RepeatedRow::Last);
        userData().option.language.lanInGame = second;
        ASSERT_NE(uiText(test.format, RepeatedRow::Last), shown);
        const int start = test.secondsLeft();
        ui.runFor(1.5);
        const int left = test.secondsLeft();
        EXPECT_LT(left, start);
        const TimeParts parts(left);
        const std::string expected =
            test.showsDays ? formatText(shown, parts.days, parts.hours) : timeOfDayText(shown, left);
        EXPECT_EQ(test.label()->text(), expected);
        // The exchange is a popup over the character page and has to be closed before the next
        // page button can be tapped.
        if (test.label() == exchange()->Timer) ui.tap("GachaExchangePopup/OnClickCloseBtn");
    }

    // Shown again in the second language, the character page keeps its captions in the first.
    ui.tap("onClick_CharGacha");
    const Ref<GachaOriginSlot> rare = slot();
    // The page was shown again in the second language. The first is now restored just to read the
    // expected texts in it; the captions on the page were already written.
    userData().option.language.lanInGame = first;
    const std::string caption =
        formatText(uiText(gacha::PricedDrawFormat, RepeatedRow::Last), rare->multiCount, rare->multiValue);
    EXPECT_EQ(ui.textOf(rare->muntiTxt), caption);
    EXPECT_EQ(ui.textOf(rare->BonusText),
              formatText(uiText(5511, RepeatedRow::Last), rare->GachaCount, rare->bonusValue));
}

TEST_F(CharacterDraw, AFreeDrawThatComesDueNeedsNoEmeralds) {
    server.request("/gacha/characterprocess", {{"count", 1}, {"gacha_grade", "sr"}});
    // The draw is free again after 22 hours, so three seconds are left when the page opens. Four
    // seconds on the client take the countdown to 0, where it must stop and not go below.
    passTime(22 * 3600 - 3);
    enter();
    ui.runFor(4);
    EXPECT_EQ(hub().UI_Char_compo->FindSlot("sr")->remainFreeTime, 0);
    EXPECT_EQ(ui.textOf(hub().UI_Char_compo->FindSlot("sr")->SingleTxt), uiFormat(5524, RepeatedRow::Last, 1));
    EXPECT_TRUE(logged("\n1\n") && logged("\n0\n")) << "each second left is logged, down to 0";
    // The server's clock did not follow runFor. Without this step the client would send a free
    // draw that the server does not yet regard as due.
    passTime(4);
    ui.tap("RareSlot/OnClickSingle");
    EXPECT_EQ(shownResults(), 1u);
}

TEST_F(CharacterDraw, EveryNewCharacterJoinsWithItsBoardAndTheShowcaseComesBeforeTheResults) {
    // The ten coupons pay for the multi draw, and the pieces are enough to complete both
    // characters as soon as it is made.
    grant("50x10 101009x30 101005x10");
    enter();
    ui.tap("RareSlot/OnClickMulti");
    EXPECT_EQ(hub().m_char_get_popup->UnitID, FeaturedHero);
    EXPECT_EQ(ui.textOf(hub().m_char_get_popup->m_char_Name), dataManager().FindUnitID(FeaturedHero)->m_character_name);
    EXPECT_FALSE(ui.shows("GachaWeponPopup"));
    // One view so far, from opening the page. The second is sent after the results are closed,
    // which brings the counts on the page up to date.
    EXPECT_EQ(requestCount("/gacha/characterview"), 1);
    for (const int id : {FeaturedHero, 1005}) {
        const UnitPtr unit = dataManager().FindUnitID(id);
        ASSERT_TRUE(unit && unit->m_SpiritBoard) << id;
        // The board has to belong to the new character itself: a board that is present but mounted
        // by another unit would fail here.
        EXPECT_EQ(unit->m_SpiritBoard->m_MountUnit_ID, id);
    }

    ui.tap("GachaGetCharPopup/OnClickBtn");
    EXPECT_EQ(shownResults(), 10u);
    closeResults();
    EXPECT_EQ(requestCount("/gacha/characterview"), 2);
    EXPECT_EQ(ui.textOf(hub().UI_Char_compo->FindSlot("sr")->count), uiFormat(5520, RepeatedRow::Last, 30, 30));
}

TEST_F(CharacterDraw, AnOwnedFeaturedHeroReadsAsCompleteWhateverThePiecesNeeded) {
    grant(concat(FeaturedHero));
    enter();
    GachaOriginSlot& slot = *hub().UI_Char_compo->FindSlot("sr");
    // An owned hero reads as needed / needed, not as the pieces held. The 0 is the edge case: it
    // must read as 0 / 0.
    for (const int needed : {30, 0}) {
        slot.maxCount = needed;
        slot.SetItemCount();
        EXPECT_EQ(ui.textOf(slot.count), uiFormat(5520, RepeatedRow::Last, needed, needed));
    }
}

// The featured piece is the last of repeated reward rows; the slot's formats, read as one row, the first of theirs.
TEST_F(CharacterDraw, TheLastOfRepeatedRewardRowsNamesTheFeaturedPieceAndTheFirstFormatsCount) {
    // Login and opening the page are separate steps here, because the rows must be repeated before
    // the page reads them. The expected formats are read earlier still, while there is one row of
    // each.
    logIn();
    const std::string counter = uiText(5520, RepeatedRow::Last), price = uiText(5512, RepeatedRow::Last);
    letRowsRepeat({"reward", "string_ui"});
    editMaster(
        "INSERT INTO reward (reward_id, refernce_reward_single_id_1) VALUES (1601, 101005);"
        "INSERT INTO string_ui (string_ui_id, English) VALUES (5520, 'later {0}'), (5512, 'later {0}')");
    ui.tap("OnClick_PlayGacha");
    ui.waitFor("GachaCharUI");
    const GachaOriginSlot& slot = *hub().UI_Char_compo->FindSlot("sr");
    EXPECT_EQ(slot.mainItemId, 101005);
    EXPECT_EQ(slot.mainCharID, 1005);
    EXPECT_EQ(ui.textOf(slot.count), formatText(counter, 0, slot.maxCount));
    EXPECT_EQ(ui.textOf(slot.muntiTxt), formatText(price, slot.multiCount, slot.multiValue));
}

TEST_F(CharacterDraw, ACharacterFromTheBasicSlotGetsItsBoardAndTheFreeDrawIsUsedUp) {
    grant("101005x10");
    enter();
    ui.tap("CommonSlot/OnClickSingle");
    closeResults();
    ASSERT_TRUE(dataManager().FindUnitID(1005));
    EXPECT_TRUE(dataManager().FindUnitID(1005)->m_SpiritBoard);
    EXPECT_EQ(ui.textOf(hub().UI_Char_compo->FindSlot("r")->SingleTxt), uiFormat(5512, RepeatedRow::Last, 1, 50));
}

TEST_F(CharacterDraw, TheLoggedAnswerLacksItsAuth) {
    enter();
    injectFault("/gacha/characterprocess", "replace", {{"body", R"({"code":200,"auth":"SECRET","message":"drawn"})"}});
    ui.tap("CommonSlot/OnClickSingle");
    EXPECT_TRUE(logged("drawn"));
    EXPECT_FALSE(logged("SECRET"));
}

TEST_F(SpiritDraw, TheBannersTurnBothWaysAndEachNamesItsSpirit) {
    enter("onClickSpirit");
    // One step left from the first banner reaches 20020, one right returns to 20005, and the next
    // right goes on to 20013, which stays selected for the draws below.
    const auto page = hub().UI_Spirit_compo;
    for (const auto& [arrow, id] :
         {std::pair{"OnClick_Left_Btn", 20020}, {"OnClick_Btn_Right", FirstSpirit}, {"OnClick_Btn_Right", 20013}}) {
        ui.tap(arrow);
        const auto spirit = dataManager().GetSpiritInfo(id);
        EXPECT_THAT(ui.textOf(page->SpiritName),
                    testing::StartsWith(spirit->m_character_Nickname + spirit->m_character_name + " : 0 / "));
    }
    ui.tap("On_Btn_Info_Click");
    EXPECT_EQ(ui.textOf(page->m_Spirit_info_popup->m_char_Name), dataManager().GetSpiritInfo(20013)->m_character_name);
    EXPECT_NE(ui.textOf(page->m_Spirit_info_popup->m_Power_Total), "0");
    ui.tap("On_Click_Skill_btn");
    ui.tap("UI_Spirit_Skill/Close");
    ui.tap("On_Click_Colose_Btn");

    // Neither a refused nor a cut answer may leave the draw locked, as the later draw has to go
    // through.
    injectFault("/gacha/spiritprocess", "refuse");
    ui.tap("On_Signle_Btn_Click");
    injectFault("/gacha/spiritprocess", "cut");
    ui.tap("On_Signle_Btn_Click");
    passTime(86400);
    // Called directly and twice in a row, since a tap would settle in between. The second call is
    // dropped, which makes three requests with the two failed ones: 1 + 1 + 1.
    page->On_Signle_Btn_Click();
    page->On_Signle_Btn_Click();
    ui.settle();
    EXPECT_EQ(requestCount("/gacha/spiritprocess"), 3);
    EXPECT_EQ(lastRequest("/gacha/spiritprocess")["event_id"].asInt(), 2);
    closeResults();
    // The draw must not send the page back to its first banner.
    EXPECT_EQ(page->SpitieID, 20013);
    EXPECT_TRUE(ui.shows(page->FreeTimer));
}

TEST_F(SpiritDraw, TheCompletedSpiritJoinsThoughNoPieceWasHeldBeforeAndSomeAreLeftOver) {
    grant("302x2000");
    enter("onClickSpirit");
    // Granted after the page has opened, so the client knows nothing of these pieces. The spirit
    // takes 30 of them, and the label must then show what the server has left, not a count worked
    // out from the client's old one.
    grant("120005x35");
    ui.tap("On_Multi_Btn_Click");
    EXPECT_TRUE(dataManager().FindSpiritID(FirstSpirit));
    EXPECT_EQ(requestCount("/gacha/spiritview"), 1);
    ui.tap("GachaGetCharPopup/OnClickBtn");
    closeResults();
    EXPECT_TRUE(ui.shows(hub().m_Spine_MainCharacter));
    EXPECT_THAT(ui.textOf(hub().UI_Spirit_compo->SpiritName),
                testing::EndsWith(concat(account().characterPieces.at(120005), " / 30")));
}

TEST_F(EquipmentDraw, GivesPiecesAndCountsTowardsItsGuarantee) {
    grant("302x720");
    enter("onClick_EquipGacha");
    const auto page = hub().UI_Weapon_compo;
    EXPECT_FALSE(ui.shows(page->FreeTimer));
    for (const char* button : {"On_Signle_Btn_Click", "On_Multi_Btn_Click"}) {
        ui.tap(button);
        closeResults();
        // The line reads 9 after the single draw and 9 again after the multi draw, so a caption
        // that merely went down with the draws would fail on the second pass.
        EXPECT_EQ(ui.textOf(page->BonusTextUnder), uiFormat(5523, RepeatedRow::Last, 9));
    }
    EXPECT_EQ(ui.textOf(page->CashTxt), "100");
    // Without at least one kind of piece the loop below would check nothing.
    ASSERT_FALSE(account().equipPieces.empty());
    for (const auto& [id, count] : account().equipPieces) EXPECT_EQ(heldCount(userData().m_Dic_equip_piece, id), count);

    const std::string period = ui.textOf(page->Timer), freeDraw = ui.textOf(page->FreeTimer);
    ui.runFor(2);
    EXPECT_NE(ui.textOf(page->Timer), period);
    EXPECT_NE(ui.textOf(page->FreeTimer), freeDraw);
    ui.tap("OnClick_reawrd_btn");
    EXPECT_THAT(ui.textOf("GachaRewardInfoPopup"), HasSubstr("35%"));
}

TEST_F(EquipmentDraw, EachSetLevelHasItsOwnFreeDrawPricesAndRates) {
    grant("302x2160");
    enter("onClick_Equip_Gacha2");
    const auto page = hub().UI_SetEquip_Compo;
    for (const auto& [level, price, grade] : {std::tuple{1, 60, " R"}, {2, 120, " SR"}, {3, 240, " SSR"}}) {
        ui.tap(concat("OnClickSelectLevel(", level, ")"));
        ui.tap("OnClickSingle");
        closeResults();
        EXPECT_EQ(lastRequest("/gacha/setequipprocess")["gacha_type"].asInt(), level);
        // Read after the level's free draw has been taken, when the button names the price. Each
        // pass uses a level that has not been drawn yet, so one level's free draw must not use up
        // another's.
        EXPECT_EQ(ui.textOf(page->singleBtn), uiFormat(5512, RepeatedRow::Last, 1, price));
        ui.tap("OnClick_reawrd_btn");
        EXPECT_THAT(ui.textOf("GachaRewardInfoPopup"), HasSubstr(grade));
        ui.tap("OnClick_close_btn");
    }
    // The loop has left level 3 chosen, so this multi draw is paid at that level's price.
    ui.tap("OnClickMulti");
    closeResults();
    EXPECT_EQ(ui.textOf(page->CashTxt), "100");

    // Choosing a level whose free draw is counting shows its countdown at once.
    page->levels[1].freeDraw = 3700;
    ui.tap("OnClickSelectLevel(2)");
    EXPECT_TRUE(ui.shows(page->FreeTimer));
    EXPECT_EQ(page->FreeTimer->text(), timeOfDayText(uiText(5544, RepeatedRow::Last), page->levels[1].freeDraw));
    page->levels[2].freeDraw = 0;
    ui.tap("OnClickSelectLevel(3)");
    EXPECT_FALSE(ui.shows(page->FreeTimer));
    EXPECT_EQ(ui.textOf(page->singleBtn), uiFormat(5524, RepeatedRow::Last, 1));
}

// A free draw that comes due while its page is shown is captioned free at once, and its countdown goes.
TEST_F(Hub, AFreeDrawThatComesDueIsCaptionedFreeOnEveryPage) {
    struct Case {
        const char* pageButton;
        std::function<void()> comeDueInASecond;
        std::function<Ref<Text>()> caption, countdown;
    };
    const auto slot = [] { return hub().UI_Char_compo->FindSlot("sr"); };
    const auto weapon = [] { return hub().UI_Weapon_compo; };
    const auto spirit = [] { return hub().UI_Spirit_compo; };
    const auto set = [] { return hub().UI_SetEquip_Compo; };
    const Case cases[]{
        {nullptr, [&] { slot()->SetFreetimer(1); }, [&] { return slot()->SingleTxt; },
         [&] { return slot()->TimerText; }},
        {"onClickSpirit", [&] { spirit()->SetFreeTimer(1); }, [&] { return spirit()->singleBtn; },
         [&] { return spirit()->FreeTimer; }},
        {"onClick_EquipGacha", [&] { weapon()->SetFreeTimer(1); }, [&] { return weapon()->singleBtn; },
         [&] { return weapon()->FreeTimer; }},
        {"onClick_Equip_Gacha2", [&] { set()->levels[0].freeDraw = 1; }, [&] { return set()->singleBtn; },
         [&] { return set()->FreeTimer; }},
    };
    // Each page's free draw is taken, so that each shows its price.
    server.request("/gacha/characterprocess", {{"count", 1}, {"gacha_grade", "sr"}});
    // The list is asked of the server so that the free draw of each banner can be taken, whichever
    // of them the page shows first.
    const Json banners = Json(server.request("/gacha/spiritview", {}))["data"]["spirit_character_gacha"];
    for (size_t banner = 0; banner < banners.size(); ++banner)
        server.request("/gacha/spiritprocess", {{"count", 1}, {"event_id", banners[banner]["id"].asInt()}});
    server.request("/gacha/weaponprocess", {{"count", 1}});
    server.request("/gacha/setequipprocess", {{"count", 1}, {"gacha_type", 1}});
    enter();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pageButton ? test.pageButton : "grade slot");
        if (test.pageButton) ui.tap(test.pageButton);
        // Ends the test if the caption is already the free one, as the change to it could then not
        // be seen.
        ASSERT_THAT(ui.textOf(test.caption()), testing::Not(uiFormat(5524, RepeatedRow::Last, 1)));
        // One second is left. After 0.5 the countdown must still be there, and after 2 seconds in
        // all the caption must have changed by itself, with no tap and no new showing of the page.
        test.comeDueInASecond();
        ui.runFor(0.5);
        EXPECT_TRUE(ui.shows(test.countdown()));
        ui.check("counting");
        ui.runFor(1.5);
        EXPECT_EQ(ui.textOf(test.caption()), uiFormat(5524, RepeatedRow::Last, 1));
        EXPECT_FALSE(ui.shows(test.countdown()));
        ui.check("due");
    }
}

// Due while the page is shown, a set level's free draw is sent free: no emeralds are asked for.
TEST_F(EquipmentDraw, ASetLevelWhoseFreeDrawComesDueDrawsFreeWithoutEmeralds) {
    server.request("/gacha/setequipprocess", {{"count", 1}, {"gacha_type", 1}});
    // Takes all emeralds away, so that the draw below can succeed only if it is free; at its price
    // it would bring up the offer to buy.
    server.edit([](devserver::Call& call) { devserver::charge(call, {302, call.info().game_cash}); }, userId);
    const Json view(server.request("/gacha/setequipview", {}));
    // The seconds left come from the server's own view, and all but three of them are skipped. The
    // client and then the server are moved 4 seconds on below, past the moment the draw comes due
    // on both sides.
    passTime(view["data"]["set_equip_gacha"]["today_free_gacha_1"].asInt() - 3);
    enter("onClick_Equip_Gacha2");
    ASSERT_TRUE(ui.shows(hub().UI_SetEquip_Compo->FreeTimer));
    ui.runFor(4);
    passTime(4);
    ui.tap("OnClickSingle");
    EXPECT_FALSE(ui.canTap("Buy_Resource_Popup/onClick_OK"));
    // The draw sent directly at the start is not in this count; the one request is the tap's.
    EXPECT_EQ(requestCount("/gacha/setequipprocess"), 1);
    EXPECT_EQ(shownResults(), 1u);
}

TEST_F(Results, RowsFollowTheCountAndACellKeepsNothingOfTheDrawBefore) {
    enter();
    const auto popup = hub().UI_Char_compo->OriginPopup;
    // The same first cell is looked at after each showing. What one draw switched on has to be
    // switched off by the next if it does not belong there.
    const auto cell = popup->RandomList[0]->List[0];
    // Hands the popup a made-up answer holding the same result count times, so what the cells show
    // does not depend on a draw.
    const auto show = [&](size_t count, Gacha_response_data result) {
        gacha_spirit_process_res answer;
        answer.data.spirit_character_gacha.gacha_response_data.assign(count, result);
        popup->setDataSpirit(answer);
        popup->open_popup();
        ui.waitFor("GachaWeponPopup");
    };

    show(16, {.const_id = 305, .value = 1500, .buff = 3});
    // Sixteen results are given but the popup stops at 15 cells. In rows of five that is three
    // rows, 132 * 3 + 16 = 412 high; ten results give two rows and 280.
    EXPECT_EQ(shownResults(), 15u);
    EXPECT_EQ(popup->ScrollArea->size().y, (112 + 20) * 3 + 16);
    EXPECT_TRUE(ui.shows(cell->ImageConst));
    EXPECT_EQ(ui.textOf(cell->text), "x1500");
    EXPECT_EQ(ui.textOf(cell->BuffValue), "3");

    show(10, {.const_id = 302, .value = 1, .buff = 1});
    EXPECT_EQ(popup->ScrollArea->size().y, (112 + 20) * 2 + 16);
    // An amount of 1 and a buff of 1 are not written out, and 302 does not use the image that 305
    // did. The first showing had turned all three on.
    EXPECT_FALSE(ui.shows(cell->ImageConst) || ui.shows(cell->text) || ui.shows(cell->buffObj));

    // Character pieces show a rank and their amount. Equipment shows neither, even with a value of
    // 3, and must not inherit them from the showing before.
    show(1, {.item_id = 101009, .value = 2});
    EXPECT_TRUE(ui.shows(cell->Rank) && ui.shows(cell->text));
    show(1, {.item_id = 200600, .value = 3});
    EXPECT_FALSE(ui.shows(cell->Rank) || ui.shows(cell->text));
}

TEST_F(Results, TheOlderPopupShowsTenCellsAndCountsNoEquipment) {
    enter();
    const auto popup = hub().Canvas_popup_UI.at(size_t(GachaUI::PopupType::REWARD))->get<GachaSpiritRewardPopup>();
    gacha_spirit_process_res answer;
    auto& results = answer.data.spirit_character_gacha.gacha_response_data;
    // Eleven results against ten cells. Unlike the other popup, this one writes out an amount of 1
    // as "x1"; the second result, a piece of equipment, shows no amount although its value is 3.
    results.assign(11, {.item_id = 60, .value = 1, .buff = 2});
    results[1] = {.item_id = 200600, .value = 3, .buff = 1};
    popup->setdata(answer);
    popup->open_popup();
    ui.waitFor("GachaSpiritRewardPopup");

    const auto& cells = popup->RandomList[0]->List;
    EXPECT_EQ(ui.findAll("RewardItemSlot").size(), 10u);
    EXPECT_EQ(ui.textOf(cells[0]->text), "x1");
    EXPECT_EQ(ui.textOf(cells[0]->BuffValue), "2");
    EXPECT_FALSE(ui.shows(cells[1]->text) || ui.shows(cells[1]->buffObj));
}

TEST_F(Tree, AClaimShowsWhatCameBackAndTheNextPrice) {
    enter("onClickTree");
    const auto page = hub().UI_Tree_compo;
    EXPECT_EQ(ui.textOf(page->Req_Cash), "50");
    const int64_t before = account().info.game_cash;
    ui.tap("On_Click_Reward");
    const int64_t after = account().info.game_cash;
    // The claim takes its price of 50 and pays its reward in one step, so the reward is the change
    // plus 50: going from 1000 to 1030 means that 80 came back.
    EXPECT_EQ(ui.textOf(page->Reward_Popup->Count), concat(after - before + 50));
    ui.tap("On_CloseBtn");
    EXPECT_EQ(ui.textOf(page->Req_Cash), "150");
    EXPECT_EQ(ui.textOf(page->Cur_Cash), concat(after));
    // The main screen's own label must follow as well, not just the one on the tree page.
    EXPECT_EQ(homeUI().m_Cash->text(), grouped(after));

    const std::string time = ui.textOf(page->timer);
    const int start = page->remainTime;
    ui.runFor(2);
    EXPECT_NE(ui.textOf(page->timer), time);
    EXPECT_EQ(page->remainTime, start - 2) << "the seconds left go down with the countdown";
    EXPECT_TRUE(logged(concat("\n", start - 2, "\n")));
}

TEST_F(Tree, TheShortageNoticeIsClosedOnlyByItsCancelButton) {
    enter("onClickTree");
    // The notice is found among the popups by its type and opened by hand, so no real shortage is
    // needed.
    for (const auto& node : hub().m_UI_Popup->node()->children()) {
        if (const auto notice = node->get<GachaChargePopup>()) notice->Popup_open();
    }
    ui.waitFor("GachaChargePopup");
    ui.tap("GachaChargePopup/On_Btn_Ok");
    // This tap also checks the one before it: had the OK button closed the notice, there would be
    // no cancel button left to tap.
    ui.tap("GachaChargePopup/On_Btn_Cancle");
    EXPECT_FALSE(ui.shows("GachaChargePopup"));
}

// A step that reads one text reads it as one query of one row: of a repeated id the first row shows. The page's and
// the claim's formats are read once and kept; the notice reads its texts at each opening.
TEST_F(Tree, OneTextOfAStepTakesTheFirstOfRepeatedRows) {
    logIn();
    using enum RepeatedRow;
    // Read before the rows are repeated, and the repeating comes before the hub opens, because the
    // page reads these two formats once and keeps them.
    const std::string points = uiText(1604, First), reward = uiText(5002, First);
    repeatTexts("string_ui", {1604, 5002});
    repeatTexts("string_msg", {1210, 100, 103});
    ui.tap("OnClick_PlayGacha");
    ui.waitFor("GachaCharUI");
    EXPECT_EQ(ui.textOf(hub().UI_Char_compo->GachaPointTxt), formatText(points, userData().m_Info.gacha_point));

    ui.tap("onClickTree");
    const TreeRewardPopup& claimed = *hub().UI_Tree_compo->Reward_Popup;
    ui.tap("On_Click_Reward");
    EXPECT_EQ(ui.textOf(claimed.GetMessage), formatText(reward, claimed.m_value));
    ui.tap("On_CloseBtn");

    // The notice is opened once in each language. It has to follow the change, unlike the captions
    // that the pages keep.
    const Language other = support::chosenLanguage() == Language::JP ? Language::EN : Language::JP;
    for (const Language language : {support::chosenLanguage(), other}) {
        userData().option.language.lanInGame = language;
        for (const auto& node : hub().m_UI_Popup->node()->children()) {
            const auto notice = node->get<GachaChargePopup>();
            if (!notice) continue;
            // The first rows, before the texts were repeated, have no "later " before them.
            notice->Popup_open();
            EXPECT_EQ(notice->message->text(), breakLines(msgText(1210, First), LineBreaks::SlashN));
            // The expected text above is read from the repeated table as well, so this separate
            // check makes sure that the two do not agree on a later row.
            EXPECT_FALSE(notice->message->text().starts_with("later ")) << notice->message->text();
            for (const Ref<Text>& label : {notice->okLabel, notice->cancelLabel})
                EXPECT_FALSE(label->text().starts_with("later ")) << label->text();
            notice->Close_popUp();
        }
    }
}

}  // namespace
