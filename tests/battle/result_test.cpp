/*
 * Drives the battle result panel and the floating pickup text through a running user interface and
 * checks what a player would see. The fixture prepares the scene, database, language and art, then
 * builds the panel that the first two tests show, read and close. Texts and taps go through the ui
 * driver, while sprites and list rows are read from the widgets directly.
 */
#include <gmock/gmock.h>

#include "app/art_registries.h"
#include "app/game_global.h"
#include "app/startup/app_main.h"
#include "battle/view/result_ui.h"
#include "data/data_manager.h"
#include "data/master.h"
#include "engine/assets/layout.h"
#include "engine/core/scenes.h"
#include "engine/platform/files.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "tests/support/driver.h"
#include "tests/support/game/game_fixture.h"

namespace {

struct Result : support::DrivenTest {
    Result() {
        service<Scenes>().loadNow("start");
        gameGlobal().main->setEnabled(false);
        dataManager().setDatabase(Database(shareFolder() / "content/DB.sqlite"));
        userData().option.language.lanInGame = support::chosenLanguage();
        const auto art = build(R"(<Node script="BattleTextures ItemIcon_Resources"/>)");
        // Both loads start before either is awaited, and the panel is built after them, because
        // the sprites looked up with findArt must already be there.
        for (const auto& loading :
             {startTask(art->get<BattleTextures>()->Create()), startTask(art->get<ItemIcon_Resources>()->Create())}) {
            ui.waitUntil("the art", [&] { return !loading.running(); });
        }
        panel = build(R"(<Canvas><Use layout="result_panel"/></Canvas>)")->getInChildren<ResultUI>(true);
    }

    static Ref<Node> build(std::string_view xml) { return Layout("test", xml).create(); }

    Ref<ResultUI> panel;
};

TEST_F(Result, ABossWinListsItsPrizesAndALossOnlyTheAmounts) {
    std::vector<ItemPtr> prizes{dataManager().equipmentInfo(200203)};
    for (const int id : {60, 80, 400541, 71}) prizes.push_back(dataManager().itemInfo(id));
    panel->showBossResult(true, 1234567, 0, prizes);
    ui.waitFor("Win_Close");
    EXPECT_EQ(ui.textOf("m_Amounts"), "1,234,567 | 0");
    EXPECT_EQ(ui.textOf(panel->listView->shownItem(0)), itemName(*prizes[0], RepeatedRow::Last));
    ui.tap("Win_Close");
    EXPECT_FALSE(panel->activeSelf());

    // An item with default fields still gets its row, with the icon hidden, a fallback border and
    // no text.
    auto unknown = std::make_shared<Item_base>();
    panel->showBossResult(true, 1, 1, {unknown});
    ui.settle();
    ASSERT_EQ(panel->listView->shownItems().size(), 1u);
    const auto cell = panel->listView->shownItem(0)->get<GetItemView>();
    EXPECT_FALSE(cell->m_Icon->activeSelf());
    EXPECT_EQ(cell->m_Bg->sprite(), findArt(Art::Border, "border_item_equip_c"));
    EXPECT_EQ(ui.textOf(cell), "");

    // Works on a copy, so that changing m_ref_Name leaves the item in prizes as it was.
    auto elsewhere = std::make_shared<Item_base>(*prizes[1]);
    elsewhere->m_ref_Name = "0";
    panel->showBossResult(true, 1, 1, {elsewhere});
    ui.settle();
    EXPECT_EQ(ui.textOf(panel->listView->shownItem(0)), nameText(prizes[1]->m_Name, RepeatedRow::Last))
        << "a reference names no table";

    panel->showBossResult(false, 120, 35, {});
    ui.waitFor("Lose_Close");
    EXPECT_FALSE(ui.shows("listView"));
    EXPECT_EQ(ui.textOf("m_Amounts"), "120 | 35");
    ui.tap("Lose_Close");
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Result, TheTopThreeRanksAreMedalsButAnUnchangedRankIsANumber) {
    // Reads one rank as text, such as "medal 2" or "12", after checking that exactly one of number
    // and image is active. A null from findArt is ruled out first, since an image without a sprite
    // would otherwise match it.
    const auto shown = [this](const Ref<Node>& plain, const Ref<Image>& medal) {
        EXPECT_NE(plain->activeSelf(), medal->activeSelf());
        for (const int rank : {1, 2, 3}) {
            const auto sprite = findArt(Art::Game, concat("ui_ranking_icon_", rank));
            if (medal->activeSelf() && sprite && medal->sprite() == sprite) return concat("medal ", rank);
        }
        return ui.textOf(plain);
    };
    // An after value of 0 stands for no change: {2, 0} repeats the 2 on the right as a number,
    // while the same rank on the left is a medal. The panel stays open between rows, so a later
    // call must also replace what the earlier one left.
    for (const auto& [before, after, left, right] :
         {std::tuple{5, 2, "5", "medal 2"}, {2, 0, "medal 2", "2"}, {12, 7, "12", "7"}, {4, 3, "4", "medal 3"}}) {
        panel->showLeagueWin(before, after, 25, 10);
        ui.waitFor("Win_Pvp_Close");
        EXPECT_EQ(shown(panel->m_before_rank_normal, panel->m_before_rank_High_Img), left);
        EXPECT_EQ(shown(panel->m_after_rank_normal, panel->m_after_rank_High_Img), right);
    }
    EXPECT_FALSE(ui.shows("m_Amounts"));
    ui.tap("Win_Pvp_Close");
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Result, APickupRisesForASecondAndNeverOutlivesItsStage) {
    const auto stage = build(R"(<Node><Use layout="pickup"/></Node>)");
    const auto original = stage->getInChildren<GetItem>(true);
    const auto open = [&] {
        const auto pickup = instantiate(original, stage);
        pickup->SetText("Cap X 2");
        pickup->Open();
        return pickup;
    };
    const auto rising = open();
    ui.runFor(0.9);
    EXPECT_NEAR(rising->node()->worldPosition().y - original->node()->worldPosition().y, 1.5, 0.05);
    const auto interrupted = open();
    // The first pickup is now 1.1 seconds old and gone; the second is 0.2 seconds old and still
    // there.
    ui.runFor(0.2);
    EXPECT_FALSE(rising);
    EXPECT_TRUE(interrupted);
    // Turning the stage off must remove both a pickup caught halfway and one opened while the
    // stage is already inactive.
    stage->setActive(false);
    const auto unseen = open();
    ui.step();
    EXPECT_FALSE(interrupted || unseen);
}

}  // namespace
