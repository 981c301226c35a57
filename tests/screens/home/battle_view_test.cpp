/*
 * Tests the battle scene's view layer without a battle: the fixture has the server refuse the
 * start, then builds the stage and makes by hand the calls a battle would make. Units made by the
 * fixture get a figure on the stage, and the hit view adds copies of them over which damage
 * numbers rise. Expected places, scales and texts are mostly read from the master data, so the
 * tests follow its rows. The stage, the cut-ins, the hit view and the HUD belong to one open
 * scene, so a test that shows several rounds clears each before the next.
 */
#include "app/game_global.h"
#include "battle/view/battle_in_game.h"
#include "battle/view/battle_scene.h"
#include "battle/view/battle_ui.h"
#include "battle/view/battle_unit.h"
#include "battle/view/cut_ins.h"
#include "battle/view/skill_view.h"
#include "battle/view/staging.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/audio/audio.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/game/game_fixture.h"
#include "ui/texts.h"

namespace {

using Team = Unit::Team;

// A negative determinant means an odd number of flips along the whole chain of parents: a node
// flipped inside a flipped parent counts as unmirrored.
bool isMirrored(const Ref<Node>& node) { return node->worldTransform().determinant() < 0; }
// The place is relative to the parent, as are the positions in the parameter rows.
Vec2 placeOf(const Ref<Node>& node) { return node->localPosition().xy(); }

/// The open battle scene with no battle on it, so that a test can make the battle's calls itself.
struct BattleView : GameTest {
    BattleView() {
        // The refusal must be in place before the tap that opens the scene, or a battle would
        // start and make calls of its own. The stage is then created by hand.
        injectFault("/battle/start", "refuse");
        logIn();
        ui.tap("OnClick_PlayBattle");
        stage().Create();
    }

    /// The figures that the tests compare with are those of the design's screen, whatever ZORVEK_SCREEN says.
    void onTheDesignScreen() {
        service<Screen>().size = Screen::DesignSize;
        // A step must pass before the nodes follow the new size.
        ui.step();
    }

    static Battle_InGame& stage() { return *gameGlobal().BattleScene->m_Battle_InGame; }
    static BattleUI& hud() { return *gameGlobal().BattleScene->m_BattleUI; }
    static Skill_View& hitView() { return *stage().m_Skill_View; }

    // Puts a unit at full health on the stage. SetUnit ties the figure to the unit, and the tests
    // reach it through m_BattleUnit.
    static UnitPtr fighter(Team team, int slot, const std::string& model = "aren") {
        const auto unit = std::make_shared<Unit>();
        unit->m_Team = team;
        unit->m_Battle_SortOrder = slot;
        unit->m_character_model_name = model;
        unit->m_character_final_hp = unit->m_character_Current_hp = 100;
        instantiate(stage().m_UnitObj)->SetUnit(unit, BattleUnit::StagePlace);
        return unit;
    }

    // Players come first in the returned list and enemies after them, so with two players the
    // first enemy is at index 2. Slots count from 0 on each side. The positions are laid out for
    // the whole list before any copy is added.
    static UnitList showTargets(int players, int enemies) {
        UnitList targets;
        for (int slot = 0; slot < players; ++slot) targets.push_back(fighter(Team::PLAYER, slot));
        for (int slot = 0; slot < enemies; ++slot) targets.push_back(fighter(Team::ENEMY, slot, "mira"));
        hitView().Hit_pos_Init(targets);
        for (const UnitPtr& target : targets) hitView().AddBattleUnit(target);
        hitView().Open();
        return targets;
    }
};

}  // namespace

TEST_F(BattleView, TheStageFollowsItsRowsAndShrinksOnATallScreen) {
    onTheDesignScreen();
    // Index 3 is the fourth slot, whose x and y are the seventh and eighth values of its side's
    // row.
    EXPECT_EQ(placeOf(stage()._PlayUnitPos[3]),
              (Vec2{parameterValue(6, 7, RepeatedRow::Last), parameterValue(6, 8, RepeatedRow::Last)}));
    EXPECT_EQ(placeOf(stage()._EnemyUnitPos[3]),
              (Vec2{parameterValue(7, 7, RepeatedRow::Last), parameterValue(7, 8, RepeatedRow::Last)}));
    EXPECT_EQ(stage()._EnemyUnitPos[3]->localScale().x, parameterValue(5, 4, RepeatedRow::Last));
    EXPECT_EQ(stage().m_UnitPos->localScale().x, 1);

    service<Screen>().size = {1080, 2340};
    ui.step();
    // The hit view and the cut-in are filled only after the resize, so that they take their scale
    // from the tall window. The hit view shrinks further than the other two.
    showTargets(0, 1);
    stage().m_OriginSkill_View->Inst_Create("aren");
    EXPECT_NEAR(placeOf(stage().m_UnitPos).y, -0.7905, 1e-4);
    EXPECT_NEAR(stage().m_UnitPos->localScale().x, 0.8095, 1e-4);
    EXPECT_NEAR(stage().m_OriginSkill_View->node()->localScale().x, 0.8095, 1e-4);
    EXPECT_NEAR(hitView().node()->localScale().x, 0.7828, 1e-4);
}

