/*
 * Passes the battle's presentation calls on to the stage, the HUD, the hit view, the cut-ins and
 * the home screen. It keeps no state of its own and looks its targets up again on every call. The
 * cut-in calls branch on whether a spirit or a character plays the skill, and must get the same
 * skill from start to end. prepareCutIn comes first, as it creates the figure and places the
 * anchors that addToHitView, openCutIn and playCutIn rely on.
 */
#include "battle/view/stage_presentation.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "battle/battle_manager.h"
#include "battle/skill.h"
#include "battle/view/battle_in_game.h"
#include "battle/view/battle_ui.h"
#include "battle/view/battle_unit.h"
#include "battle/view/battle_unit_info.h"
#include "battle/view/cut_ins.h"
#include "battle/view/result_ui.h"
#include "battle/view/skill_view.h"
#include "data/data_manager.h"
#include "data/spirit.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "screens/home/game_main_ui.h"
#include "screens/home/levelup_ui.h"
#include "ui/busy_displays.h"
#include "ui/top_bar.h"

namespace {

using Team = Unit::Team;

// Neither this pointer nor the HUD's below is checked, so the manager must hold both before any
// presentation call. Nothing is cached, so a replaced stage is picked up by the next call.
Battle_InGame& stage() { return *battleManager().m_Battle_InGame; }
BattleUI& hud() { return *battleManager().m_BattleUI; }
Skill_View& hitView() { return *stage().m_Skill_View; }
OriginSkill_View& characterCutIn() { return *stage().m_OriginSkill_View; }
SpiritSkill_View& spiritCutIn() { return *stage().m_SpiritSkill_View; }

bool bySpirit(const Skill_PlayBase& skill) { return skill.m_User_Type == UnitType::SPIRIT; }
/// Only the first two skill slots have an animation and an attack picture.
bool isAnimated(const Skill_PlayBase& skill) { return skill.m_Skill_Index == 1 || skill.m_Skill_Index == 2; }

void showEnemySpiritAttack(const Skill_PlayBase& skill) {
    hitView().m_Attack_Enemy->setActive(true);
    if (!isAnimated(skill)) return;
    // A pointer to member, so that the choice made by skill index can be read off the card below.
    const auto picture = skill.m_Skill_Index == 1 ? &CharacterCatalogue::character_activist_image_id_1
                                                  : &CharacterCatalogue::character_activist_image_id_2;
    // Tested here so that a missing picture leaves a warning; showAttack would skip it silently.
    // The null unit passed on is what makes either() take the card.
    if (battleTextures().exist((*skill.m_SpiritCard).*picture)) {
        hitView().SetAttack_Enemy(skill.m_Skill_Index, nullptr, skill.m_SpiritCard);
    } else {
        Debug::LogWarning((*skill.m_Unit).*picture);
    }
}

}  // namespace

void StagePresentation::refreshBattleInfo() {
    stage().showBackdrop(userData().m_Info.active_stage);
    hud().showStageTitle();
    hud().SetBattle_Info_2();
}

void StagePresentation::openCountdown() { hud().m_Waiting->Open(); }
void StagePresentation::showCountdown(int seconds) { hud().m_Waiting->SetText(seconds); }
void StagePresentation::closeCountdown() { hud().m_Waiting->Close(); }
void StagePresentation::reloadIdleReward() { hud().battleReload(); }

// Reading the request also clears it, so one request yields true only once.
bool StagePresentation::takeBossRequest() {
    hud().m_Boss_active->setActive(false);
    return std::exchange(hud().m_is_Quick, false);
}

// The view has no parent yet; placeView gives it one.
Ref<BattleUnit> StagePresentation::createView() { return instantiate(stage().m_UnitObj); }

void StagePresentation::showFigure(BattleUnit& view, bool shown) { view.showFigure(shown); }

// The unit must already be set on the view, because its card is built from it. `slot` picks both
// the draw order and the stage position, and at() throws if the side has no such position.
void StagePresentation::placeView(BattleUnit& view, Team team, int slot) {
    const bool player = team == Team::PLAYER;
    view.SetSortingOrder(slot);
    view.node()->setParent((player ? stage()._PlayUnitPos : stage()._EnemyUnitPos).at(slot));
    // Local to the new parent, so it has to come after setParent to put the view exactly on its
    // slot.
    view.node()->setLocalPosition({});
    view.m_BattleUnitInfo = hud().addCard(team, slot, *view.m_Unit);
}

void StagePresentation::destroyWidget(BattleUnit& view) {
    // A view that was never placed has no card; this call and the two below then do nothing.
    if (view.m_BattleUnitInfo) view.m_BattleUnitInfo->node()->destroy();
}

void StagePresentation::showHp(BattleUnit& view) {
    if (view.m_BattleUnitInfo) view.m_BattleUnitInfo->SetCurrentHp();
}

void StagePresentation::showGauge(BattleUnit& view) {
    if (view.m_BattleUnitInfo) view.m_BattleUnitInfo->SetSpirit_GaugeCnt();
}

void StagePresentation::showHit(const Unit& victim, int64_t damage) { hitView().showHit(victim, damage); }

void StagePresentation::clearSkillTypes() { hud().SkillType_Init(); }
void StagePresentation::chargeSkillType(Team team, const std::string& type) { hud().SetSkillType(team, type); }
void StagePresentation::spendSkillType(Team team, const std::string& type) { hud().DestroySkillType(team, type); }

// An empty result means that the side has no icon of this type, which differs from an icon whose
// count is 0.
std::optional<int> StagePresentation::skillTypeCharge(Team team, const std::string& type) {
    const SkillTypeIcons& icons = hud().iconsOf(team);
    return icons.contains(type) ? std::optional(icons.at(type)->m_Cnt) : std::nullopt;
}

