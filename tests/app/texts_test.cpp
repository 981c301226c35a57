/*
 * Checks how captions are filled from the database in the player's language, how periods and
 * countdowns are worked out, and how art is found by name. The label tests share a small in-memory
 * database that the fixture hands to the data manager before any screen is filled, and they run
 * the filler again after each change of language. The countdown tests set the time scale to zero
 * and step frames by hand, which shows that the counting follows real time.
 */
#include "ui/texts.h"
#include "app/art_registries.h"
#include "engine/widgets/image.h"
#include "tests/app/app_fixture.h"
#include "ui/countdown.h"
#include "ui/ui_text_local.h"

using testing::ElementsAre;

namespace {

struct Labels : AppTest {
    Labels() {
        Database database(":memory:", Database::Access::Write);
        // In this raw string the \n of row 102 stays a backslash and a letter, and SQLite does not
        // convert it either. The row therefore holds two spellings of a line break, \n and /n, for
        // the tests to tell apart.
        database.execute(R"(
            CREATE TABLE string_ui (string_ui_id TEXT, Kor, Japanese, English, Chinese);
            CREATE TABLE string_msg (string_msg INTEGER, Kor, Japanese, English, Chinese);
            INSERT INTO string_ui VALUES (101, '하나', 'いち', 'one', '一'), (102, '', '', 'a\nb/nc', '');
            INSERT INTO string_msg VALUES (101, '', '', 'message', '');)");
        dataManager().setDatabase(std::move(database));
        userData().option.language.lanInGame = Language::EN;
    }

