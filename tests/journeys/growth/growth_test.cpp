/*
 * These tests drive the character growth popups as a player would, from the team screen down to
 * the requests that reach a test server. A test first puts the account into a known state, then
 * logs in, opens a popup by its button and taps or holds. It then compares three places: what the
 * screen shows, what the server has stored, and which queries and requests were logged. Several
 * tests change the master tables while a popup is closed, because the popup reads them again on
 * its next opening. Account changes that the client must know from the start come before the
 * login.
 */
#include "app/game_global.h"
#include "battle/skill.h"
#include "data/master.h"
#include "data/query_log.h"
#include "devserver/api.h"
#include "engine/audio/audio.h"
#include "engine/platform/window.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "screens/gacha/character_sheets.h"
#include "screens/gacha/gacha.h"
#include "screens/gacha/gacha_spirit_ui.h"
#include "screens/growth/ui_promote_popup.h"
#include "screens/growth/ui_skill.h"
#include "screens/growth/ui_spirit_skill.h"
#include "screens/growth/ui_train_popup.h"
#include "screens/team/team_scene.h"
#include "screens/team/team_ui.h"
#include "screens/team/team_ui_middle.h"
#include "tests/support/game/game_fixture.h"
#include "tests/support/game/master_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Page = UI_Train_PopUp::PageState;

// The fixture keeps the account on the server and the client's view of it apart: stored() and
// edit() work on the server's account, while screen(), training(), promotion() and knight() reach
// into the running client. The client accessors can be used only once the character screen exists.
class Growth : public GameTest {
protected:
    static constexpr int Knight = 1001, Spirit = 20005;

    // The consumables are cleared before the grant, so a test knows exactly what the account owns.
    // A count such as "20 less the requests sent", or a tap that must find no book, relies on
    // this.
    Growth() {
        edit([](devserver::Account& account) {
            account.info.user_level = 50;
            account.consumables.clear();
        });
        grant("301x1000000 302x5000 20005");
    }

    // The change is made to the account of this test's user alone. A test that also needs the
    // master data or the user's level calls server.edit itself, since only the account is passed
    // on here.
    void edit(const std::function<void(devserver::Account&)>& change) {
        server.edit([&](devserver::Call& call) { change(call.account()); }, userId);
    }

    // This logs in, so anything the client should find at login must be edited or granted before
    // the call. The wait for TeamScene comes before the button because the accessors below
    // dereference it.
    void open(const char* button) {
        logIn();
        ui.tap("OnClick_PlayTeam");
        ui.waitUntil("the character screen", [] { return bool(gameGlobal().TeamScene); });
        ui.runFor(2);
        ui.tap(button);
    }

    // The character comes back by value, as the server holds it at that moment. Changing the
    // result changes nothing on the server; that takes edit().
    devserver::Character stored(int id = Knight) { return account().character(id); }
    // The scene is looked up on each call and dereferenced without a check, so this must not be
    // called before the character screen is up or after it has been left.
    static TeamUI& screen() { return *gameGlobal().TeamScene->m_TeamUI; }
    static UI_Train_PopUp& training() { return *screen().m_UI_Train_Popup; }
    static UI_Promote_Popup& promotion() { return *screen().m_UI_Promote_Popup; }
    static UnitPtr knight() { return dataManager().FindUnitID(Knight); }
    // The placeholder goes into all four language columns, so the outcome does not depend on the
    // language the tests run in. It is the text row that changes, so another skill that uses the
    // same description id is affected too.
    static void quoteAMissingValue(const Skill_PlayBase& skill) {
        const int text = skill.m_List_Devide_skill.at(0)->devide_skill_sid_skill_desc_id;
        editMaster(
            "UPDATE string_skill SET Kor = 'x {5}', Japanese = 'x {5}', English = 'x {5}', "
            "Chinese = 'x {5}' WHERE string_skill_id = " +
            std::to_string(text));
    }
};

TEST_F(Growth, TrainsByTapAndHoldAndStopsOnRelease) {
    grant("80x20 83x1");
    open("OnClick_TrainPopup_Open");
    // The first training request is cut, and the allowance lets the test go on after that failure.
    // The tap must still leave the popup usable, which the lowered flag and the hold that follows
    // show.
    injectFault("/character/training", "cut");
    ui.allow("/character/training");
    ui.tap("Book1");
    EXPECT_FALSE(training().trainFlag);
    ui.hold("Book1", 3);
    // The count is taken as soon as the hold ends and compared again after three more seconds. A
    // repeat that went on after the release would raise it.
    const int sent = requestCount("/character/training");
    EXPECT_GE(sent, 3);
    ui.runFor(3);
    EXPECT_EQ(requestCount("/character/training"), sent);
    // The cost is one book for each counted request, so 5 requests would leave 15 of the 20 on the
    // label.
    EXPECT_EQ(ui.textOf(training().ar_train_count_text[0]), toText(20 - sent));

    // None of this book was granted, so the tap brings up the offer to buy instead of a request.
    // The offer is cancelled because it would lie over the next book.
    ui.tap("Book2");
    EXPECT_TRUE(ui.showsText(withLineBreaks(msgText(703, RepeatedRow::Last))));
    ui.tap("Buy_Resource_Popup/onClick_Cancel");
    // The single book granted for this slot takes the knight to 10 stars, and that turns the popup
    // to its skill page, where the next values are shown as percentages.
    ui.tap("Book4");
    EXPECT_EQ(stored().stars, 10);
    EXPECT_EQ(training()._Cur_Page, Page::Skill);
    EXPECT_EQ(ui.textOf(training().ar_Percent_TextUI[0]), "(+10%)");
    EXPECT_EQ(ui.textOf(training().ar_Char_Next_Stat_TextUI[0]), "(+5%)");

    // A drop of 250 has to read -2%: the sign is kept and no fraction is shown.
    training().UpdateDelta(UI_Train_PopUp::StatusType::Attack, -250);
    EXPECT_EQ(ui.textOf(training().ar_Char_Next_Stat_TextUI[0]), "(-2%)");
    // The value is larger than 32 bits can hold (at most 4,294,967,295), so a narrowing anywhere
    // between the unit and the label would show another number. InitCharDate redraws the popup
    // from the unit.
    knight()->m_Power = 5'000'000'000;
    training().InitCharDate();
    EXPECT_EQ(ui.textOf(training().char_attack), "5000000000");
}