void StagePresentation::prepareCutIn(const Skill_PlayBase& skill, const UnitList& targets) {
    const std::string& model = skill.m_Unit->m_character_model_name;
    // The sides turn before any target is added: AddBattleUnit fits each copy's turn to its side
    // as it then stands, and a later turn would flip the copies too.
    hitView().faceCaster(skill.m_Unit->m_Team);
    if (bySpirit(skill)) {
        // Stays hidden for the whole spirit action, until endSpiritAction shows it again.
        hud().m_UI_Middle->setActive(false);
        spiritCutIn().Inst_Create(skill.m_SpiritCard->m_character_model_name, model);
        hitView().Hit_PosSpirit_Init(targets);
    } else {
        characterCutIn().Inst_Create(model);
        // A character's skill spreads the anchors by the number of targets, while a spirit's uses
        // the fixed slots.
        hitView().Hit_pos_Init(targets);
    }
}

void StagePresentation::addToHitView(const UnitPtr& target) { hitView().AddBattleUnit(target); }

void StagePresentation::openCutIn(const Skill_PlayBase& skill) {
    hitView().Open();
    if (bySpirit(skill)) {
        spiritCutIn().SetFlip(skill.m_Unit->m_Team);
        // Without a spirit figure only the name and data are skipped; the view and its backdrop
        // open all the same.
        if (const auto& spirit = spiritCutIn().m_SpiritSkill_Spirit) {
            spirit->SetSkillName(skill.m_Name);
            spirit->SetData(skill.m_Unit->m_character_model_name);
        }
        spiritCutIn().setActive(true);
        spiritCutIn().Play_Skill_open();
        spiritCutIn().Play_Bg_Open();
    } else {
        characterCutIn().SetFlip(skill.m_Unit->m_Team);
        characterCutIn().SetSkillname(skill.m_Name);
        characterCutIn().setActive(true);
        characterCutIn().Play_Bg_Open();
        characterCutIn().Play_Skill_open();
    }
}

// Skill 1 of a player's character shows the player's attack sprite and plays the cut-in animation;
// an enemy character only plays the animation. A player's spirit adds a blow sound, and an enemy's
// spirit shows the attack picture instead of an animation. Skills from slot 3 on skip the
// animation and the picture.
void StagePresentation::playCutIn(const Skill_PlayBase& skill) {
    const bool player = skill.m_Unit->m_Team == Team::PLAYER;
    if (player) hitView().m_Attack_Player->setActive(true);
    if (!bySpirit(skill)) {
        if (isAnimated(skill)) characterCutIn().Play_Skill(skill.m_Skill_Index);
    } else if (player) {
        sounds().playBattleFx(SoundEnum::SFX::SE_Battle_Blow1);
        if (isAnimated(skill)) spiritCutIn().Play_Skill(skill.m_Skill_Index);
    } else {
        showEnemySpiritAttack(skill);
    }
}

void StagePresentation::closeCutIn(const Skill_PlayBase& skill) {
    // The spirit's backdrop is left open here and is closed separately by closeSpiritBackdrop; a
    // character's closes together with its figure.
    if (bySpirit(skill)) return spiritCutIn().Play_Skill_Close();
    characterCutIn().Play_Skill_Close();
    characterCutIn().Play_Bg_Close();
}

void StagePresentation::destroyCutIn(const Skill_PlayBase& skill) {
    // Only the figure goes: the spirit view itself is hidden later, by endSpiritAction.
    if (bySpirit(skill)) return spiritCutIn().Destroy_Skill();
    characterCutIn().setActive(false);
    characterCutIn().Destroy_Skill();
}

void StagePresentation::closeHitView() {
    // Also unlinks the units from their copies, so a hit that arrives after this finds no copy and
    // shows nothing.
    hitView().BattleUnit_Destroy();
    // playCutIn only ever switches these sprites on, so without this the next skill would open
    // with the old attack picture in view.
    hitView().m_Attack_Player->setActive(false);
    hitView().m_Attack_Enemy->setActive(false);
    hitView().Close();
}

bool StagePresentation::spiritBackdropShown() const { return spiritCutIn().m_SpiritSkill_Bg->activeSelf(); }
void StagePresentation::closeSpiritBackdrop() { spiritCutIn().Play_Bg_Close(); }

void StagePresentation::endSpiritAction() {
    spiritCutIn().hide();
    hud().m_UI_Middle->setActive(true);
}

void StagePresentation::beginLevelUp(int levelBefore) { homeUI().m_LevelupUI->beginLevelUp(levelBefore); }
void StagePresentation::endLevelUp() { homeUI().m_LevelupUI->endLevelUp(); }
void StagePresentation::refreshTopInfo() { refreshTopBar(); }

// Under the stage's root, so that a pickup of a hidden battle does not rise over another scene.
void StagePresentation::showPickup(const std::string& text) {
    const auto pickup = instantiate(stage().m_GetItem, stage().m_InGame_Root);
    // The text goes in before Open, which may destroy the line at once when the stage's root is
    // hidden.
    pickup->SetText(text);
    pickup->Open();
}

void StagePresentation::showBossResult(bool won, int64_t gold, int64_t exp, const std::vector<ItemPtr>& items) {
    hud().m_ResultUI->showBossResult(won, gold, exp, items);
}

void StagePresentation::showLeagueWin(const LeagueResult& result) {
    hud().m_ResultUI->showLeagueWin(result.rankBefore, result.rankAfter, result.leaguePoints, result.fame);
}
