/*
 * Covers the character screen with its hero and spirit strips, equipment, popups and figures, and
 * the team panel, where the story and arena line-ups are changed by taps and drags. A line-up
 * exists twice, in the client's data and on the server, and the tests compare the two, some of
 * them before the answer has arrived. Special cases are set up by changing loaded characters in
 * memory between the login and the opening of the screen. The screen builds its strips when it
 * opens, so such changes have to come first or be followed by something that redraws them.
 */
#include "app/game_flow.h"
#include "app/startup/app_main.h"
#include "battle/battle_manager.h"
#include "devserver/api.h"
#include "engine/animation/skeleton.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "net/api_request.h"
#include "screens/equipment/equip_popup.h"
#include "screens/growth/ui_promote_popup.h"
#include "screens/growth/ui_skill.h"
#include "screens/growth/ui_train_popup.h"
#include "screens/home/game_main_ui.h"
#include "screens/spiritboard/spirit_board_panel.h"
#include "screens/spiritboard/spirit_select.h"
#include "screens/spiritboard/ui_spirit_board.h"
#include "screens/team/cards.h"
#include "screens/team/line_up.h"
#include "screens/team/team_equipment.h"
#include "screens/team/team_positions.h"
#include "screens/team/team_scene.h"
#include "screens/team/team_ui.h"
#include "screens/team/team_ui_middle.h"
#include "screens/team/ui_team.h"
#include "tests/support/game/game_fixture.h"
#include "ui/ui_text_local.h"

namespace {

using testing::ElementsAre;

class Characters : public GameTest {
protected:
    // The button can be found while the cover is still fading out, so the screen is run on for a
    // while before a test taps it.
    void openScreen() {
        ui.tap("OnClick_PlayTeam");
        ui.waitFor("OnClick_Team");
        ui.runFor(2);
    }

    /// The strip has no card and no size, at the first opening and at the next.
    void expectEmptyAtEveryOpening(Ref<Node> TeamUI::* strip) {
        for (int opening = 0; opening < 2; ++opening) {
            openScreen();
            // The strip is passed as a pointer to a member because the screen may not exist yet
            // when the helper is called. It is looked up again after each opening.
            const Ref<Node>& shown = screen().*strip;
            EXPECT_EQ(shown->childCount(), 0);
            EXPECT_EQ(shown->size(), Vec2{}) << "opening " << opening;
            ui.tap("TeamUI/OnClick_Back");
        }
    }

    // Gives both line-ups the same members on the server before the login, so that the client
    // loads them from there. Tests can then change one line-up and check that the other stayed as
    // it was.
    void openPanel(const std::vector<int>& members) {
        grant("1002 1003 1004 1005 1006 1007 1008");
        server.edit([&](devserver::Call& call) { call.account().pveTeam = call.account().pvpTeam = members; }, userId);
        logIn();
        openScreen();
        ui.tap("OnClick_Team");
    }

    static TeamUI& screen() { return *gameGlobal().TeamScene->m_TeamUI; }
    static UI_Team& panel() { return *screen().m_UI_Team; }
    static Ref<Origin_Select> card(int id) { return panel().m_Dic_Origin_Select.at(id); }
    // Counts from 0 across all pages, so `slot(9)` lies on the second page of the arena team.
    static Ref<Unit_Panel> slot(int index) { return panel().m_Array_Unit_Panel.at(index); }
    // The client's members in slot order, with gaps left out. Where a gap matters, the tests use
    // `LineUp::ids()`, which keeps the slot numbers.
    static std::vector<int> local(int teamType) {
        std::vector<int> ids;
        for (const UnitPtr& member : LineUp(teamType).members()) ids.push_back(member->m_character_ID);
        return ids;
    }