TEST_F(BattleView, AnUnknownModelGetsTheFallbackFigureAndNoCutIn) {
    const Ref<BattleUnit> view = fighter(Team::ENEMY, 0, "nobody")->m_BattleUnit;
    EXPECT_EQ(view->m_Skeleton->data()->name, "sd_zorvek_chan_SkeletonData");
    EXPECT_TRUE(isMirrored(view->node()));

    OriginSkill_View& cutIn = *stage().m_OriginSkill_View;
    // No animator is made for an unknown model, so each of the calls that follow has to cope with
    // its absence.
    cutIn.Inst_Create("nobody");
    cutIn.SetFlip(Team::ENEMY);
    cutIn.Play_Skill(1);
    cutIn.Destroy_Skill();
    EXPECT_FALSE(cutIn.m_SKill_Animator);
}

TEST_F(BattleView, ACutInsAttackSoundsItsOwnEffect) {
    OriginSkill_View& cutIn = *stage().m_OriginSkill_View;
    cutIn.setActive(true);
    for (const auto& [model, skill, effect] :
         {std::tuple{"aren", 1, "SE_Battle_Cut1"}, {"neve", 2, "SE_Battle_blizzard2"}}) {
        cutIn.Inst_Create(model);
        // The effect is checked 0.75 seconds into the attack, and the cut-in is destroyed before
        // the next model takes its place.
        cutIn.Play_Skill_open();
        cutIn.Play_Skill(skill);
        ui.runFor(0.75);
        EXPECT_TRUE(audio().isPlaying(effect)) << model;
        cutIn.Destroy_Skill();
    }
}

TEST_F(BattleView, CopiesRunOnAcrossTheSidesAndASeventhTargetGetsNone) {
    const UnitList targets = showTargets(2, 5);
    // Two players and five enemies make seven targets for six places. The index runs on from one
    // side to the other: players take 0 and 1, enemies 2 to 5, and the last enemy, targets[6], is
    // left over.
    ASSERT_EQ(hitView().m_List_BattleUnit.size(), 6u);
    const Ref<Node> firstEnemy = targets[2]->m_Skill_View_Unit->node();
    EXPECT_EQ(firstEnemy->parent(), hitView().m_Hit_Enemy_Pos[2]);
    EXPECT_EQ(placeOf(firstEnemy->parent()),
              (Vec2{parameterValue(18, 6, RepeatedRow::Last), parameterValue(18, 7, RepeatedRow::Last)}));
    // A copy's scale is a sum: the first value of the row for two players plus a value common to
    // the hit view.
    EXPECT_EQ(hitView().m_Hit_Player_Pos[1]->localScale().x,
              parameterValue(9, 1, RepeatedRow::Last) + parameterValue(5, 2, RepeatedRow::Last));
    EXPECT_TRUE(targets[2]->m_Skill_View_Unit->onStage());

    // A hit on a target without a copy shows no number, whether it never had one or the copies
    // have been destroyed.
    hitView().showHit(*targets[6], 5);
    hitView().BattleUnit_Destroy();
    hitView().showHit(*targets[0], 5);
    EXPECT_FALSE(ui.shows("Damage"));
}

TEST_F(BattleView, OfRepeatedLayoutRowsTheLastStays) {
    letRowsRepeat({"parameter"});
    // The copies are appended, so they hold the three highest rowids: if the table ended at 130,
    // they are 131 to 133 and the update changes just the rows above 130. The original rows keep
    // their values, which tells the two apart.
    editMaster(
        "INSERT INTO parameter SELECT * FROM parameter WHERE parameter_id IN (5, 7, 9);"
        "UPDATE parameter SET parameter_value_1 = 1.25, parameter_value_2 = 4.5 "
        "WHERE rowid > (SELECT max(rowid) - 3 FROM parameter)");
    showTargets(2, 0);
    EXPECT_EQ(placeOf(hitView().m_Hit_Player_Pos[0]).x, 4.5f);
    // The summon's layout is a separate path that reads the repeated rows again; an empty target
    // list is enough to place the slots.
    hitView().Hit_PosSpirit_Init({});
    EXPECT_EQ(hitView().m_Hit_Player_Pos[0]->localScale().x, 1.25f);
    EXPECT_EQ(placeOf(hitView().m_Hit_Enemy_Pos[0]).y, 4.5f);
}