// Its texts go through helpers that do not log, so the popup logs their queries itself.
TEST_F(Growth, TheTrainingPopupLogsEveryTextQuery) {
    open("OnClick_TrainPopup_Open");
    EXPECT_EQ(loggedLines(concat("SELECT string_ui_id, ", languageColumn(),
                                 " FROM string_ui WHERE string_ui_id IN (29410, 29411, 29412, 29413, 29414, 29415, "
                                 "29416, 29417)")),
              1)
        << "the stat titles in one query";
    // Together with the count of one above, this shows that the eight titles are read by one query
    // and not one by one.
    EXPECT_FALSE(logged(filledQuery(textQuery("string_ui"), 29410)));
    // The newline closes the match at the end of the log line, so an id cannot be matched by the
    // beginning of a longer one.
    for (const int id : {1703, 1718, 1701, 1517, 868}) {
        EXPECT_TRUE(logged(filledQuery(textQuery("string_ui"), id) + "\n")) << id;
    }
    EXPECT_TRUE(logged(
        "SELECT item_id, refernce_item_title_name, item_title_name FROM item WHERE item_id IN (80, 81, 82, 83)\n"));
    // The first and the last of the four books stand for the whole row. The item's m_Name is the
    // id of its text, not the text itself.
    for (const int book : {80, 83}) {
        const ItemPtr item = dataManager().itemInfo(book);
        EXPECT_TRUE(logged(filledQuery(textQuery("string_text"), item->m_Name) + "\n")) << book;
    }
}

// The stat titles' rows go to the titles in the order read, so a row added later for the attack title changes no
// title, in any language.
TEST_F(Growth, AStatTitleRepeatedLaterChangesNoTitle) {
    open("OnClick_TrainPopup_Open");
    // The second language is whichever of the two the tests are not already running in, so two
    // different languages are compared in either case.
    const Language other = support::chosenLanguage() == Language::JP ? Language::EN : Language::JP;
    std::map<Language, std::vector<std::string>> shown;
    for (const Language language : {support::chosenLanguage(), other}) {
        // The language is changed while the popup still shows the old one, and the titles follow
        // at the next opening. The second of waiting lets the popup finish closing, since it takes
        // no tap until then.
        userData().option.language.lanInGame = language;
        ui.tap(training().closeBtnObj);
        ui.runFor(1);
        ui.tap("OnClick_TrainPopup_Open");
        for (const Ref<Text>& title : training().ar_Current_State_TextUI) shown[language].push_back(title->text());
        // The first title must contain the attack value, which ties the front of the list to the
        // row that is repeated below.
        EXPECT_THAT(shown[language].front(), HasSubstr(grouped(knight()->m_character_final_attack)));
    }
    // The repeated row is added after both languages have been recorded, so the second loop
    // compares each language with its own titles from before the change.
    repeatTexts("string_ui", {29410});
    for (const auto& [language, titles] : shown) {
        userData().option.language.lanInGame = language;
        ui.tap(training().closeBtnObj);
        ui.runFor(1);
        ui.tap("OnClick_TrainPopup_Open");
        std::vector<std::string> now;
        for (const Ref<Text>& title : training().ar_Current_State_TextUI) now.push_back(title->text());
        EXPECT_EQ(now, titles);
    }
}

// Each row goes to the title or book of its id: one read again replaces its own, and one missing empties its own; no
// other moves.
TEST_F(Growth, TheTrainingPopupGivesEachRowToTheTextOfItsId) {
    open("OnClick_TrainPopup_Open");
    // The stat titles come first and the books after them, so index StatCount is the first book
    // and the last entry is book 83.
    const auto shown = [] {
        std::vector<std::string> texts;
        for (const Ref<Text>& label : training().ar_Current_State_TextUI) texts.push_back(label->text());
        for (const Ref<Text>& label : training().ar_need_item_text) texts.push_back(label->text());
        return texts;
    };
    const std::vector<std::string> before = shown();
    const std::string lastBookTitle = dataManager().itemInfo(83)->m_Name;
    // The rows in this order: 29410 twice, 29411 to 29417 without 29414; book 80 twice, the second named as book 83.
    editMaster(MasterFixture::keylessTables({"string_ui", "item"}) +
               "CREATE TABLE titles AS SELECT * FROM string_ui WHERE string_ui_id BETWEEN 29410 AND 29417;"
               "DELETE FROM string_ui WHERE string_ui_id BETWEEN 29410 AND 29417;"
               "INSERT INTO string_ui SELECT * FROM titles WHERE string_ui_id = 29410;"
               "UPDATE titles SET Kor = 'again', Japanese = 'again', English = 'again', Chinese = 'again' "
               "WHERE string_ui_id = 29410;"
               "INSERT INTO string_ui SELECT * FROM titles WHERE string_ui_id != 29414;"
               "CREATE TABLE books AS SELECT * FROM item WHERE item_id BETWEEN 80 AND 83;"
               "DELETE FROM item WHERE item_id BETWEEN 80 AND 83;"
               "INSERT INTO item SELECT * FROM books WHERE item_id = 80;" +
               fmt::format("UPDATE books SET item_title_name = {} WHERE item_id = 80;", lastBookTitle) +
               "INSERT INTO item SELECT * FROM books;");
    ui.tap(training().closeBtnObj);
    ui.runFor(1);
    ui.tap("OnClick_TrainPopup_Open");
    std::vector<std::string> expected = before;
    // Title 0 belongs to 29410, whose second row says "again". Title 4 belongs to 29414 (29410 +
    // 4), which has no row now and so is empty. The first book takes the name of its second row,
    // which is that of book 83, the last entry from before.
    expected[0] = "again";
    expected[4] = "";
    expected[UI_Train_PopUp::StatCount] = before.back();
    EXPECT_EQ(shown(), expected);
}