    // A newcomer joins an empty slot at once. If the slot is taken or the hero is already a
    // member, a question opens instead, and the caller has to answer it with `OnClick_Mount` or
    // close it.
    void placeByTaps(int id, int index) {
        ui.tap(card(id));
        ui.tap(slot(index));
        ui.tap("Unit_Mount");
    }
};

TEST_F(Characters, SelectsWhatIsOwnedAndGoesHome) {
    grant("1002 20002");
    logIn();
    openScreen();
    const auto& strip = screen().m_Dic_Origin_Obj;
    const auto unowned = screen().Origin_Content->child(2)->get<Origin_Select>();
    EXPECT_LT(unowned->m_Icon->color().r, 1);
    // The third card is a hero that the account lacks. It is drawn darker, and a tap on it leaves
    // the selection where it was.
    ui.tap(unowned);
    EXPECT_EQ(screen().m_Current_UnitID, 1001);

    const UnitPtr mira = dataManager().FindUnitID(1002);
    // The strip is keyed by `m_character_rarity_base_key`, not by the character's id, so that the
    // rarities of one hero share a card.
    ui.tap(strip.at(mira->m_character_rarity_base_key));
    EXPECT_EQ(screen().m_TeamUI_Middle->m_char_Name->text(), mira->m_character_name);
    ui.tap("OnClick_Status_Detil_Open");
    EXPECT_EQ(screen().Status.at(6)->m_Total_Text->text(), grouped(mira->m_character_final_hp));
    ui.tap("m_Detil_obj/Close");
    const auto homeFigure = homeScene().m_GameMain_InGame->m_Spine_MainCharacter->m_Skeleton;
    const auto before = homeFigure->data();
    ui.tap("OnClick_SetMainCharacter");
    EXPECT_NE(homeFigure->data(), before);

    ui.tap(screen().Spirit_Content->child(0));
    EXPECT_EQ(screen().m_Current_UnitID, 20002);
    // Heroes and spirits share the field for the selected id, so the type has to change along with
    // it.
    EXPECT_EQ(screen().m_Current_UnitType, UnitType::SPIRIT);
    ui.tap("EquipmentTab");
    EXPECT_EQ(screen().m_TeamUI_Middle->m_char_Name->text(), dataManager().FindSpiritID(20002)->m_character_name);
    EXPECT_FALSE(ui.shows(screen().Content_Team));
    ui.tap("HeroesTab");
    EXPECT_TRUE(ui.shows(screen().Content_Team));

    const int cards = screen().Origin_Content->childCount();
    ui.tap("TeamUI/OnClick_Back");
    EXPECT_TRUE(homeScene().m_GameMain_InGame->m_InGame_Root->activeSelf());
    // Opening the screen again must rebuild the strip and not add a second set of cards to the
    // first.
    openScreen();
    EXPECT_EQ(screen().Origin_Content->childCount(), cards);
}

// The cover fades in over the home screen and out over the character screen, in its own colour all the way.
TEST_F(Characters, TheCoverHidesTheSwitchInItsOwnColour) {
    logIn();
    const Ref<Image> cover = homeScene().m_Test->get<Image>();
    const Color own = cover->color();
    ui.tap("OnClick_PlayTeam");
    std::vector<float> alphas;
    // Ends when the cover is switched off, or after 180 frames, so that a cover which stays on
    // fails the check below instead of hanging the test.
    for (int frame = 0; frame < 180 && cover->activeSelf(); ++frame, ui.step()) {
        EXPECT_EQ(cover->color().withAlpha(1), own.withAlpha(1)) << "frame " << frame;
        // Recorded only once the character screen exists. The values therefore begin at full cover
        // and leave out the fade over the home screen.
        if (gameGlobal().TeamScene) alphas.push_back(cover->alpha());
    }
    EXPECT_FALSE(cover->activeSelf());
    ASSERT_FALSE(alphas.empty()) << "the character screen opened behind the cover";
    EXPECT_EQ(alphas.front(), 1) << "the cover is whole when the character screen opens";
    EXPECT_TRUE(std::ranges::is_sorted(alphas, std::greater<>())) << "and then only fades out";
}

// A listener's failure is logged under the flow's tag, and the selection is still made.
TEST_F(Characters, ASelectionStaysMadeWhenAListenerFails) {
    grant("1002 20002");
    logIn();
    openScreen();
    // The listener takes any arguments and throws. The hero and the spirit tapped below notify it
    // once each, which makes two logged failures, and both selections must still be made.
    gameFlow().notify_Changed_MainCharacter.add([](auto&&...) { throw std::runtime_error("no voice"); });
    ui.tap(screen().m_Dic_Origin_Obj.at(dataManager().FindUnitID(1002)->m_character_rarity_base_key));
    EXPECT_EQ(screen().m_Current_UnitID, 1002);
    ui.tap(screen().Spirit_Content->child(0));
    EXPECT_EQ(screen().m_Current_UnitID, 20002);
    EXPECT_EQ(loggedLines("gameFlow[오류]:notify_Changed_MainCharacter:no voice"), 2);
}

TEST_F(Characters, AHeroFromTheGachaIsFoundWithItsBoard) {
    constexpr int Featured = 1009;
    grant("50x10 101009x30");
    logIn();
    // The hero must be unknown before the gacha, or finding it later would prove nothing.
    ASSERT_FALSE(dataManager().FindUnitID(Featured));
    ui.tap("OnClick_PlayGacha");
    ui.waitFor("GachaCharUI");
    ui.tap("RareSlot/OnClickMulti");
    ui.tap("GachaGetCharPopup/OnClickBtn");
    ui.tap("GachaWeponPopup/On_Click_Close");

    openScreen();
    const UnitPtr hero = dataManager().FindUnitID(Featured);
    // The client has to add the hero together with its board without a new login. The assertion
    // stops the test here, as the lines below dereference both.
    ASSERT_TRUE(hero && hero->m_SpiritBoard);
    ui.tap(screen().m_Dic_Origin_Obj.at(hero->m_character_rarity_base_key));
    EXPECT_EQ(ui.textOf(screen().m_TeamUI_Middle->m_char_Name), hero->m_character_name);
    ui.tap("OnClick_SpiritBoard_Open");
    const UI_SpiritBoard& board = *screen().m_UI_SpiritBoard_script;
    EXPECT_EQ(board.m_SpiritBoard, hero->m_SpiritBoard);
    EXPECT_FALSE(ui.shows(board.m_Null_Board));
    EXPECT_TRUE(ui.shows(board.m_SpiritBoard_Panel));
}

TEST_F(Characters, ASlotWithAnUnknownIconShowsNone) {
    logIn();
    openScreen();
    const UnitPtr aren = dataManager().FindUnitID(1001);
    aren->m_Top = userData().m_Dic_Equipment.values().front();
    screen().Init_Equipment_Array();
    EXPECT_TRUE(screen().m_Array_Equipment.at(0)->m_Icon->node()->activeSelf());
    // No sprite has this name. The slot must hide the icon's node when it is redrawn, or the
    // previous icon would stay visible.
    aren->m_Top->m_Icon_Image = "unknown";
    screen().Init_Equipment_Array();
    EXPECT_FALSE(screen().m_Array_Equipment.at(0)->m_Icon->node()->activeSelf());
}

// An empty slot is the frame of grade D alone; a tap opens what the selection wears in the slot when it is tapped.
TEST_F(Characters, AnEmptySlotIsAPlainFrameAndATapOpensWhatIsWornThen) {
    logIn();
    openScreen();
    ui.tap("EquipmentTab");
    const Ref<Team_Equipment> top = screen().m_Array_Equipment.at(0);
    // Hidden images are left out, and a visible one without a sprite is listed as "no sprite", so
    // that it fails the comparison too.
    std::vector<std::string> drawn;
    for (const Ref<Image>& image : top->node()->getAllInChildren<Image>())
        if (ui.shows(image)) drawn.push_back(image->sprite() ? image->sprite()->name : "no sprite");
    EXPECT_THAT(drawn, ElementsAre("item_grade_path_d"));

    // Worn since the slot was drawn.
    const UnitPtr aren = dataManager().FindUnitID(1001);
    aren->m_Top = userData().m_Dic_Equipment.values().front();
    ui.tap(top);
    EXPECT_TRUE(ui.shows(screen().m_Equip_Popup));
    EXPECT_EQ(screen().m_Equip_Popup->m_Equipment, aren->m_Top);
}

TEST_F(Characters, AddsReplacesSwapsAndRemovesByTaps) {
    openPanel({1001});
    ui.tap(slot(0));
    // The only member of a team cannot be removed, and no request goes out.
    ui.tap("OnClick_UnMount");
    EXPECT_EQ(requestCount("/team/unlockpve"), 0);
    ui.tap(slot(2));
    EXPECT_EQ(panel().m_Current_Select_Panel, 0);

    placeByTaps(1002, 1);
    placeByTaps(1003, 2);
    // Slot 0 is taken, so a question opens. Closing it must leave 1001, 1002, 1003 as they were.
    placeByTaps(1004, 0);
    ui.tap("OnClick_MountPopUp_Close");
    EXPECT_THAT(local(LineUp::PvE), ElementsAre(1001, 1002, 1003));
    ui.tap("Unit_Mount");
    ui.tap("OnClick_Mount");
    // The confirmed replacement made the team 1004, 1002, 1003. As 1003 is already a member, this
    // placement swaps slots 0 and 2 and gives 1003, 1002, 1004.
    placeByTaps(1003, 0);
    ui.tap("OnClick_Mount");
    EXPECT_THAT(account().pveTeam, ElementsAre(1003, 1002, 1004));
    // Taking 1002 out of the middle closes the gap: 1004 moves from slot 2 to slot 1, as the
    // logged indices show.
    ui.tap(slot(1));
    ui.tap("OnClick_UnMount");
    // A removal names its code and message; a story line-up logs each member that the answer lists.
    EXPECT_TRUE(logged("코드 : 200\n메시지 : "));
    EXPECT_TRUE(logged("편성 ID : 1003\n편성 Index : 0\n편성 ID : 1004\n편성 Index : 1\n"));
    EXPECT_FALSE(logged("pvp 편성"));
    // The new login loads both line-ups from the server, so these checks cover what was stored and
    // not what the client remembered.
    logIn();
    EXPECT_THAT(local(LineUp::PvE), ElementsAre(1003, 1004));
    EXPECT_THAT(local(LineUp::PvP), ElementsAre(1001));
}

// A refused removal labels its code and message too; a refused league change logs the whole answer.
TEST_F(Characters, ARefusedChangeIsLoggedAsAnAcceptedOneOfItsKind) {
    openPanel({1001, 1002});
    // The answer is replaced, so the removal is refused although the request itself is in order.
    injectFault("/team/unlockpve", "replace", {{"body", R"({"code":500,"message":"busy"})"}});
    ui.tap(slot(1));
    ui.tap("OnClick_UnMount");
    EXPECT_TRUE(logged("코드 : 500\n메시지 : busy\n"));

    const std::string refusal = R"({"code":409,"message":"full"})";
    ui.tap("TeamType_Change(1)");
    injectFault("/team/setpvp", "replace", {{"body", refusal}});
    // Slot 2 is empty and 1003 is no member, so the drop sends its request at once, without a
    // question.
    ui.drag(card(1003), slot(2));
    EXPECT_EQ(requestCount("/team/setpvp"), 1);
    EXPECT_TRUE(logged("pvp 편성\n409\nfull\n" + loggableAnswer(refusal) + "\n"));
}

TEST_F(Characters, TheNextBattleFieldsTheNewLineUp) {
    openPanel({1001});
    placeByTaps(1002, 1);
    ui.tap("UI_Team/OnClick_Close");
    ui.tap("TeamUI/OnClick_Back");
    // Battles go on behind the screens, and the one under way keeps its single hero. The wait
    // lasts until a battle has started with the changed line-up.
    ui.waitUntil("a battle with two heroes", [] { return battleManager().m_List_PlayerUnit.size() == 2; }, 180);
    EXPECT_EQ(battleManager().m_List_PlayerUnit.back()->m_character_ID, 1002);
}

TEST_F(Characters, DragsAcrossBothPagesOfTheArenaTeam) {
    openPanel({1001, 1002, 1003, 1004, 1005, 1006});
    ui.tap("TeamType_Change(1)");
    ui.tap("UI_Team/OnClick_Next");
    // Dropped on slot 9 of a team of six, the newcomer is put in the next free place, slot 6.
    ui.drag(card(1007), slot(9));
    ui.tap("UI_Team/OnClick_Next");
    // The second tap on Next has led back to the first page. 1001 and 1007 change places after the
    // confirmation, which gives 1007, 1002, 1003, 1004, 1005, 1006, 1001.
    ui.drag(card(1001), slot(6));
    ui.tap("OnClick_Mount");
    // A drag from slot to slot changes nothing. Slot 1 still holds 1002 afterwards, and the next
    // drag, onto the list, takes it out of the team.
    ui.drag(slot(1), slot(2));
    ui.drag(slot(1), panel().m_Unit_Content);
    EXPECT_THAT(account().pvpTeam, ElementsAre(1007, 1003, 1004, 1005, 1006, 1001));
    EXPECT_EQ(local(LineUp::PvP), account().pvpTeam);
    EXPECT_TRUE(logged("pvp 편성"));
    EXPECT_EQ(account().pveTeam.front(), 1001);
}

TEST_F(Characters, OnlyAPvEDropOfAMemberLogsItsTwoSlots) {
    openPanel({1001, 1002, 1003});
    for (const auto& [teamType, lines] : {std::pair{LineUp::PvE, 1}, {LineUp::PvP, 0}}) {
        ui.tap("TeamType_Change(" + std::to_string(teamType) + ")");
        // The log keeps the lines of the earlier pass, so the difference is compared and not the
        // total.
        const int before = loggedLines("0:2");
        ui.drag(card(1003), slot(0));
        EXPECT_EQ(loggedLines("0:2") - before, lines) << "team type " << teamType;
        // Closing the question leaves 1003 in slot 2, so nothing is sent and the team is
        // unchanged.
        ui.tap("OnClick_MountPopUp_Close");
    }
}

TEST_F(Characters, TheAutomaticTeamReachesTheServerAfterARefusedChange) {
    openPanel({1002, 1001});
    injectFault("/team/setpve", "refuse");
    placeByTaps(1003, 2);
    // The client keeps the newcomer although the server refused it. The automatic team below has
    // to bring the two back into line.
    EXPECT_THAT(local(LineUp::PvE), ElementsAre(1002, 1001, 1003));

    userData().m_List_BaseUnit.resize(1);  // As if the others were lower rarities, which only a sort lists.
    ui.tap("Sorting_Open");
    ui.tap("Sorting(5)");
    ui.tap("OnClick_Sorting");
    // Starts at the largest value so that the first card passes. Equal values may follow one
    // another, hence "less or equal".
    int64_t previousHp = INT64_MAX;
    for (const auto& listed : panel().m_Unit_Content->getAllInChildren<Origin_Select>()) {
        EXPECT_LE(listed->m_Unit->m_character_final_hp, previousHp);
        previousHp = listed->m_Unit->m_character_final_hp;
    }
    // The mark follows the line-up on show: 1003 belongs to the client's story team but not to the
    // arena team.
    EXPECT_TRUE(ui.shows(card(1003)->m_Mount));
    ui.tap("TeamType_Change(1)");
    EXPECT_FALSE(ui.shows(card(1003)->m_Mount));
    ui.tap("TeamType_Change(0)");

    ui.tap("OnClick_Auto_Setting");
    EXPECT_EQ(account().pveTeam.size(), 8);
    EXPECT_EQ(local(LineUp::PvE), account().pveTeam);
    EXPECT_TRUE(std::ranges::is_sorted(userData().m_List_PlayerUnit, std::greater{}, &Unit::m_Power));
}

TEST_F(Characters, AMoveIntoAGapLeavesTheOthersAlone) {
    openPanel({1001, 1002, 1003});
    // Slots 0, 2 and 5 are usable entries with gaps between them. The key "x" is no number, slot
    // 12 is out of range and 77 is no hero; none of the three may turn up in the line-up.
    dataManager().setLineUp(BattleType::NORMAL,
                            Json::parse(R"({"0":"1001","2":"1002","5":"1003","x":"1004","12":"1005","3":"77"})"));
    panel().Create(0);
    placeByTaps(1003, 1);
    // Checked before the answer can replace the client's line-up: 1003 has moved from slot 5 to
    // slot 1, and 1002 still stands in slot 2 without having been pushed along.
    ui.tapWithoutSettling("OnClick_Mount");
    EXPECT_EQ(LineUp(LineUp::PvE).ids(), (std::map<int, int>{{0, 1001}, {1, 1003}, {2, 1002}}));
    ui.settle();
    EXPECT_THAT(account().pveTeam, ElementsAre(1001, 1003, 1002));
}

TEST_F(Characters, TheConfirmedPlacementIsCarriedOutWhateverArrivesMeanwhile) {
    openPanel({1001, 1002});
    ui.tap(card(1003));
    ui.tap(slot(0));
    ui.tap("Unit_Mount");
    EXPECT_EQ(panel().m_MountPopupType, 2);  // Replace, by tap, PvE.
    // An answer makes the newcomer a member before the player confirms.
    dataManager().setLineUp(BattleType::NORMAL, Json::parse(R"({"0":"1001","1":"1002","2":"1003"})"));
    ui.tapWithoutSettling("OnClick_Mount");
    // The question was asked as a replacement and is carried out as one: 1001 leaves slot 0 for
    // 1003. The entry for 1003 in slot 2 has to go, or the hero would stand in the team twice.
    EXPECT_EQ(LineUp(LineUp::PvE).ids(), (std::map<int, int>{{0, 1003}, {1, 1002}}));
    ui.settle();
    EXPECT_EQ(requestCount("/team/swappve"), 0);
    EXPECT_THAT(account().pveTeam, ElementsAre(1003, 1002));
}

TEST_F(Characters, TheStripShowsTheHighestRarityOfACharacter) {
    grant("1002");
    logIn();
    const UnitPtr lower = dataManager().FindUnitID(1001), higher = dataManager().FindUnitID(1002);
    // Turns 1002 into a higher rarity of the same hero. Both then have one key, so the strip must
    // show a single card with the higher one on it.
    higher->m_character_rarity_base_key = lower->m_character_rarity_base_key;
    higher->m_character_rarity_index = lower->m_character_rarity_index + 1;
    openScreen();
    const auto shown = screen().Origin_Content->child(0)->get<Origin_Select>();
    EXPECT_EQ(shown->m_Unit, higher);
    EXPECT_EQ(shown->m_Rank->node()->size(), shown->m_Rank->sprite()->nativeSize());
    EXPECT_EQ(screen().Origin_Content->childCount(), screen().m_Dic_Origin_Obj.size());
}

TEST_F(Characters, TheSpiritStripWidensBeyondSevenCards) {
    logIn();
    const int family = dataManager().FindUnitID(1001)->m_character_base_key;
    int kept = 0;
    // All spirits lose their family first, then nine cards of the player get the hero's. Whatever
    // else the lists hold stays off the strip.
    for (const auto& spirit : userData().m_List_TotalSpirit) spirit->m_character_base_key = -1;
    for (const auto& spirit : userData().m_List_SpiritCard.values())
        spirit->m_character_base_key = ++kept <= 9 ? family : -1;
    openScreen();
    const auto strip = screen().Spirit_Content;
    EXPECT_EQ(strip->childCount(), 9);
    // The strip fits seven cards and grows by 90 for each one beyond: nine cards give 2 * 90 =
    // 180.
    EXPECT_FLOAT_EQ(strip->size().x, strip->parent()->size().x + 180);
}

TEST_F(Characters, AHeroWithoutSpiritsHasAnEmptyStrip) {
    logIn();
    for (const auto& spirit : userData().m_List_SpiritCard.values()) spirit->m_character_base_key = -1;
    for (const auto& spirit : userData().m_List_TotalSpirit) spirit->m_character_base_key = -1;
    expectEmptyAtEveryOpening(&TeamUI::Spirit_Content);
}

TEST_F(Characters, WithoutAnyCharacterTheStripIsEmpty) {
    logIn();
    // Both lists are emptied before the first opening, so the screen finds neither an owned hero
    // nor one to show as missing.
    userData().m_List_TotalUnit.clear();
    userData().m_List_Unit.clear();
    expectEmptyAtEveryOpening(&TeamUI::Origin_Content);
}

TEST_F(Characters, ASpiritCardCentresItsPortraitAndDrawsItsBadgeAtItsOwnSize) {
    logIn();
    openScreen();
    Spirit_Select& model = *screen().m_Spirit_Select;
    // The model from which the cards are made is moved and resized on purpose. The tap below
    // rebuilds the spirit strip, and its cards must have corrected both values themselves.
    model.m_Icon->node()->setLocalPosition({5, 5, 0});
    model.m_Rank->node()->setSize({10, 10});
    ui.tap(screen().m_Dic_Origin_Obj.at(dataManager().FindUnitID(1001)->m_character_rarity_base_key));
    // Without a card the loop would check nothing and pass.
    ASSERT_GT(screen().Spirit_Content->childCount(), 0);
    for (const auto& [key, card] : screen().m_Dic_Spirit_Obj) {
        EXPECT_EQ(card->m_Icon->node()->localPosition(), Vec3{}) << key;
        EXPECT_EQ(card->m_Rank->node()->size(), card->m_Rank->sprite()->nativeSize()) << key;
    }
}

TEST_F(Characters, ASpiritTakenOverPastTheSeventhCardStillWidensTheStrip) {
    logIn();
    const int family = dataManager().FindUnitID(1001)->m_character_base_key;
    UserData& player = userData();
    for (const auto& spirit : player.m_List_SpiritCard.values()) spirit->m_character_base_key = -1;
    for (const auto& spirit : player.m_List_TotalSpirit) spirit->m_character_base_key = -1;
    // Seven spirits of the hero's family, then a rarer variant of the first one.
    std::vector<SpiritCardPtr> owned;
    for (const auto& entry : player.m_List_SpiritCard.values()) {
        if (owned.size() == 8) break;
        // New card objects are made, so the existing ones keep the family -1 and stay off the
        // strip.
        owned.push_back(dataManager().SpiritCard_Create(entry->m_character_ID));
        owned.back()->m_character_base_key = family;
    }
    ASSERT_EQ(owned.size(), 8);
    // The eighth card gets the key of the first and a higher rarity index. It takes over that card
    // instead of adding one, so seven cards remain.
    owned[7]->m_character_rarity_base_key = owned[0]->m_character_rarity_base_key;
    owned[7]->m_character_rarity_index = owned[0]->m_character_rarity_index + 1;
    player.m_List_TotalSpirit.insert(player.m_List_TotalSpirit.end(), owned.begin(), owned.end());
    openScreen();
    const auto strip = screen().Spirit_Content;
    EXPECT_EQ(strip->childCount(), 7);
    EXPECT_EQ(screen().m_Dic_Spirit_Obj.at(owned[0]->m_character_rarity_base_key)->m_SpiritCard, owned[7]);
    // The width counts the eight spirits that were gone through, not the seven cards that are
    // left: (8 - 7) * 90 = 90.
    EXPECT_FLOAT_EQ(strip->size().x, strip->parent()->size().x + 90);
}

TEST_F(Characters, ACardWithoutAnIconRowStaysOnTheStripButOutOfItsMap) {
    grant("1002");
    logIn();
    const UnitPtr mira = dataManager().FindUnitID(1002);
    // Read before the id is changed, to look the hero up in the map afterwards.
    const int key = mira->m_character_rarity_base_key;
    mira->m_character_ID = 99999;  // No row of the master database.
    openScreen();
    const auto strip = screen().Origin_Content;
    const int cards = strip->childCount();
    EXPECT_FALSE(screen().m_Dic_Origin_Obj.contains(key));
    // The card is made and takes its 95 of width, but it does not get as far as the map, so the
    // strip has one child more than the map has entries.
    EXPECT_EQ(cards, std::ssize(screen().m_Dic_Origin_Obj) + 1);
    EXPECT_FLOAT_EQ(strip->size().x, 95.0f * float(cards));
    ui.tap("TeamUI/OnClick_Back");
    openScreen();
    EXPECT_EQ(strip->childCount(), cards);  // The stray card went with the screen.
}

TEST_F(Characters, EveryCanvasDrawsThroughTheUiCameraAndTheSkillsCloseWithTheScreen) {
    logIn();
    openScreen();
    const TeamUI& shown = screen();
    for (const auto& canvas : {shown.m_UI_Top, shown.m_UI_Middle, shown.m_UI_Bottom, shown.m_UI_SpiritBoard,
                               shown.m_UI_Back_NoTouch, shown.m_UI_Team_Canvas, shown.m_UI_Skill_Canvas})
        EXPECT_EQ(canvas->camera(), gameGlobal().main->mainUI->uiCam);
    // The two growth popups are made at their first opening, once, and put on it as they open.
    const struct {
        const char *button, *close;
        // A function and not a node, because the popup does not exist until its button is tapped
        // for the first time. Called after that, it returns whatever node the screen holds at the
        // moment.
        std::function<Ref<Node>()> popup;
    } growthPopups[]{{"OnClick_TrainPopup_Open", "Close_PopUp", [&] { return shown.m_UI_Train_Popup->node(); }},
                     {"OnClick_PromotePopup_Open", "close_Popup", [&] { return shown.m_UI_Promote_Popup->node(); }}};
    const int made = shown.ui_parent->childCount();
    for (const auto& [button, close, popup] : growthPopups) {
        ui.tap(button);
        const Ref<Node> first = popup();
        // Each pass closes the popup and opens it again, and the node has to remain the first one.
        // The popup is left open by the last pass, so it is closed once more after the loop.
        for (int opening = 0; opening < 2; ++opening) {
            EXPECT_TRUE(ui.shows(first)) << button;
            EXPECT_EQ(popup(), first) << button;
            EXPECT_EQ(first->getInParent<Canvas>()->camera(), gameGlobal().main->mainUI->uiCam) << button;
            ui.tap(close);
            ui.tap(button);
        }
        ui.tap(close);
    }
    // Several openings later the parent has gained two children, one for each popup.
    EXPECT_EQ(shown.ui_parent->childCount(), made + 2);
    ui.tap("OnClick_Skill_Open");
    EXPECT_TRUE(ui.shows(shown.m_UI_Skill));
    ui.tap("UI_Skill/Close");
    ui.tap("TeamUI/OnClick_Back");
    // The skills were closed before the screen was left, and the canvas must be off as well. The
    // next visit checks that the button switches it on again.
    EXPECT_FALSE(shown.m_UI_Skill_Canvas->activeSelf());
    openScreen();
    ui.tap("OnClick_Skill_Open");
    EXPECT_TRUE(ui.shows(shown.m_UI_Skill));
}

TEST_F(Characters, AGrowthPopupThatCannotBeMadeOnlyWarns) {
    logIn();
    openScreen();
    TeamUI& shown = screen();
    const Ref<Node> parent = shown.ui_parent, model = shown.trainPopupTemplate;
    const Ref<Node> bare = Node::create("Bare", shown.node());
    // The cases take away the parent, then the template, and then use a template that has no popup
    // on it. Each must log its own warning and leave the popup unset.
    const struct {
        Ref<Node> parent, model;
        const char* warning;
    } cases[]{{{}, model, "TeamUI.this.ui_parent: is null"},
              {parent, {}, "TeamUI.this.trainPopupTemplate: is null"},
              {parent, bare, "trainPopupTemplate에서 팝업 생성 실패"}};
    for (const auto& [uiParent, trainModel, warning] : cases) {
        shown.ui_parent = uiParent;
        shown.trainPopupTemplate = trainModel;
        const int before = loggedLines(warning);
        ui.tap("OnClick_TrainPopup_Open");
        EXPECT_EQ(loggedLines(warning) - before, 1) << warning;
        EXPECT_FALSE(shown.m_UI_Train_Popup) << warning;
        EXPECT_FALSE(ui.shows("UI_Train_PopUp")) << warning;
        EXPECT_EQ(parent->childCount(), 1) << warning;  // Only the templates.
    }
    shown.ui_parent = parent;
    shown.trainPopupTemplate = model;
    // With parent and template back in place the popup is made after all, so the failed attempts
    // must not have left the screen unable to try again.
    ui.tap("OnClick_TrainPopup_Open");
    EXPECT_TRUE(ui.shows(shown.m_UI_Train_Popup));
}

TEST_F(Characters, AHeroWithoutASkeletonIsShownAsAStillPicture) {
    grant("1002");
    logIn();
    const UnitPtr mira = dataManager().FindUnitID(1002);
    openScreen();
    // Set before the tap, since the figure is chosen when the hero is selected. Without a skeleton
    // the still picture is switched on in place of the animated figure, at the hero's own
    // position.
    mira->m_character_model_name = "team_mira";  // A picture that no skeleton is named after.
    mira->character_team_illustration_position_x = 2;
    ui.tap(screen().m_Dic_Origin_Obj.at(mira->m_character_rarity_base_key));
    const Team_InGame& world = *gameGlobal().TeamScene->m_Team_InGame;
    EXPECT_FALSE(world.m_Spine_MainCharacter->activeSelf());
    EXPECT_TRUE(world.m_MainCharacter->activeSelf());
    EXPECT_FLOAT_EQ(world.m_MainCharacter->node()->localPosition().x, 2);
}

TEST_F(Characters, ATappedSpiritIsDrawnWithItsOwnBackdrop) {
    grant("1002 20002");
    logIn();
    openScreen();
    const UnitPtr mira = dataManager().FindUnitID(1002);
    ui.tap(screen().m_Dic_Origin_Obj.at(mira->m_character_rarity_base_key));
    const Team_InGame& world = *gameGlobal().TeamScene->m_Team_InGame;
    // The hero's backdrop differs from the two given to the spirit below, so a backdrop that was
    // not changed would be noticed.
    ASSERT_EQ(world.m_MainBackGround->sprite()->name, "bg_forest");
    const SpiritCardPtr spirit = dataManager().FindSpiritID(20002);
    // First the spirit has its skeleton, then only a still picture. The backdrop has to follow on
    // both ways of drawing it.
    for (const bool animated : {true, false}) {
        spirit->character_background = animated ? "bg_citadel" : "bg_peaks";
        if (!animated) spirit->m_character_model_name = "team_mira";  // A picture that no skeleton is named after.
        ui.tap(screen().Spirit_Content->child(0));
        EXPECT_EQ(world.m_Spine_MainCharacter->activeSelf(), animated);
        EXPECT_EQ(world.m_MainBackGround->sprite()->name, spirit->character_background);
    }
}

TEST_F(Characters, TheSampleCastHasARarerArenAHeroWithNineSpiritsAndAStillPicture) {
    constexpr int ArenR = 1001, ArenSR = 1017, Lark = 1018, Mei = 1019, Nib = 20021, Paddle = 20025;
    logIn();
    openScreen();
    // Returns the map as it is at the time of the call. The strip is built again after the second
    // login, so a copy taken at the start would hold the old cards.
    const auto strip = [] { return screen().m_Dic_Origin_Obj; };
    const int aren = dataManager().FindUnitID(ArenR)->m_character_rarity_base_key;
    EXPECT_EQ(strip().at(aren)->m_Unit->m_character_ID, ArenR);
    EXPECT_LT(strip().at(Lark)->m_Icon->color().r, 1);
    ui.tap(strip().at(Lark));
    EXPECT_EQ(screen().m_Current_UnitID, ArenR);

    grant("1017 1018 1019 20021 20025");
    logIn();
    openScreen();
    EXPECT_EQ(strip().size(), 18);  // Nineteen heroes, and the two Arens share a card.
    const auto arenCard = strip().at(aren);
    EXPECT_EQ(arenCard->m_Unit->m_character_ID, ArenSR);
    ui.tap(arenCard);
    EXPECT_EQ(screen().m_Current_UnitID, ArenSR);
    const UnitPtr higher = dataManager().FindUnitID(ArenSR);
    // Makes sure that the two rarities have different nicknames; otherwise the next check could
    // not tell which one is shown.
    EXPECT_NE(higher->m_character_Nickname, dataManager().FindUnitID(ArenR)->m_character_Nickname);
    EXPECT_EQ(ui.textOf(screen().m_TeamUI_Middle->m_NickName), higher->m_character_Nickname);
    EXPECT_EQ(screen().m_TeamUI_Middle->m_Class_Rank->sprite()->name, "Class_Rank_sr");
    const Team_InGame& world = *gameGlobal().TeamScene->m_Team_InGame;
    EXPECT_EQ(world.m_Spine_MainCharacter->m_Skeleton->data()->name, "illust_paladin_aren_SkeletonData");
    std::vector<int> arenSpirits;
    for (const auto& [key, card] : screen().m_Dic_Spirit_Obj) arenSpirits.push_back(card->m_SpiritCard->m_character_ID);
    EXPECT_THAT(arenSpirits, ElementsAre(20001, 20005));  // Those of the first Aren.

    ui.tap(strip().at(Lark));
    const auto spirits = screen().Spirit_Content;
    // Asserted because the cards are reached by index below, up to 8.
    ASSERT_EQ(spirits->childCount(), 9);
    const auto spiritAt = [&](int index) { return spirits->child(index)->get<Spirit_Select>(); };
    // The two spirits that the account owns come first in their full colour, and those it lacks
    // follow darkened.
    EXPECT_EQ(spiritAt(0)->m_SpiritCard->m_character_ID, Nib);
    EXPECT_EQ(spiritAt(1)->m_SpiritCard->m_character_ID, Paddle);
    EXPECT_FLOAT_EQ(spiritAt(1)->m_Icon->color().r, 1);
    EXPECT_LT(spiritAt(8)->m_Icon->color().r, 1);
    EXPECT_FLOAT_EQ(spirits->size().x, spirits->parent()->size().x + 180);
    // Drawn at its own size, a hero's badge is the size of a spirit's.
    EXPECT_EQ(strip().at(Lark)->m_Rank->node()->size(), spiritAt(0)->m_Rank->node()->size());
    const float start = spirits->localPosition().x;
    ui.swipe(spirits, {-400, 0});
    EXPECT_LT(spirits->localPosition().x, start);
    ui.tap(spiritAt(8));  // Not owned: the selection stays.
    EXPECT_EQ(screen().m_Current_UnitID, Lark);
    ui.tap(spiritAt(1));
    EXPECT_EQ(screen().m_Current_UnitID, Paddle);
    EXPECT_EQ(screen().m_Current_UnitType, UnitType::SPIRIT);

    ui.tap(strip().at(Mei));
    EXPECT_EQ(screen().m_Current_UnitID, Mei);
    EXPECT_FALSE(world.m_Spine_MainCharacter->activeSelf());
    ASSERT_TRUE(world.m_MainCharacter->activeSelf());
    EXPECT_EQ(world.m_MainCharacter->sprite()->name, "mei");
    EXPECT_FLOAT_EQ(world.m_MainCharacter->node()->localPosition().y, 0.7f);
    EXPECT_EQ(screen().Spirit_Content->childCount(), 1);  // Her kitten, not owned.
    ui.tap("OnClick_SetMainCharacter");
    ui.tap("TeamUI/OnClick_Back");
    const auto& home = *homeScene().m_GameMain_InGame;
    // The home screen has to make the same choice between figure and picture, and to use the same
    // height of 0.7.
    EXPECT_FALSE(home.m_Spine_MainCharacter->activeSelf());
    ASSERT_TRUE(home.m_MainCharacter->activeSelf());
    EXPECT_EQ(home.m_MainCharacter->sprite()->name, "mei");
    EXPECT_FLOAT_EQ(home.m_MainCharacter->node()->localPosition().y, 0.7f);
}

TEST_F(Characters, TeamPositionsRearrangeTheListInMemoryOnly) {
    openPanel({1001, 1002});
    // The test makes the three drop zones itself and hands them to the screen; `m_Index` is the
    // slot that a drop on the zone is meant for.
    for (int index = 0; index < 3; ++index) {
        const auto position = Node::create("Position", screen().node())->add<Origin_DropZone>();
        position->m_TeamUI = &screen();
        position->m_Index = index;
        screen().PlayUnitPos.push_back(position);
    }
    const auto drop = [](int id, int index) { screen().PlayUnitPos.at(index)->onDrop({.dragged = card(id)->node()}); };
    drop(1001, 1);  // Its own position has no card yet.
    drop(1003, 2);  // The list has no such entry.
    EXPECT_THAT(local(LineUp::PvE), ElementsAre(1001, 1002));
    // Fills the positions from the line-up. Before this call the two drops above had nothing to
    // work on and left the team as it was.
    screen().InitPlayUnit();
    // 1001 and 1002 change places, giving 1002, 1001. Then 1003 takes slot 0 from 1002, which is
    // no longer mounted, while the server still has the team from the login.
    drop(1001, 1);
    drop(1003, 0);
    EXPECT_EQ(LineUp(LineUp::PvE).ids(), (std::map<int, int>{{0, 1003}, {1, 1001}}));
    EXPECT_FALSE(dataManager().FindUnitID(1002)->m_IsMount);
    EXPECT_THAT(account().pveTeam, ElementsAre(1001, 1002));
}

}  // namespace