// The HUD's captions and stage title and the information panel's labels and formats are each read as one row of
// sub-queries: of a repeated id the first row counts.
TEST_F(BattleView, TheHudsTextsTakeTheFirstOfRepeatedRows) {
    using enum RepeatedRow;
    // The first start was refused, so the account is at no stage yet.
    userData().m_Info.active_stage = 1;
    const int title = keptValue<int>(First, "SELECT stage_title_string FROM stage WHERE stage_id = 1").value();
    const std::pair<int, Ref<Text>> labels[]{{112, hud().m_Bottom_0_Text},
                                             {211, hud().m_Bottom_2_Text},
                                             {title, hud().m_Stage_Title_text},
                                             {246, hud().m_Info_Stage_Text}};
    std::vector<std::string> first;
    // Read before the repeats go in, while the last row of an id is still the one that will be its
    // first.
    for (const auto& [id, label] : labels) first.push_back(uiText(id, Last));
    const std::string exp = uiText(237, Last);
    letRowsRepeat({"string_ui"});
    for (const auto& [id, label] : labels)
        editMaster(concat("INSERT INTO string_ui (string_ui_id, English) VALUES (", id, ", 'later')"));
    editMaster("INSERT INTO string_ui (string_ui_id, English) VALUES (237, 'later {0}')");
    // The texts are read again here, now with a later row present for every id; a label reading
    // 'later' would mean that the wrong row was taken.
    hud().SetText();
    hud().SetInfoText();
    for (size_t i = 0; i < std::size(labels); ++i) EXPECT_EQ(labels[i].second->text(), first[i]) << labels[i].first;
    EXPECT_EQ(hud().ExpFomat, exp);
}

TEST_F(BattleView, ANumberRisesOverItsVictimTheRightWayRoundWhoeverCasts) {
    onTheDesignScreen();
    for (const Team caster : {Team::PLAYER, Team::ENEMY}) {
        // The view is turned before the targets are added, so copies and numbers are made in a
        // view that already faces the caster's way.
        hitView().faceCaster(caster);
        const UnitPtr victim = showTargets(3, 0)[1];
        hitView().showHit(*victim, 1234567);
        const Ref<Damage> number = ui.shown<Damage>();
        const Ref<Node> copy = victim->m_Skill_View_Unit->node();
        EXPECT_EQ(number->m_Damage->text(), "1,234,567");
        EXPECT_EQ(number->m_Damage->outlineColor, hitView().m_PF_Damage->m_Damage->outlineColor)
            << "a player's wound looks like any other";
        // In a hit row the scale comes first and the pairs follow, so slot n has its x at value 2n
        // + 2: slot 1 reads value 4. Turning the view to the caster multiplies that x by the
        // facing. World and row figures agree only on the design screen, where the view is not
        // shrunk.
        EXPECT_NEAR(number->node()->worldPosition().x, facingOf(caster) * parameterValue(10, 4, RepeatedRow::Last),
                    1e-4);
        EXPECT_NEAR(number->node()->worldPosition().y, copy->worldPosition().y + 2, 1e-4);
        // Both have to undo the turn of the view, or the digits would read backwards when the
        // other side casts.
        EXPECT_FALSE(isMirrored(number->node()) || isMirrored(copy));
        hitView().showHit(*victim, 89);
        const auto numbers = hitView().node()->getAllInChildren<Damage>();
        ASSERT_EQ(numbers.size(), 2u);
        // No frame has passed between the two hits, so both numbers are still at their starting
        // point.
        EXPECT_EQ(numbers[1]->m_Damage->node()->worldPosition(), numbers[0]->m_Damage->node()->worldPosition())
            << "a second hit's number stands where the first rose from";
        // At 0.3 seconds the number has risen by more than 0.3 and still exists; by 0.6 seconds it
        // has been destroyed, which empties the reference.
        ui.runFor(0.3);
        EXPECT_EQ(victim->m_Skill_View_Unit->m_MyAnimator->state(), "behit");
        EXPECT_GT(number->node()->worldPosition().y, copy->worldPosition().y + 2.3f);
        ui.runFor(0.3);
        EXPECT_FALSE(number);
        hitView().BattleUnit_Destroy();
    }
}