// A book is named by its `string_text` row, also when the item's title table is not known.
TEST_F(Growth, TheTrainingBooksAreNamedFromTheTitleTexts) {
    open("OnClick_TrainPopup_Open");
    const ItemPtr book = dataManager().itemInfo(81);
    // This removes the entry that says which table the book's name refers to. The popup has to
    // find the name without it.
    editMaster(concat("DELETE FROM index_column WHERE table_index_id = '", book->m_ref_Name, "'"));
    ui.tap(training().closeBtnObj);
    ui.runFor(1);
    ui.tap("OnClick_TrainPopup_Open");
    // Without this check, two empty strings would count as equal and the test would pass with no
    // name shown.
    ASSERT_FALSE(nameText(book->m_Name, RepeatedRow::Last).empty());
    EXPECT_EQ(ui.textOf(training().ar_need_item_text[1]), nameText(book->m_Name, RepeatedRow::Last));
}

// A popup that the journey opens from code takes the first tap, though it is still coming in (docs/screens.md).
TEST_F(Growth, ATapWaitsForAPopupOpenedFromCode) {
    // The steps of open() are repeated here because open() ends with a tap on a button, and this
    // popup has to be opened by a direct call with no tap before it.
    logIn();
    ui.tap("OnClick_PlayTeam");
    ui.waitUntil("the character screen", [] { return bool(gameGlobal().TeamScene); });
    ui.runFor(2);
    screen().OnClick_TrainPopup_Open();
    ui.tap("Book1");
    // The account owns no books, so the message about the missing book proves that the tap reached
    // the book's button.
    EXPECT_TRUE(ui.showsText(withLineBreaks(msgText(703, RepeatedRow::Last))));
}

TEST_F(Growth, NoBooksLeadToTheLeagueShop) {
    open("OnClick_TrainPopup_Open");
    // The popup is held by its own reference because the shop replaces the screen through which
    // training() would look it up. Afterwards the popup may be gone or merely inactive, and the
    // check accepts both.
    const Ref<UI_Train_PopUp> popup = screen().m_UI_Train_Popup;
    ui.hold("Book3", 2);
    ui.tap("Buy_Resource_Popup/onClick_OK");
    ui.waitFor("pvp_Shop", 10);
    EXPECT_FALSE(popup && popup->activeSelf());
    EXPECT_EQ(requestCount("/character/training"), 0);
}

TEST_F(Growth, AwakensToTheLastLevel) {
    edit([](devserver::Account& account) {
        // Ten stars and awakening level 1 are set before the login, so the popup opens on a knight
        // one step from the last level.
        account.character(Knight).awakenLevel = 1;
        account.character(Knight).stars = 10;
    });
    open("OnClick_TrainPopup_Open");
    ui.tap("OnClickCharStarUp");
    EXPECT_EQ(stored().awakenLevel, 1) << "without stones";

    // The stones arrive while the popup is open, and the next tap must already be able to use
    // them.
    grant("70x10");
    const std::string before = ui.textOf(screen().m_TeamUI_Middle->m_Power_Total);
    ui.tap("OnClickCharStarUp");
    EXPECT_EQ(stored().awakenLevel, 2);
    EXPECT_NE(ui.textOf(screen().m_TeamUI_Middle->m_Power_Total), before);
    // The page is checked once after the awakening and once after a redraw. The second redraw ends
    // the loop, so the texts below are read from a popup that has been drawn again at the last
    // level.
    for (int redraw = 0; redraw < 2; ++redraw) {
        EXPECT_EQ(training()._Cur_Page, Page::Max);
        training().InitCharDate();
    }
    EXPECT_EQ(training().expText->text(), "");
    EXPECT_EQ(training().ar_Char_Next_Stat_TextUI[0]->text(), "");
    EXPECT_EQ(training().scroolBar->fillAmount(), 1);
}

TEST_F(Growth, AMountedSpiritRaisesItsCarrierOnce) {
    grant("83x1");
    // The spirit is put into the first slot of the first board before the login, so the client
    // works out the knight's values with the spirit mounted.
    edit([](devserver::Account& account) { account.boards.front().slots.at(0) = {true, Spirit}; });
    open("OnClick_TrainPopup_Open");
    // Selecting the spirit and redrawing turns the open popup from the knight to the spirit, so
    // the book is spent on the spirit.
    screen().select(dataManager().FindSpiritID(Spirit));
    training().InitCharDate();
    ui.tap("Book4");
    EXPECT_EQ(stored(Spirit).stars, 10);
    // A full recalculation must give the same attack as the one shown after the training. If the
    // spirit's gain had been added twice, or left out, the two values would differ.
    const int64_t attack = knight()->m_character_final_attack;
    dataManager().Recalc_Unit(knight());
    EXPECT_EQ(knight()->m_character_final_attack, attack);
}