// The skill screen reads its captions as one row of sub-queries: of a repeated id the first row counts.
TEST_F(Characters, TheSkillScreenShowsTheFirstOfRepeatedCaptions) {
    logIn();
    const std::map<int, std::string> captions{{720, uiText(720, RepeatedRow::Last)},
                                              {730, uiText(730, RepeatedRow::Last)},
                                              {731, uiText(731, RepeatedRow::Last)},
                                              {732, uiText(732, RepeatedRow::Last)},
                                              {733, uiText(733, RepeatedRow::Last)}};
    letRowsRepeat({"string_ui"});
    editMaster(
        "INSERT INTO string_ui (string_ui_id, English) VALUES (720, 'later'), (730, 'later'), (731, 'later'), "
        "(732, 'later'), (733, 'later')");
    openScreen();
    ui.tap("OnClick_Skill_Open");
    int shown = 0;
    for (const Ref<StaticLabel>& label : screen().m_UI_Skill->node()->getAllInChildren<StaticLabel>(true)) {
        // Labels with other numbers are passed over. The count at the end makes sure that the
        // captions in question were met and compared.
        if (!captions.contains(label->str_no)) continue;
        ++shown;
        EXPECT_EQ(label->get<Text>()->text(), captions.at(label->str_no)) << label->str_no;
    }
    EXPECT_GE(shown, 5);
}

// The team panel's captions, its page title and the placing question are each read as one row of sub-queries: of a
// repeated id the first row counts.
TEST_F(Characters, TheTeamPanelTakesTheFirstOfRepeatedTexts) {
    openPanel({1002});
    const std::string title = uiText(707, RepeatedRow::Last), page = uiText(880, RepeatedRow::Last),
                      question = msgText(400, RepeatedRow::Last);
    letRowsRepeat({"string_ui", "string_msg"});
    editMaster(
        "INSERT INTO string_ui (string_ui_id, English) VALUES (707, 'later'), (880, 'later');"
        "INSERT INTO string_msg (string_msg, English) VALUES (400, 'later')");
    // The panel is open and has its texts already. These three calls read them again, now that a
    // second row follows each of them.
    panel().SetText();
    panel().Init_Team_Page();
    panel().MountPopUp_Open(dataManager().FindUnitID(1003), slot(1));
    EXPECT_EQ(panel().m_Title->text(), title);
    EXPECT_EQ(panel().m_Team->text(), page);
    EXPECT_EQ(panel().m_Text_Content->text(), withLineBreaks(question));
}