// The hit view shrinks on a tall window, and its slots stand at different heights: a number on either side, whoever
// casts, still rises straight up as far as on the design screen.
TEST_F(BattleView, NumbersRiseAlikeInEverySlotOnEveryWindowShape) {
    const auto movesOn = [&](Vec2 size, Team caster) {
        service<Screen>().size = size;
        ui.step();
        hitView().faceCaster(caster);
        for (const UnitPtr& victim : showTargets(3, 3)) hitView().showHit(*victim, 1);
        const auto numbers = hitView().node()->getAllInChildren<Damage>();
        std::vector<Vec3> moves;
        // The start is stored negated and the end added later, leaving the distance moved: from
        // 2.0 to 2.5 gives -2.0 + 2.5 = 0.5. The end is read at 0.45 seconds, while the numbers
        // still exist.
        for (const Ref<Damage>& number : numbers) moves.push_back(-number->node()->worldPosition());
        ui.runFor(0.45);
        for (size_t i = 0; i < numbers.size(); ++i) moves[i] += numbers[i]->node()->worldPosition();
        hitView().BattleUnit_Destroy();
        // Lets the old numbers run out, 0.65 seconds after the hits, so that the next round finds
        // only its own.
        ui.runFor(0.2);
        return moves;
    };
    const std::vector<Vec3> onTheDesign = movesOn(Screen::DesignSize, Team::PLAYER);
    ASSERT_EQ(onTheDesign.size(), 6u);
    // Without a real rise here, numbers that never moved would pass all the comparisons below.
    EXPECT_GT(onTheDesign[0].y, 0.4f);
    for (const Team caster : {Team::PLAYER, Team::ENEMY}) {
        for (const Vec2 size : {Screen::DesignSize, Vec2{960, 1280}, Vec2{1080, 1440}, Vec2{1080, 1920},
                                Vec2{900, 1800}, Vec2{1080, 2340}, Vec2{720, 1680}}) {
            for (const Vec3 move : movesOn(size, caster)) {
                EXPECT_NEAR(move.y, onTheDesign[0].y, 1e-4) << size.x << " x " << size.y;
                EXPECT_NEAR(move.x, 0, 1e-4) << size.x << " x " << size.y;
            }
        }
    }
}

TEST_F(BattleView, NeitherSideTintsTheCutInsNorAFallenCopyFades) {
    const auto colours = [](const Ref<Node>& root) {
        std::vector<Color> found;
        // Inactive sprites are included, since parts of a cut-in may be hidden while it is not
        // playing.
        for (const auto& sprite : root->getAllInChildren<SpriteRenderer>(true)) found.push_back(sprite->color());
        return found;
    };
    OriginSkill_View& character = *stage().m_OriginSkill_View;
    SpiritSkill_View& spirit = *stage().m_SpiritSkill_View;
    const auto characterLook = colours(character.node()), spiritLook = colours(spirit.node());
    for (const Team caster : {Team::ENEMY, Team::PLAYER}) {
        character.SetFlip(caster);
        spirit.SetFlip(caster);
        EXPECT_EQ(colours(character.node()), characterLook);
        EXPECT_EQ(colours(spirit.node()), spiritLook);
    }

    const UnitPtr fallen = showTargets(0, 2)[0];
    EXPECT_EQ(fallen->m_Skill_View_Unit->m_Sd_Visual->color(),
              fighter(Team::PLAYER, 1)->m_BattleUnit->m_Sd_Visual->color());
    // Health is set directly, with no hit shown, and a full second leaves time for a fade to
    // begin.
    fallen->m_character_Current_hp = 0;
    ui.runFor(1);
    EXPECT_EQ(fallen->m_Skill_View_Unit->m_Skeleton->alpha(), 1) << "the copy stays until the hit view closes";
}

TEST_F(BattleView, TheSummonsSpeaksOncePerAttackAndEndsHiddenEvenOutOfSight) {
    SpiritSkill_View& cutIn = *stage().m_SpiritSkill_View;
    const Ref<SpiritSkill_Bg> background = cutIn.m_SpiritSkill_Bg;
    const std::string card =
        support::masterAside()
            .scalar<std::string>("SELECT character_model_name FROM character WHERE character_ID = 20005")
            .value();
    // Clears the last summon, plays the opening for an enemy caster and returns the name of the
    // background sprite, which shows whose background was chosen.
    const auto summon = [&](const std::string& summoner) {
        cutIn.Destroy_Skill();
        cutIn.Inst_Create(card, summoner);
        cutIn.SetFlip(Team::ENEMY);
        cutIn.setActive(true);
        cutIn.Play_Skill_open();
        cutIn.Play_Bg_Open();
        ui.step();
        return background->m_SpriteRenderer->sprite()->name;
    };
    EXPECT_EQ(summon("aren"), "sq_spirit_skill_aren");
    // The background chosen for the first summoner stays for later ones during the same visit to
    // the battle; only after leaving for the main screen, below, does mira get her own.
    EXPECT_EQ(summon("mira"), "sq_spirit_skill_aren");
    EXPECT_TRUE(isMirrored(cutIn.m_SpiritSkill_Spirit->node()));
    // The figure turns with the enemy, but the skill's name is turned back so that it can be read.
    EXPECT_FALSE(isMirrored(cutIn.m_SpiritSkill_Spirit->m_SkillName->node()));
    cutIn.Play_Bg_Close();
    ui.runFor(0.45);
    EXPECT_FALSE(background->activeSelf());

    ui.tap("OnClick_PlayMain");
    EXPECT_EQ(summon("mira"), "sq_spirit_skill_mira");
    cutIn.Play_Bg_Close();
    // Hiding straight after the close leaves the animation no frame to finish in, yet the
    // background must still end inactive.
    cutIn.hide();
    EXPECT_FALSE(background->activeSelf());
}