    static std::vector<std::string> textsOf(const Ref<Node>& root) {
        std::vector<std::string> texts;
        for (const Ref<Text>& label : root->getAllInChildren<Text>(true)) texts.push_back(label->text());
        return texts;
    }
};

TEST_F(Labels, StaticOnesFollowTheLanguageAndItsFont) {
    const Ref<Node> screen = instantiate(build(R"(<Node script="UITextLocal" active="false">
        <Text textId="101"/><Text textId="102"/><Text textId="101"/><Text textId="999" text="kept"/>
        <Text textId="string_msg:101"/><Text script="ReplaceLocalizeUIText" textId="101" text="its own"/></Node>)"));
    const auto filler = screen->get<UITextLocal>();
    filler->reset_StaticText(RepeatedRow::Last);
    // The filler turns \n into a line break and leaves /n as it is. An id without a row, 999,
    // keeps the label's own text, a table name before the colon replaces string_ui, and the label
    // with its own script is left alone.
    EXPECT_THAT(textsOf(screen), ElementsAre("one", "a\nb/nc", "one", "kept", "message", "its own"));
    // One query fetches the whole table's share of the captions, and the repeated 101 stays in its
    // list.
    EXPECT_EQ(logged("from string_ui where string_ui_id in (101,102,101,999);"), 1);

    const Ref<Text> label = screen->getInChildren<Text>();
    // Chinese text is shown in the Japanese font, so there are fewer fonts than languages.
    for (const auto& [language, text, font] : {std::tuple(Language::KO, "하나", Font::Korean),
                                               {Language::JP, "いち", Font::Japanese},
                                               {Language::CH, "一", Font::Japanese}}) {
        userData().option.language.lanInGame = language;
        filler->reset_StaticText(RepeatedRow::Last);
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->font(), font);
    }
}

// Of a repeated id the filler keeps the last row, unless the screen reads its captions as one row of sub-queries.
TEST_F(Labels, StaticOnesKeepTheRowOfARepeatedIdThatTheScreenAsksFor) {
    // From here on id 101 has two rows, "one" and then "later one".
    masterDb().execute("INSERT INTO string_ui VALUES (101, '', '', 'later one', '')");
    const Ref<Node> screen =
        instantiate(build(R"(<Node script="UITextLocal" active="false"><Text textId="101"/></Node>)"));
    const Ref<Text> label = screen->getInChildren<Text>();
    for (const auto& [keep, text] : {std::pair(RepeatedRow::Last, "later one"), {RepeatedRow::First, "one"}}) {
        resetStaticTexts(*screen->get<UITextLocal>(), keep);
        EXPECT_EQ(label->text(), text);
    }
    // The last pass of the loop kept the first row. Filling once more shows that this choice does
    // not stick to the screen.
    screen->get<UITextLocal>()->reset_StaticText(RepeatedRow::Last);
    EXPECT_EQ(label->text(), "later one");
}

TEST_F(Labels, ABadGroupEndsTheFillAndKeepsWhatWasSet) {
    const Ref<Node> screen = build(R"(<Text script="ReplaceLocalizeUIText" active="false"/>)");
    const auto filler = screen->get<ReplaceLocalizeUIText>();
    // This makes a list that is present but has no groups, which is logged without an exception. A
    // group without items, as below, throws instead.
    filler->textGroup.emplace();
    filler->reset_StaticText(RepeatedRow::Last);
    EXPECT_EQ(logged("TextItemList Length is 0"), 1);

    const ALocalizeUITextItem item{101, screen->get<Text>()};
    filler->textGroup = {{"string_ui", {item}}, {"string_ui", {}}};
    EXPECT_THROW(filler->reset_StaticText(RepeatedRow::Last), std::logic_error);
    // The first group was filled before the second one threw, and its text is not taken back.
    EXPECT_THAT(textsOf(screen), ElementsAre("one"));
    filler->textGroup = {{"string_ui; DROP TABLE string_ui", {item}}};
    EXPECT_THROW(filler->reset_StaticText(RepeatedRow::Last), DatabaseError);
}

TEST_F(Labels, SetTextsBreaksLinesAsAskedAndReportsAMissingRow) {
    const Ref<Node> screen = build(R"(<Node active="false"><Text/><Text text="kept"/></Node>)");
    const auto labels = screen->getAllInChildren<Text>(true);
    ui.expectError("missing text");
    // This mode is the reverse of the filler's: /n breaks the line and \n stays as two characters.
    // The id "880_a" has no row, so the error is reported and the second label keeps its text.
    setTexts("string_ui", {{102, labels[0]}, {"880_a", labels[1]}}, RepeatedRow::Last, LineBreaks::SlashN);
    EXPECT_THAT(textsOf(screen), ElementsAre("a\\nb\nc", "kept"));
}

using Countdowns = AppTest;

TEST_F(Countdowns, TextsBeginAtTheLargestUnit) {
    userData().option.language.lanInGame = Language::JP;
    // The unit names are loaded for the language set at that moment, so the language has to come
    // first.
    const PeriodFormats units = PeriodFormats::load();
    // 86,400 seconds are exactly one day, and the smaller units are written although they are
    // zero.
    EXPECT_EQ(units.fromLargest(86'400), "1日0時間0分0秒");
    // 3,599 seconds are 59 minutes and 59 seconds; the rest is cut off and not rounded up. Below
    // one minute, as in the next line, no unit is left to show.
    EXPECT_EQ(units.fromLargest(3'599, LeastUnit::Minutes), "59分");
    EXPECT_EQ(units.fromLargest(59, LeastUnit::Minutes), "");
    EXPECT_EQ(units.text(3'605), "0日1時間0分5秒");
    // 363,661 is 101 × 3,600 + 61, so hours run on past 24. The time of day below does drop whole
    // days: 90,061 - 86,400 = 3,661, which is 1:01:01.
    EXPECT_EQ(clockText(363'661), "101:01:01");
    EXPECT_EQ(timeOfDayText("{0} {1} {2}", 90'061), "1 1 1");
}

TEST_F(Countdowns, KeepToRealTime) {
    std::vector<int64_t> shown;
    frameClock().timeScale = 0;
    const RoutineHandle timer = startTask(countDown(6, [&](int64_t left) { shown.push_back(left); }));
    // The results fit frames of a thirtieth of a second. These 30 make one second and show 5; the
    // single long frame of three seconds leads straight to 2, skipping 4 and 3; 59 more stop one
    // frame short of the sixth second.
    ui.step(30);
    engine.step(3);
    ui.step(59);
    EXPECT_THAT(shown, ElementsAre(6, 5, 2, 1));
    EXPECT_TRUE(timer.running());
    ui.step();
    EXPECT_FALSE(timer.running());
}

// The owner's seconds go down with the countdown, and each new value is logged, the true one after a long frame.
TEST_F(Countdowns, ALoggedCountdownLowersItsOwnersSecondsToZero) {
    frameClock().timeScale = 0;
    int remain = 6;
    log.clear();
    // The routine lowers remain in place, so the variable must outlive it. The starting 6 is not
    // logged, but the final 0 is.
    const RoutineHandle timer = startTask(countDownLogged(remain, [](int64_t) {}));
    ui.step(30);
    engine.step(3);
    ui.step(59);
    EXPECT_EQ(remain, 1);
    ui.step();
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(remain, 0);
    EXPECT_THAT(log, ElementsAre("5", "2", "1", "0"));
}

using ArtRegistries = AppTest;

TEST_F(ArtRegistries, HoldTheBuiltInArtByName) {
    const Ref<Node> home = build(R"(<Node script="BattleTextures Spine_Resources ItemIcon_Resources"/>)");
    const auto textures = home->get<BattleTextures>();
    // The copy has the same name as the first background. It is registered from another list, and
    // the lookup below must return the copy, so it wins over the earlier sprite.
    const auto twin = std::make_shared<Sprite>(*textures->m_Bg.at(0));
    textures->m_Stage_Image.push_back(twin);
    // An empty slot is logged with its index, 3, and the icons around it must still be registered.
    textures->m_Power_Icon.insert(textures->m_Power_Icon.begin() + 3, nullptr);
    startTask(textures->Create());
    startTask(home->get<Spine_Resources>()->Create());
    startTask(home->get<ItemIcon_Resources>()->Create());

    EXPECT_EQ(findArt(Art::Game, twin->name), twin);
    EXPECT_EQ(logged("BattleTextures.m_Power_Icon: 3, is null. is ok?"), 1);
    EXPECT_TRUE(textures->exist("power_aren"));
    EXPECT_FALSE(textures->get("game_cash"));
    EXPECT_TRUE(skeletonResources().m_Dic_Sd_Spine_Skel.contains("sd_aren_SkeletonData"));
    EXPECT_TRUE(skeletonResources().m_Dic_Sd_Spine_Ani.contains("sd_aren_Controller"));

    const Ref<Image> image = home->add<Image>();
    // The names are tried in order, so the unknown one falls through to the next.
    EXPECT_TRUE(showArt(image, Art::Item, "unknown", "game_cash"));
    EXPECT_FALSE(showArt(image, Art::ItemBox, "game_money"));
    // The failed call before this must leave the earlier picture in place.
    EXPECT_EQ(image->sprite()->name, "game_cash");
}

}  // namespace