TEST_F(Growth, PreviewsCancelsAndAppliesAPromotion) {
    // There is one promotion item, and it must be gone after the two previews below. That makes
    // the later preview cost emeralds, which the test measures.
    grant("74x1");
    open("OnClick_PromotePopup_Open");
    // The first preview request is cut, and the popup has to accept the next tap all the same.
    injectFault("/character/developView", "cut");
    ui.allow("/character/developView");
    ui.tap("Type1");
    ui.tap("Type4");
    EXPECT_FALSE(account().consumables.contains(74));
    ui.tap("onClick_Promotion_Cancel");
    // Cancelling drops the preview without a develop request; only a preview request has been sent
    // so far.
    EXPECT_EQ(requestCount("/character/develop"), 0);

    const int64_t emeralds = account().info.game_cash;
    ui.tap("Type4");
    EXPECT_EQ(account().info.game_cash, emeralds - 30);
    ui.tap("onClick_Promotion_Apply");
    EXPECT_EQ(promotion().now_value[2]->text(), promotion().expect_value[2]->text());
    EXPECT_GT(stored().promotion[2], 0);
    EXPECT_TRUE(ui.canTap("Type4"));

    const auto applied = stored().promotion;
    // Accepting a second time, from code and with no new preview, must leave the stored promotion
    // as the first one made it.
    promotion().Accept_Character_Develop();
    ui.settle();
    EXPECT_EQ(stored().promotion, applied) << "a preview is used up";
}

// As the other growth popups, the promotion popup logs each price query as it runs: for each type the price row,
// the table that its item group names and the currency of its price, then the row again where no item can pay.
TEST_F(Growth, ThePromotionPopupLogsItsPriceQueries) {
    open("OnClick_PromotePopup_Open");
    const Row prices = parameterRow(65, RepeatedRow::Last).value();
    int rowReads = 0;
    for (int type = 0; type < 4; ++type) {
        // The column numbers run in pairs: type 0 uses reference column 2 and currency column 1,
        // type 3 uses 8 and 7.
        const int reference = prices[fmt::format("refernce_parameter_column_id_{}", 2 * type + 2)];
        const int currency = prices[fmt::format("refernce_parameter_const_id_{}", 2 * type + 1)];
        EXPECT_TRUE(logged(fmt::format("{} [{}]\n", IndexColumnQuery, reference))) << type;
        EXPECT_TRUE(logged(fmt::format("{} [{}]\n", ConstTextQuery, currency))) << type;
        // A type whose reference leads to the item table reads the price row twice, another one
        // three times. Four item types would give 8 reads, four others 12. A reference without a
        // row falls back to a default IndexColumn.
        rowReads += findIndexColumn(reference, RepeatedRow::Last).value_or(IndexColumn()).table == "item" ? 2 : 3;
    }
    EXPECT_EQ(loggedLines("SELECT * FROM parameter WHERE parameter_id = ? [65]"), rowReads);
}

TEST_F(Growth, AHeldPromotionRepeatsUntilReleasedOrCapped) {
    open("OnClick_PromotePopup_Open");
    ui.hold("Type4", 3.4);
    const int sent = requestCount("/character/developView");
    EXPECT_GE(sent, 3);
    ui.runFor(3);
    EXPECT_EQ(requestCount("/character/developView"), sent);
    // The hold may leave a preview open, so it is applied, but only if the button is there.
    if (ui.shows("onClick_Promotion_Apply")) ui.tap("onClick_Promotion_Apply");

    // The edit goes straight to the server because the attributes are worked out from the master
    // data and the user's level, which edit() does not pass on.
    server.edit(
        [](devserver::Call& call) {
            devserver::Character& knight = call.account().character(Knight);
            const auto now = devserver::attributesOf(call.master, knight, call.info().user_level);
            for (size_t i = 0; i < now.size(); ++i) {
                // The cap is read from the popup's label without its first character. Each
                // attribute is raised exactly to its cap, except number 2, which stays one point
                // short. With a cap of 500 and a present value of 420, 80 points are added, or 79
                // for number 2.
                const std::string cap = promotion().max_value[i]->text();
                knight.promotion[i] += std::stoi(cap.substr(1)) - now[i] - (i == 2 ? 1 : 0);
            }
        },
        userId);
    // With one point left, the hold reaches the cap while the finger is still down. The popup must
    // then show its ended zone and put both buttons away.
    ui.hold("Type4", 4);
    EXPECT_TRUE(promotion().promotionEndedZone->activeSelf());
    EXPECT_FALSE(ui.shows("Type4") || ui.shows("onClick_Promotion_Apply"));
    ui.tap("close_Popup");
    ui.tap("OnClick_PromotePopup_Open");
    // The ended zone belongs to the showing in which the cap was reached and must not still be
    // there after a reopening.
    EXPECT_FALSE(promotion().promotionEndedZone->activeSelf());
}

TEST_F(Growth, AHeldPromotionStopsAtAPreviewThatLowersAStat) {
    edit([](devserver::Account& account) { account.character(Knight).promotion = {100, 10, 1000, 0}; });
    open("OnClick_PromotePopup_Open");
    ui.hold("Type1", 10);
    const int previews = requestCount("/character/developView");
    // Fewer than 15 previews in ten seconds shows that the hold stopped by itself before the
    // finger was lifted.
    EXPECT_LT(previews, 15);
    // The hold applied each preview except the last one, so 6 previews would mean 5 develop
    // requests. The last one waits for the player, with its Apply button still on offer.
    EXPECT_EQ(requestCount("/character/develop"), previews - 1);
    EXPECT_TRUE(ui.canTap("onClick_Promotion_Apply"));
    EXPECT_THAT(ui.textOf(promotion().contentScaler), HasSubstr("| -"));
}

// The close button's mark is laid on its round picture, whose alpha hides the button while a growth popup comes in and
// again after a success. Nothing of the mark may show while it is hidden, and it may show no more than the button's
// alpha while the two come in.
// A growth popup takes no tap while it closes: the second and third taps of a quick run on its close reach neither its
// close again nor the character screen beneath.
TEST_F(Growth, ThePopupsTakeNoTapWhileTheyClose) {
    open("OnClick_TrainPopup_Open");
    for (const auto& [opener, close] :
         {std::pair{"OnClick_TrainPopup_Open", "Close_PopUp"}, {"OnClick_PromotePopup_Open", "close_Popup"}}) {
        SCOPED_TRACE(close);
        // The training popup is already open in the first round, so its opener is tapped only when
        // the close button is not showing.
        if (!ui.shows(close)) ui.tap(opener);
        // The point is taken before the first tap, because the later taps must land on the same
        // spot while the button is already on its way out.
        const Vec2 at = ui.reach(close);
        ui.tapWithoutSettling(close);
        EXPECT_FALSE(ui.quickTapReaches(at));
        EXPECT_FALSE(ui.quickTapReaches(at)) << "a third tap";
        ui.settle();
        EXPECT_FALSE(ui.shows(close));
    }
}