TEST_F(BattleView, ThePanelFormatsItsFiguresAndIgnoresTapsWhileItMoves) {
    const std::string answer = R"({"code":200,"data":{"battle_notice":
        {"rate":0,"hour_to_exp":1234.6,"next_levelup_time":3725,"battle_count":12000}}})";
    hud().battleViewRes_2(answer);
    hud().battleViewRes(R"({"code":400})");
    ui.runFor(1);
    EXPECT_FALSE(ui.shows(hud().m_Info_Stage));
    // A rate of 0 is written without a leading zero. 1234.6 rounds to 1,235, and 3725 seconds are
    // 1 hour, 2 minutes and 5 seconds, of which the hours and minutes are shown. The refused
    // answer neither opens the panel nor wipes these figures.
    EXPECT_EQ(hud().m_Info_winPercent->text(), ".00%");
    EXPECT_EQ(hud().m_Info_BattleCount->text(), "12,000");
    EXPECT_EQ(hud().m_Info_Exp->text(), uiFormat(237, RepeatedRow::Last, "1,235"));
    EXPECT_EQ(hud().m_Info_LevelUpTime->text(), uiFormat(235, RepeatedRow::Last, 1, 2));

    hud().battleViewRes(answer);
    ui.step(2);
    // Two steps in, the panel is still opening, so this call is ignored; had it counted, the panel
    // would be closed a second later.
    hud().BattleView_Open();
    ui.runFor(1);
    EXPECT_TRUE(ui.shows(hud().m_Info_Stage));

    // Leaving in the middle of an animation must not lock the button.
    hud().BattleView_Open();
    gameGlobal().BattleScene->Close();
    gameGlobal().BattleScene->Open();
    hud().battleViewRes(answer);
    ui.runFor(1);
    EXPECT_TRUE(ui.shows(hud().m_Info_Stage));
}

// The temporary table holds a single row, copied from row 41 for its columns and renumbered 125,
// so the three prices are known whatever the real data says.
TEST_F(BattleView, TheFastBattlePriceStaysWithinItsRow) {
    // The database is read-only, but a temporary table comes before its own.
    masterDb().execute(
        "CREATE TEMP TABLE parameter AS SELECT * FROM main.parameter WHERE parameter_id = 41;"
        "UPDATE parameter SET parameter_id = 125, parameter_value_1 = 711, parameter_value_2 = 722, "
        "parameter_value_3 = 733");
    userData().m_Info.fast_battle_chance = 0;
    // Up to 3 uses cost the first price and 4 uses the second; 6 uses reach the third, and 99 stay
    // there.
    for (const auto& [uses, price] : {std::pair{0, "711"}, {3, "711"}, {4, "722"}, {6, "733"}, {99, "733"}}) {
        userData().m_Info.fast_battle_use_count = uses;
        ui.tap("OnClick_Fastbattle");
        EXPECT_TRUE(ui.showsText(price)) << uses;
        // The window is closed each time so that the next tap opens it with the new count. Nothing
        // is bought, as the request count confirms.
        ui.tap("UI_Using/OnClick_Close");
    }
    EXPECT_EQ(requestCount("/battle/purchaseFastBattleChance"), 0);
}

TEST_F(BattleView, TheFirstAnswerIsLoggedWithoutItsAuth) {
    gameGlobal().BattleScene->StartRes(R"({"code":409,"message":"not today","auth":"hush-hush"})");
    // The message must reach the log, so the missing auth cannot be explained by nothing having
    // been logged.
    EXPECT_TRUE(logged("not today"));
    EXPECT_FALSE(logged("hush-hush"));
}