TEST_F(Growth, TheCloseButtonComesInWithItsMark) {
    // One way to bring up a popup: the call that opens it, the accessor that finds it, and whether
    // a success is played once it is in.
    struct Case {
        const char* name;
        void (TeamUI::*open)();
        GrowthPopup& (*popup)();
        bool afterSuccess;
    };
    struct Frame {
        float alpha;
        std::vector<Pixel> pixels;
    };
    TrainRes success;
    success.data.great_check = true;
    // The pixels within the button's bounds at each frame, with the alpha of its picture. What moves behind the
    // popup while it fades in is put away: the scene's twinkles, and the ripple of a tap (so the popups open without
    // one, once the last one has gone).
    const auto frames = [&](const Case& row, bool marked) {
        // Each run puts the scene and the mark back at its end, so the runs with and without the
        // mark start from the same state.
        const Ref<Node> scene = gameGlobal().TeamScene->m_Team_InGame->node();
        ui.runFor(1);
        scene->setActive(false);
        (screen().*row.open)();
        const Ref<Node> mark = row.popup().closeBtnObj->find("Icon");
        mark->setActive(marked);
        // The popup has to be fully in before the success starts, so that what is recorded is the
        // button hidden and shown again by the success and not by the opening.
        if (row.afterSuccess) {
            ui.settle();
            training().SetSuccessEffect(success);
        }
        const Ref<Image> button = row.popup().closeBtnObj->get<Image>();
        std::vector<Frame> seen;
        // The step comes after the capture, so the first frame recorded is the one in which the
        // popup starts to come in.
        for (int frame = 0; frame < 30; ++frame, ui.step()) {
            const Bitmap shot = captureScreen();
            // The bounds are read anew for each frame since the button may move or grow with its
            // popup. The rectangle counts rows from the opposite edge to the bitmap: in a picture
            // 720 high, y = 0 reads row 719.
            const Rect area = screenRect(*button->node());
            Frame& now = seen.emplace_back(button->alpha());
            for (int y = int(area.y); y < int(area.y + area.height); ++y) {
                for (int x = int(area.x); x < int(area.x + area.width); ++x)
                    now.pixels.push_back(shot.at(x, shot.height - 1 - y));
            }
        }
        mark->setActive(true);
        scene->setActive(true);
        ui.tap(row.popup().closeBtnObj);
        return seen;
    };
    // The result is the largest difference in one colour channel over all pixels. Both frames must
    // hold the same number of pixels, which the caller asserts first.
    const auto largestDifference = [](const Frame& one, const Frame& other) {
        int largest = 0;
        for (std::size_t at = 0; at < one.pixels.size(); ++at) {
            const Pixel &a = one.pixels[at], &b = other.pixels[at];
            largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
        return largest;
    };
    // Both popups are opened and closed once beforehand, so the recorded openings are all
    // reopenings and the two runs of a pair can be compared.
    open("OnClick_TrainPopup_Open");
    ui.tap(training().closeBtnObj);
    ui.tap("OnClick_PromotePopup_Open");
    ui.tap(promotion().closeBtnObj);
    const auto train = []() -> GrowthPopup& { return training(); };
    for (const Case& row :
         {Case{"training", &TeamUI::OnClick_TrainPopup_Open, train, false},
          Case{"a success", &TeamUI::OnClick_TrainPopup_Open, train, true},
          Case{"promotion", &TeamUI::OnClick_PromotePopup_Open, []() -> GrowthPopup& { return promotion(); }, false}}) {
        const auto marked = frames(row, true), bare = frames(row, false);
        int hidden = 0;
        for (std::size_t frame = 0; frame < marked.size(); ++frame) {
            const float alpha = marked[frame].alpha;
            hidden += alpha == 0;
            ASSERT_EQ(marked[frame].pixels.size(), bare[frame].pixels.size()) << row.name;
            // At alpha 0 the two pictures must be identical. Otherwise the mark may add as much as
            // the alpha allows, plus 3 for rounding: at 0.5 that is 127 + 3 = 130.
            EXPECT_LE(largestDifference(marked[frame], bare[frame]), int(alpha * 255) + (alpha > 0 ? 3 : 0))
                << row.name << ", frame " << frame << " at alpha " << alpha;
        }
        // If no frame had been hidden, the strict comparison at alpha 0 would never have been
        // made. The two checks after it make sure that the fade ended within the recorded frames
        // and that the mark can be seen at all.
        EXPECT_GT(hidden, 0) << row.name;
        EXPECT_EQ(marked.back().alpha, 1) << row.name;
        EXPECT_GT(largestDifference(marked.back(), bare.back()), 100) << row.name << ": the mark shows once it is in";
    }
}

// A success just before a quick close, and another while the popup comes in again: the close button stays hidden
// while the popup opens, and takes touches only once its last fade-in has ended.
TEST_F(Growth, TheCloseButtonFollowsItsLastShowing) {
    open("OnClick_TrainPopup_Open");
    TrainRes success;
    success.data.great_check = true;
    const Ref<Image> button = training().closeBtnObj->get<Image>();
    training().SetSuccessEffect(success);
    // The few frames between these calls keep the success and the closing unfinished, so the
    // reopening has to deal with animations that are still under way.
    ui.step(2);
    training().Close_PopUp();
    ui.step(4);
    screen().OnClick_TrainPopup_Open();
    constexpr int SecondSuccess = 3;
    // The loop lasts until the popup itself is fully in, and the assertion ends it if that never
    // happens. The button must stay at 0 throughout, including after the second success.
    for (int frame = 0; training().mCanvasGrp->alpha() < 1; ++frame, ui.step()) {
        ASSERT_LT(frame, 30);
        EXPECT_EQ(button->alpha(), 0) << "opening, frame " << frame;
        // Before the second success starts, the effect must be invisible: nothing of the first one
        // may carry over into the new showing.
        if (frame < SecondSuccess) EXPECT_EQ(training().SuccessEffectUI_Canvas_Group->alpha(), 0) << frame;
        if (frame == SecondSuccess) training().SetSuccessEffect(success);
    }
    int fading = 0;
    // The loop also asks for at least one frame of fading. A button that jumped straight to full
    // alpha would keep it running to the limit and fail there.
    for (int frame = 0; button->alpha() < 1 || fading == 0; ++frame, ui.step()) {
        ASSERT_LT(frame, 60);
        if (button->alpha() == 0 || button->alpha() == 1) continue;
        ++fading;
        EXPECT_FALSE(ui.canTap(training().closeBtnObj)) << "fading in at " << button->alpha() << ", frame " << frame;
    }
    EXPECT_TRUE(ui.canTap(training().closeBtnObj));
    ui.tap(training().closeBtnObj);
    EXPECT_FALSE(training().activeSelf());
}

// A tap where the hidden close button lies, as a finger would make it, closes nothing until the button's last fade-in
// has ended; the first tap after that closes the popup. The taps follow one another, a press and a release a frame
// each, from the frame of the opening on.
TEST_F(Growth, TheHiddenCloseButtonTakesNoTouches) {
    TrainRes success;
    success.data.great_check = true;
    const auto openTraining = [] { screen().OnClick_TrainPopup_Open(); };
    // The success is cut short by the close after two frames, and the popup reopens before its
    // closing has settled.
    const auto openAfterASuccess = [&] {
        openTraining();
        ui.settle();
        training().SetSuccessEffect(success);
        ui.step(2);
        training().Close_PopUp();
        ui.step(4);
        openTraining();
    };
    const auto reopenDuringTheFade = [&] {
        openTraining();
        const Ref<Image> button = training().closeBtnObj->get<Image>();
        // The wait ends on the first frame in which the button can be seen, so the close comes in
        // the middle of its fade and the reopening meets a fade that has not ended.
        ui.waitUntil("the close button's fade", [&] { return button->alpha() > 0; });
        training().Close_PopUp();
        ui.step(2);
        openTraining();
    };
    struct Case {
        const char* name;
        std::function<void()> open;
        GrowthPopup& (*popup)();
        // The default of -1 matches no frame, so no success is played. Another value must be even,
        // because the frame count goes up by two with each tap.
        int successAtFrame = -1;
    };
    const auto train = []() -> GrowthPopup& { return training(); };
    // The order counts: the first case needs a popup that has not been opened yet, and the later
    // training cases reuse the same one.
    const Case cases[] = {
        {"first opening", openTraining, train},
        {"reopening", openTraining, train},
        {"reopening during the fade", reopenDuringTheFade, train},
        {"opening just after a success", openAfterASuccess, train},
        {"a success while it comes in", openTraining, train, 4},
        {"promotion", [] { screen().OnClick_PromotePopup_Open(); }, []() -> GrowthPopup& { return promotion(); }},
    };
    // open() would tap the popup's button and use up the first opening, so the way to the
    // character screen is spelled out here.
    logIn();
    ui.tap("OnClick_PlayTeam");
    ui.waitUntil("the character screen", [] { return bool(gameGlobal().TeamScene); });
    ui.runFor(2);
    int clicks = 0;
    for (const Case& row : cases) {
        row.open();
        GrowthPopup& popup = row.popup();
        const Ref<Image> button = popup.closeBtnObj->get<Image>();
        clicks = 0;
        // The listener counts the clicks that reach the button. It is removed at the end of each
        // round, since the next round may use the same button and an old listener would count its
        // click a second time.
        const auto counting = button->get<Button>()->onClick.add([&] { ++clicks; });
        // The button's place is read again for each tap because it may move while the popup comes
        // in.
        const auto tapTheButton = [&] {
            const Vec2 point = screenRect(*button->node()).center();
            ui.pressAndMove(point, 0, point);
        };
        int frame = 0;
        // The loop also ends on a click, so a button that takes a touch too early is reported once
        // and the closing popup is not tapped further.
        for (; button->alpha() < 1 && clicks == 0; frame += 2) {
            ASSERT_LT(frame, 60) << row.name;
            if (frame == row.successAtFrame) training().SetSuccessEffect(success);
            tapTheButton();
            EXPECT_EQ(clicks, 0) << row.name << ", a tap at frame " << frame << " closed it";
        }
        // This part applies only if no early tap closed the popup. The lower bound on the frames
        // shows that the button really waited for both fades: 0.4 s is 24 frames at 60 a second.
        if (clicks == 0) {
            // The popup's open tween and then the button's fade-in, 0.2 s each.
            EXPECT_GE(frame, int(0.4 * frameClock().targetFrameRate)) << row.name;
            tapTheButton();
            EXPECT_EQ(clicks, 1) << row.name << ", the first tap after the fade";
        }
        ui.settle();
        EXPECT_FALSE(popup.activeSelf()) << row.name;
        button->get<Button>()->onClick.remove(counting);
    }
}

TEST_F(Growth, SwapsSkillsOnOneTabAndForgetsThePreviousUnit) {
    open("OnClick_Skill_Open");
    UI_Skill& skills = *screen().m_UI_Skill;
    // Both skills are kept by their own pointers, since the swap below changes what the list holds
    // at these positions.
    const SkillPtr first = skills.m_Normal_Active->at(0), second = skills.m_Normal_Active->at(1);
    // The listener stays registered after the test body ends, so it shares ownership of the list
    // instead of referring to a local variable.
    const auto heard = std::make_shared<std::vector<std::string>>();
    audio().played.add([heard](const AudioClip& clip) { heard->push_back(clip.name()); });
    ui.tap("OnClick_Active_Select(1)");
    EXPECT_EQ(ui.textOf(skills.m_Text_Skill_Name), second->m_Name);
    EXPECT_THAT(ui.textOf(skills.m_Text_Current_Dec), HasSubstr("%"));
    ui.tap("Normal_ActiveSkill_Swap(0)");
    EXPECT_THAT(*heard, IsEmpty()) << "neither a row nor a swap clicks";
    // The swap must reach both the row on the screen and the unit's own list, or the new order
    // would be lost at the next redraw.
    EXPECT_EQ(skills.m_Normal_Active->at(0), second);
    EXPECT_EQ(knight()->m_List_Active_Skill.at(0), second);
    ui.tap("OnClick_Change_Type(1)");
    // The battle tab keeps its own order, so the swap on the normal tab must leave its first skill
    // in place.
    EXPECT_EQ(skills.m_Battle_Active->at(0), first);

    const SpiritCardPtr card = dataManager().FindSpiritID(Spirit);
    screen().select(card);
    // The choice made for the knight must not carry over. A swap called right after the spirit is
    // selected leaves the spirit's skills in their own order and shows the first of them.
    skills.Battle_ActiveSkill_Swap(2);
    ui.settle();
    EXPECT_EQ(skills.m_Battle_Active->m_Skills, card->m_List_Active_Skill);
    EXPECT_EQ(ui.textOf(skills.m_Text_Skill_Name), card->m_List_Active_Skill.at(0)->m_Name);
    ui.tap("UI_Skill/Close");
    EXPECT_FALSE(skills.activeSelf());
}

TEST_F(Growth, SkillValuesAreScaledAndBadReferencesFail) {
    logIn();
    // The part is copied, so the references set below do not touch the loaded skill.
    Devide_skill part = *knight()->m_List_Active_Skill.at(0)->m_List_Devide_skill.at(0);
    // With the other four references at "0", which add no value, the result comes from the first
    // reference alone.
    part.refernce_devide_skill_sid_skill_desc_id_value_2 = part.refernce_devide_skill_sid_skill_desc_id_value_3 =
        part.refernce_devide_skill_sid_skill_desc_id_value_4 = part.refernce_devide_skill_sid_skill_desc_id_value_5 =
            "0";
    const auto values = [&](const char* reference) {
        part.refernce_devide_skill_sid_skill_desc_id_value_1 = reference;
        return SkillView::skill_dec(part);
    };
    EXPECT_THAT(values("1230\\1"), ElementsAre("1"));
    // The digit after the backslash decides the scaling: with 1 the value is shown as it is, with
    // 0 it is divided by 100, so 1 becomes 0.01.
    EXPECT_THAT(values("1230\\0"), ElementsAre("0.01"));
    for (const char* bad : {"1230", "7\\1", "0 or 1=1\\1"}) EXPECT_ANY_THROW(values(bad)) << bad;

    const auto pointAt = [](const std::string& column) {
        editMaster("UPDATE index_column SET table_index_column_name = '" + column + "' WHERE table_index_id = 1230");
    };
    // The new column's default gives each row a list of three values, including the row that this
    // part reads.
    editMaster("ALTER TABLE devide_skill ADD COLUMN listed TEXT DEFAULT '10/11/1500'");
    pointAt("listed");
    // With the digit 1, the first value stays as it is and the later ones are divided by 100: 11
    // gives 0.11 and 1500 gives 15.
    EXPECT_THAT(values("1230\\1"), ElementsAre("10", "0.11", "15"));
    // The database could evaluate this expression, but it is not the name of a column, so the
    // reference has to fail.
    pointAt("1 + 1");
    EXPECT_ANY_THROW(values("1230\\1"));

    // A value table that repeats the part's id: its last row holds the value.
    editMaster(
        fmt::format("CREATE TABLE repeated (repeated_id INTEGER, amount TEXT);"
                    "INSERT INTO repeated VALUES ({0}, '1500'), ({0}, '2500');"
                    "UPDATE index_column SET _index_name = 'repeated', "
                    "table_index_column_name = 'amount' WHERE table_index_id = 1230",
                    part.devide_skill_id));
    // The last row holds 2500, and divided by 100 that is 25; the first row would have given 15.
    EXPECT_THAT(values("1230\\0"), ElementsAre("25"));
}

TEST_F(Growth, TheAwakeningPagePreviewsTheSkillThatOpensNext) {
    edit([](devserver::Account& account) { account.character(Knight).stars = 10; });
    open("OnClick_TrainPopup_Open");
    // At this point no skill opens with the next awakening, so the page has no skill to preview.
    EXPECT_FALSE(training().SkillInfoObject->activeSelf());
    ui.tap("Close_PopUp");
    // The second active skill now opens at level 1. The log is cleared before the popup opens
    // again, so the queries found below belong to this opening.
    editMaster("UPDATE character SET character_open_activist_skill_level_2 = 1");
    forgetLog();
    ui.tap("OnClick_TrainPopup_Open");
    const Skill_PlayBase& opening = *knight()->m_List_Active_Skill.at(1);
    EXPECT_TRUE(ui.showsText(opening.m_Name));
    EXPECT_THAT(ui.textOf(training().SkillText), HasSubstr("%"));

    // The page logs every query it makes, the currency's and the description's too; the skill screen does not.
    const int text = opening.m_List_Devide_skill.at(0)->devide_skill_sid_skill_desc_id;
    const std::string describing = fmt::format("{} [{}]", textQuery("string_skill"), text);
    EXPECT_TRUE(logged(fmt::format("{} [301]", ConstTextQuery))) << "gold";
    EXPECT_TRUE(logged(describing));
    ui.tap("Close_PopUp");
    forgetLog();
    ui.tap("OnClick_Skill_Open");
    // The description is on the screen, so it was looked up, and yet its query must not appear in
    // the log.
    EXPECT_NE(ui.textOf(screen().m_UI_Skill->m_Text_Current_Dec), "");
    EXPECT_FALSE(logged("FROM string_skill"));
}

TEST_F(Growth, EveryRowOfTheCharacterNamesTheSkillsThatOpenWhateverTheirKind) {
    edit([](devserver::Account& account) { account.character(Knight).stars = 10; });
    open("OnClick_TrainPopup_Open");
    ui.tap("Close_PopUp");
    const Skill_PlayBase& passive = *knight()->m_List_Passive_Skill.at(1);
    const Skill_PlayBase& active = *knight()->m_List_Active_Skill.at(1);
    // The change is made while the popup is closed and the popup is closed again at the end, so
    // each call starts from the same place.
    const auto opens = [&](const std::string& change, const Skill_PlayBase& skill) {
        editMaster(change);
        ui.tap("OnClick_TrainPopup_Open");
        EXPECT_TRUE(training().SkillInfoObject->activeSelf()) << change;
        EXPECT_EQ(ui.textOf(training().SkillName), skill.m_Name) << change;
        ui.tap("Close_PopUp");
    };
    // A passive skill's key is put into the column meant for active ones. The level of 1 set here
    // stays in place for the second call, which clears it only in the later of the two rows.
    opens(fmt::format("UPDATE character SET character_open_activist_skill_level_2 = 1, "
                      "character_activist_skill_key_2 = '{}' WHERE character_ID = {}",
                      passive.m_ID, Knight),
          passive);
    // Only the first of two rows opens the active skill (a copy of the table keeps no key).
    opens(fmt::format("UPDATE character SET character_activist_skill_key_2 = '{0}' WHERE character_ID = {1};"
                      "CREATE TABLE copied AS SELECT * FROM character; DROP TABLE character;"
                      "ALTER TABLE copied RENAME TO character;"
                      "INSERT INTO character SELECT * FROM character WHERE character_ID = {1};"
                      "UPDATE character SET character_open_activist_skill_level_2 = 0 WHERE rowid = "
                      "(SELECT max(rowid) FROM character WHERE character_ID = {1})",
                      active.m_ID, Knight),
          active);
}

TEST_F(Growth, ADescriptionQuotingAValueItLacksIsNotShown) {
    constexpr const char* SkillTableError = "스킬 테이블에서 오류";
    edit([](devserver::Account& account) { account.character(Knight).stars = 10; });
    open("OnClick_TrainPopup_Open");
    ui.tap("Close_PopUp");
    editMaster(
        "UPDATE character SET character_open_passive_skill_level_2 = 1, character_open_activist_skill_level_2 = 1");
    // Both kinds of skill would open now, but no passive can be described any more, so the page
    // has to go on to the active one.
    for (const SkillPtr& passive : knight()->m_List_Passive_Skill) quoteAMissingValue(*passive);
    ui.tap("OnClick_TrainPopup_Open");
    EXPECT_TRUE(ui.showsText(knight()->m_List_Active_Skill.at(1)->m_Name)) << "the passive that opens is passed over";
    EXPECT_THAT(ui.textOf(training().SkillText), HasSubstr("%"));
    EXPECT_TRUE(logged(SkillTableError));
    ui.tap("Close_PopUp");

    // The error logged by the training popup is cleared, so the check after the passive is
    // selected can only be met by a new one.
    forgetLog();
    ui.tap("OnClick_Skill_Open");
    UI_Skill& skills = *screen().m_UI_Skill;
    const std::string description = ui.textOf(skills.m_Text_Current_Dec);
    EXPECT_FALSE(logged(SkillTableError));
    ui.tap("OnClick_Passive_Select(0)");
    EXPECT_EQ(ui.textOf(skills.m_Text_Skill_Name), skills.m_Normal_Passive->at(0)->m_Name);
    // Selecting the passive changes the name, but the description of the skill shown before it
    // stays, and the error goes to the log.
    EXPECT_EQ(ui.textOf(skills.m_Text_Current_Dec), description);
    EXPECT_TRUE(logged(SkillTableError));
}

TEST_F(Growth, TheSpiritViewDescribesTheFeaturedSpiritAndOpensAgain) {
    logIn();
    // Each button leads to the screen that holds the next one, so each has to be waited for before
    // it is tapped.
    for (const char* button : {"OnClick_PlayGacha", "onClickSpirit", "On_Btn_Info_Click"}) {
        ui.waitFor(button);
        ui.tap(button);
    }
    const auto view = gameGlobal().GachaScene->m_GachaUI->UI_Spirit_compo->m_Spirit_info_popup->UI_Skill;
    // The second round repeats the same checks after a close, so a view that came back at a wrong
    // scale or without its texts would be caught.
    for (int opening = 0; opening < 2; ++opening) {
        ui.tap("On_Click_Skill_btn");
        EXPECT_EQ(view->node()->localScale().x, 1);
        EXPECT_TRUE(ui.shows(concat("UI_Spirit_Skill/", uiText(730, RepeatedRow::First)))) << "the tab's name";
        const Ref<Image>& icon = view->m_Normal_Active->m_Icons.at(0);
        EXPECT_EQ(icon->node()->size(), icon->sprite()->nativeSize()) << "an icon at its own size";
        ui.tap("OnClick_Active_Select(0)");
        EXPECT_TRUE(ui.showsText(view->m_Normal_Active->at(0)->m_Name));
        EXPECT_NE(ui.textOf(view->m_Text_Current_Dec), "");
        ui.tap("UI_Spirit_Skill/Close");
    }
}

}  // namespace
